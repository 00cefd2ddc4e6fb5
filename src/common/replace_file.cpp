#include "common/replace_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/pending_file.h"

namespace halvo {
namespace {

// 0 or the errno of the failing write; a write that makes no progress means a full disk.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

std::string TemporaryNameBeside(std::string_view target, uint64_t token) {
  // Room for the dot and the suffix within the 255 bytes a name may have.
  constexpr size_t kNameKept = 200;
  const size_t slash = target.find_last_of('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.part", static_cast<unsigned long long>(token));
  return std::string(target.substr(0, nameStart))
      .append(".")
      .append(target.substr(nameStart, kNameKept))
      .append(suffix);
}

FileReplaceResult ReplaceFileContents(const std::string& path, std::span<const uint8_t> bytes) {
  std::optional<PendingFile> file = PendingFile::Create(path);
  if (!file) return {FileReplaceResult::Step::Create, errno};
  int error = WriteAll(file->fd(), bytes);
  if (error == 0) error = file->Commit(PendingFile::Replace::Any);
  if (error != 0) return {FileReplaceResult::Step::Write, error};
  return {};
}

}  // namespace halvo
