#include "common/replace_file.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

#include "common/path_rules.h"
#include "common/unique_fd.h"

namespace halvo {
namespace {

using Step = FileReplaceResult::Step;

// Different for every call in this process and, by the random start, across
// processes.
uint64_t NextToken() {
  static std::atomic<uint64_t> next{(uint64_t{std::random_device{}()} << 32) ^
                                    static_cast<uint64_t>(::getpid())};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// Root may write anywhere: a folder on the way that someone swapped for a link
// would send root's file into the link's target, so root follows none (ELOOP).
int OpenFolder(const char* name, uint64_t flags) {
  if (::geteuid() != 0) return ::open(name, static_cast<int>(flags));
  open_how how{};
  how.flags = flags;
  how.resolve = RESOLVE_NO_SYMLINKS;
  return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, name, &how, sizeof how));
}

// The target's folder, opened once so that every later step names the same
// folder however its path changes meanwhile. A folder that may be written and
// searched but not read is opened as a path only: the file can still be
// replaced there, the folder just cannot be synced.
int OpenFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  const char* name = folder.empty() ? "." : folder.c_str();
  const int fd = OpenFolder(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return OpenFolder(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The process's umask, read without changing it (other threads may be creating
// files meanwhile).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Umask:"))
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// Opens a new file that did not exist before (O_EXCL: a link planted under the
// name is never followed), readable by its owner alone until it takes its
// mode; -1 with errno when none can be made.
int CreateTemporaryIn(int folder, const std::string& name, std::string& temporary) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = TemporaryNameBeside(name, NextToken());
    const int fd =
        ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A replaced file stays as private as it was (and its owner's where this
// process may give it away); a new one gets the mode the umask leaves. 0 or the
// errno of the failure.
int TakeOverModeAndOwner(int folder, const std::string& name, int fd) {
  struct stat target {};
  if (::fstatat(folder, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(target.st_mode)) {
    return ::fchmod(fd, 0666 & ~CurrentUmask()) == 0 ? 0 : errno;
  }
  if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
    // An ordinary user cannot give a file away, but may keep its group when a
    // member of it.
    (void)::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
  }
  return ::fchmod(fd, target.st_mode & 0777) == 0 ? 0 : errno;
}

// 0 or the errno of the failing write; a write that makes no progress means a
// full disk.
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
  const UniqueFd folder(OpenFolderOf(path));
  if (folder.get() < 0) return {Step::Create, errno};
  const std::string name = BareName(path);
  std::string temporary;
  const int fd = CreateTemporaryIn(folder.get(), name, temporary);
  if (fd < 0) return {Step::Create, errno};
  int error = TakeOverModeAndOwner(folder.get(), name, fd);
  if (error == 0) error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  // rename replaces the directory entry only: whatever was swapped in meanwhile
  // is not written.
  if (error == 0 && ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    return {Step::Write, error};
  }
  // The new bytes are in place from here on. Syncing the folder makes the
  // rename itself durable where the folder can be synced; where it cannot, the
  // save has still happened.
  (void)::fsync(folder.get());
  return {};
}

}  // namespace halvo
