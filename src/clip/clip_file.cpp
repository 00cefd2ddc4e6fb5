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
  std::FILE* file = ::fdopen(opened.fd, "rb");
  if (!file) {
    const int error = errno;
    ::close(opened.fd);
    errno = error;
    return std::nullopt;
  }
  // Callers read in their own blocks; a second buffer would only copy.
  std::setvbuf(file, nullptr, _IONBF, 0);
  return ClipFile(file);
}

std::optional<size_t> ClipFile::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  if (offset > static_cast<uint64_t>(std::numeric_limits<long>::max())) return 0;
  if (position_ != offset) {
    position_.reset();
    if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) return std::nullopt;
  }
  const size_t read = std::fread(into.data(), 1, into.size(), file_.get());
  if (read < into.size()) {
    position_.reset();  // the next read seeks, which also clears the end-of-file state
    if (std::ferror(file_.get())) return std::nullopt;
  } else {
    position_ = offset + read;
  }
  return read;
}

std::optional<uint64_t> ClipFile::Size() const {
  struct stat status {};
  if (::fstat(::fileno(file_.get()), &status) != 0) return std::nullopt;
  return static_cast<uint64_t>(status.st_size);
}

}  // namespace halvo
