/*
 * Checks a path before playing it, in order: stat for existence and type, an open for readability,
 * then the first 12 bytes for "RIFF" and "AVI ". The first failure found is returned.
 */
#include "clip/clip_file_check.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "clip/clip_file.h"

namespace halvo {

std::optional<ClipProblem> ClipFileProblem(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    // ENOTDIR, where a part of the path is no directory, also counts as not found.
    if (errno == ENOENT || errno == ENOTDIR) return ClipProblem{ClipProblemKind::NotFound, {}, {}};
    return ClipProblem{ClipProblemKind::Unreadable, std::strerror(errno), {}};
  }
  if (!S_ISREG(status.st_mode)) return ClipProblem{ClipProblemKind::NotRegularFile, {}, {}};
  std::optional<ClipFile> file = ClipFile::Open(path);
  if (!file) {
    // The path can change between the stat and the open; EINVAL from Open means it is no regular
    // file.
    if (errno == EINVAL) return ClipProblem{ClipProblemKind::NotRegularFile, {}, {}};
    return ClipProblem{ClipProblemKind::Unreadable, std::strerror(errno), {}};
  }
  // "RIFF", the size, "AVI ".
  std::array<uint8_t, 12> head{};
  const std::optional<size_t> read = file->ReadAt(0, head);
  if (!read) return ClipProblem{ClipProblemKind::Unreadable, std::strerror(EIO), {}};
  const std::string_view bytes(reinterpret_cast<const char*>(head.data()), *read);
  // A short read fails the length test before the form bytes are compared.
  if (bytes.size() < head.size() || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "AVI ") {
    return ClipProblem{ClipProblemKind::NotAviClip, {}, {}};
  }
  return std::nullopt;
}

}  // namespace halvo
