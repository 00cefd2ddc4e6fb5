#include "clip/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

#include "clip/snapshot_paths.h"

namespace halvo {
namespace {

// Different for every call in this process and, by the random start, across processes.
uint64_t NextToken() {
  static std::atomic<uint64_t> next{(uint64_t{std::random_device{}()} << 32) ^
                                    static_cast<uint64_t>(::getpid())};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Opens a new file that did not exist before; -1 with errno when none can be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = TemporaryNameBeside(path, NextToken());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// 0 or the errno of the failing write; a write that makes no progress means a full disk.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

int ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  std::string temporary;
  const int fd = CreateTemporaryBeside(path, temporary);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

}  // namespace halvo
