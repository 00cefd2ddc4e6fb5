#pragma once

#include <string>

namespace halvo {

// A descriptor opened for reading, or the errno of why there is none.
struct RegularFileOpen {
  int fd = -1;    // owned by the caller, who closes it
  int error = 0;  // EISDIR for a folder, EINVAL for a FIFO, device or socket
  bool ok() const { return fd >= 0; }
};

// Opens path for reading only when it names a regular file. The open itself never blocks, so
// a FIFO or a device given as a file is refused at once instead of holding the caller.
RegularFileOpen OpenRegularFileForReading(const std::string& path);

// Why an open failed, for messages: "not a regular file" for the refusal, else strerror.
std::string OpenErrorText(int error);

}  // namespace halvo
