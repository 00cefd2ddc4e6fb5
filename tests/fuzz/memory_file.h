#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

// The readers under test read files; an in-memory file keeps each run off the disk.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("clip", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    if (fd_ < 0) std::abort();
  }
  // Makes the file hold exactly the bytes; returns its path.
  const std::string& Fill(const uint8_t* data, size_t size) {
    if (ftruncate(fd_, 0) != 0 ||
        (size && pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))) {
      std::abort();
    }
    return path_;
  }

 private:
  int fd_;
  std::string path_;
};
