// Start-up of a picture-showing program as its user sees it: the wall time from starting the
// program to the first picture on the screen, and the CPU time the program used in its first
// seconds. The screen is Xvfb's frame buffer file (-fbdir); the picture is found by its colour,
// so the clip must be a solid magenta one (nothing else on the screen is magenta).
//   halvo-bench-first-picture SCREEN_FILE SECONDS COMMAND [ARGS...]
// Prints "<milliseconds to the first picture> <CPU seconds in the first SECONDS>"; -1 for a
// picture that never came.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;   // the screen bench/startup/run.sh gives Xvfb
constexpr int kScreenHeight = 1024;  // 32 bits a pixel
constexpr int kGrid = 8;             // a picture of a few hundred pixels covers many grid points
constexpr int kPictureHits = 40;

bool IsMagenta(const uint8_t* pixel) {
  // Red and blue high, green low, in either byte order.
  return pixel[0] > 200 && pixel[1] < 60 && pixel[2] > 200;
}

bool PictureShown(const uint8_t* pixels) {
  int hits = 0;
  for (int y = 0; y < kScreenHeight; y += kGrid) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * kScreenWidth * 4;
    for (int x = 0; x < kScreenWidth; x += kGrid) {
      if (IsMagenta(row + x * 4) && ++hits >= kPictureHits) return true;
    }
  }
  return false;
}

double CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Fields after the parenthesised name: utime is the 12th, stime the 13th.
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i) {
    if (i >= 12) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: halvo-bench-first-picture SCREEN_FILE SECONDS COMMAND [ARGS...]\n");
    return 2;
  }
  const int fd = open(argv[1], O_RDONLY);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  const size_t pixelBytes = static_cast<size_t>(kScreenWidth) * kScreenHeight * 4;
  if (size < pixelBytes) {
    std::fprintf(stderr, "%s is not a %dx%d 32-bit screen\n", argv[1], kScreenWidth, kScreenHeight);
    return 1;
  }
  auto* screen = static_cast<const uint8_t*>(mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0));
  if (screen == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
  // The pixels end the file, after the header and colour map.
  const uint8_t* pixels = screen + (size - pixelBytes);
  const auto limit = std::chrono::duration<double>(std::atof(argv[2]));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[3], &actions, nullptr, argv + 3, environ) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  double firstPicture = -1;
  while (Clock::now() - start < limit) {
    if (firstPicture < 0 && PictureShown(pixels)) {
      firstPicture = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(firstPicture < 0 ? 2 : 20));
  }
  const double cpu = CpuSeconds(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  std::printf("%.1f %.3f\n", firstPicture, cpu);
  return 0;
}
