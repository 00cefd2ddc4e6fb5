/*
 * Opens a path without blocking and checks the opened descriptor with fstat. It accepts only a
 * regular file, then restores blocking reads. On any failure the descriptor is closed and only an
 * errno is returned.
 */
#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace halvo {

RegularFileOpen OpenRegularFileForReading(const std::string& path) {
  // O_NONBLOCK lets a FIFO with no writer open at once, and O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {.fd = -1, .error = errno};
  struct stat info {};
  int error = 0;
  // fstat examines the very file that was opened, not whatever the path names by now.
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = EINVAL;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;  // reads of a regular file are plain blocking reads from here on
  }
  if (error == 0) return {.fd = fd, .error = 0};
  ::close(fd);
  return {.fd = -1, .error = error};
}

std::string OpenErrorText(int error) {
  // EINVAL is the code the opener uses for its own refusal, so it gets that text instead of
  // strerror's.
  return error == EINVAL ? "not a regular file" : std::strerror(error);
}

}  // namespace halvo
