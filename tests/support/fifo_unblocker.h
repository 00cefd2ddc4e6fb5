#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace halvo {

// A FIFO for tests of code that must never open one blocking. Should the code under test block
// on it all the same, a writer appears after `patience`, so the test fails instead of hanging.
class FifoUnblocker {
 public:
  explicit FifoUnblocker(std::string path,
                         std::chrono::milliseconds patience = std::chrono::seconds(3))
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    watcher_ = std::thread([this, patience] {
      const auto deadline = std::chrono::steady_clock::now() + patience;
      while (!done_) {
        if (std::chrono::steady_clock::now() > deadline) {
          // Succeeds only while a reader waits in its open: that reader is then let go.
          const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) {
            freed_ = true;
            ::close(fd);
          }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~FifoUnblocker() {
    done_ = true;
    watcher_.join();
  }
  FifoUnblocker(const FifoUnblocker&) = delete;
  FifoUnblocker& operator=(const FifoUnblocker&) = delete;

  bool made() const { return made_; }
  const std::string& path() const { return path_; }
  // A reader was found waiting in its open and let go.
  bool freedAReader() const { return freed_; }

 private:
  std::string path_;
  bool made_ = false;
  std::atomic<bool> done_{false};
  std::atomic<bool> freed_{false};
  std::thread watcher_;
};

}  // namespace halvo
