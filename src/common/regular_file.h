#pragma once

#include <string>

namespace halvo {

// An open descriptor, or the errno of the failure. Anything but a regular file (a folder, a
// FIFO, a device) is refused: EISDIR for a folder, EINVAL for the rest.
struct RegularFileOpen {
  int fd = -1;
  int error = 0;
};

// Opens for reading without ever blocking on the open (a FIFO without a writer would wait
// forever); the descriptor is blocking again when returned. The caller closes it.
RegularFileOpen OpenRegularFileForReading(const std::string& path);

// Why an open failed, for messages: "not a regular file" for the refusal, else strerror.
std::string OpenErrorText(int error);

}  // namespace halvo
