// Replacing a file never shows its bytes to anyone the old file did not, and a root write
// never follows a link on its way.
#include "common/replace_file.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "common/unique_fd.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

namespace fs = std::filesystem;

// The mode of every file as it is opened in a folder, before the opener may go on: what
// another user could have opened at that moment. Needs CAP_SYS_ADMIN (fanotify).
class OpenModeWatch {
 public:
  explicit OpenModeWatch(const std::string& folder)
      : fan_(::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY)) {
    if (!fan_.valid() ||
        ::fanotify_mark(fan_.get(), FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                        folder.c_str()) != 0) {
      why_ = std::string("no fanotify here: ") + std::strerror(errno);
      return;
    }
    server_ = std::thread([this] { Serve(); });
  }
  ~OpenModeWatch() {
    stop_ = true;
    if (server_.joinable()) server_.join();
  }
  const std::string& why() const { return why_; }  // empty when watching
  std::vector<mode_t> TakeModes() {
    std::lock_guard lock(mutex_);
    return std::exchange(modes_, {});
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd ready{fan_.get(), POLLIN, 0};
      if (::poll(&ready, 1, 20) <= 0) continue;
      alignas(fanotify_event_metadata) char buffer[4096];
      const ssize_t n = ::read(fan_.get(), buffer, sizeof buffer);
      auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
      for (ssize_t left = n; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
        struct stat node {};
        if (::fstat(event->fd, &node) == 0 && S_ISREG(node.st_mode)) {
          std::lock_guard lock(mutex_);
          modes_.push_back(node.st_mode & 07777);
        }
        const fanotify_response allow{event->fd, FAN_ALLOW};
        (void)!::write(fan_.get(), &allow, sizeof allow);
        ::close(event->fd);
      }
    }
  }

  UniqueFd fan_;
  std::string why_;
  std::thread server_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<mode_t> modes_;
};

TEST(ReplaceFileContents, TheNewFileIsPrivateUntilItTakesTheModeItKeeps) {
  struct Case {
    const char* name;
    int oldMode;  // -1: no file before
    mode_t umask;
    mode_t kept;
  };
  const Case cases[] = {
      {"private file replaced", 0600, 022, 0600},
      {"group-readable file replaced", 0640, 077, 0640},
      {"new file, usual umask", -1, 022, 0644},
      {"new file, private umask", -1, 077, 0600},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder / "settings.ini";
    if (c.oldMode >= 0) {
      WriteBytes(path, {1});
      fs::permissions(path, static_cast<fs::perms>(c.oldMode));
    }
    OpenModeWatch watch(folder.path());
    const mode_t before = ::umask(c.umask);
    const FileReplaceResult result = ReplaceFileContents(path, std::vector<uint8_t>(160, 7));
    ::umask(before);
    EXPECT_EQ(result.error, 0) << c.name;
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0) << c.name;
    EXPECT_EQ(after.st_mode & 07777, c.kept) << c.name;
    if (!watch.why().empty()) {
      std::cout << c.name << ": mode at creation not seen, " << watch.why() << "\n";
      continue;
    }
    const std::vector<mode_t> opened = watch.TakeModes();
    ASSERT_FALSE(opened.empty()) << c.name;
    EXPECT_EQ(opened.back(), 0600u) << c.name << ": the temporary file as it was created";
  }
}

// Root writes wherever a path leads: a folder swapped for a link must not send a root-owned
// file into the link's target.
TEST(ReplaceFileContents, AsRootALinkOnTheWayIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "an ordinary user's write follows links as usual";
  TempFolder folder;
  fs::create_directories(folder / "real/sub");
  fs::create_directory_symlink(folder / "real", folder / "link");
  for (const std::string& path : {folder / "link/settings.ini", folder / "link/sub/settings.ini"}) {
    const FileReplaceResult result = ReplaceFileContents(path, std::vector<uint8_t>{1});
    EXPECT_EQ(result.failedAt, FileReplaceResult::Step::Create) << path;
    EXPECT_EQ(result.error, ELOOP) << path;
  }
  EXPECT_FALSE(fs::exists(folder / "real/settings.ini"));
  EXPECT_TRUE(fs::is_empty(folder / "real/sub"));
  EXPECT_EQ(ReplaceFileContents(folder / "real/sub/settings.ini", std::vector<uint8_t>{1}).error,
            0);
}

}  // namespace
}  // namespace halvo
