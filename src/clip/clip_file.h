#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/unique_fd.h"

namespace halvo {

// A clip file opened for reading (others may read and write it meanwhile).
// Reads go straight into the caller's buffer, so the caller decides the block size.
class ClipFile {
 public:
  // Nothing when the path cannot be opened or names anything but a regular file; errno
  // then tells why (EINVAL for a FIFO, device or socket).
  static std::optional<ClipFile> Open(const std::string& path);

  // Fills `into` from `offset` on; returns the bytes read (fewer at the end of
  // the file), or nothing on a read error.
  std::optional<size_t> ReadAt(uint64_t offset, std::span<uint8_t> into);
  // The file's size now; nothing when it cannot be read.
  std::optional<uint64_t> Size() const;

 private:
  explicit ClipFile(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

}  // namespace halvo
