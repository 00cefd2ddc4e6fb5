#include "clip/clip_file.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "common/regular_file.h"

namespace halvo {

std::optional<ClipFile> ClipFile::Open(const std::string& path) {
  const RegularFileOpen opened = OpenRegularFileForReading(path);
  if (!opened.ok()) {
    errno = opened.error;
    return std::nullopt;
  }
  return ClipFile(UniqueFd(opened.fd));
}

std::optional<size_t> ClipFile::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  // One call a read: the walks read small pieces at scattered places, where a seek and a read
  // would cost two.
  size_t done = 0;
  while (done < into.size()) {
    const uint64_t at = offset + done;
    if (at > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) break;
    const ssize_t n =
        ::pread(fd_.get(), into.data() + done, into.size() - done, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

std::optional<uint64_t> ClipFile::Size() const {
  struct stat status {};
  if (::fstat(fd_.get(), &status) != 0) return std::nullopt;
  return static_cast<uint64_t>(status.st_size);
}

}  // namespace halvo
