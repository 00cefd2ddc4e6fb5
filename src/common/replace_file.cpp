#include "common/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "common/path_rules.h"

namespace halvo {
namespace {

using Step = FileReplaceResult::Step;

// Different for every call in this process and, by the random start, across processes.
uint64_t NextToken() {
  static std::atomic<uint64_t> next{(uint64_t{std::random_device{}()} << 32) ^
                                    static_cast<uint64_t>(::getpid())};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Opens a new file that did not exist before (O_EXCL: a link planted under the name is never
// followed); -1 with errno when none can be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = TemporaryNameBeside(path, NextToken());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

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

// Makes the rename itself durable; file systems that cannot sync a folder say EINVAL.
int SyncFolder(const std::string& path) {
  const std::string folder = FolderOf(path);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return error;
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
  std::string temporary;
  const int fd = CreateTemporaryBeside(path, temporary);
  if (fd < 0) return {Step::Create, errno};
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // rename replaces the directory entry only: whatever was swapped in meanwhile is not written.
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return {Step::Write, error};
  }
  if (const int syncError = SyncFolder(path); syncError != 0) return {Step::Write, syncError};
  return {};
}

}  // namespace halvo
