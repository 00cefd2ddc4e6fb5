#include "common/pending_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

#include "common/path_rules.h"
#include "common/replace_file.h"

namespace halvo {
namespace {

// Different for every call in this process and, by the random start, across processes.
uint64_t NextToken() {
  static std::atomic<uint64_t> next{(uint64_t{std::random_device{}()} << 32) ^
                                    static_cast<uint64_t>(::getpid())};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The target's folder, opened once so that every later step names the same folder however its
// path changes meanwhile. A folder that may be written and searched but not read is opened as
// a path only: the file can still be made there, the folder just cannot be synced.
int OpenFolderOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  const char* name = folder.empty() ? "." : folder.c_str();
  const int fd = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::open(name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int CreateTemporaryIn(int folder, const std::string& name, std::string& temporary) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = TemporaryNameBeside(name, NextToken());
    const int fd =
        ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A replaced file stays as private as it was (and its owner's where this process may give it
// away); a new one keeps the mode the umask leaves. 0 or the errno of the failure.
int TakeOverModeAndOwner(int folder, const std::string& name, int fd) {
  struct stat target {};
  if (::fstatat(folder, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(target.st_mode)) {
    return 0;
  }
  if (::fchown(fd, target.st_uid, target.st_gid) != 0) {
    // An ordinary user cannot give a file away, but may keep its group when a member of it.
    (void)::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
  }
  return ::fchmod(fd, target.st_mode & 0777) == 0 ? 0 : errno;
}

// Renames without replacing; where the file system cannot, a hard link does the same.
int RenameNew(int folder, const std::string& from, const std::string& to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
  ::unlinkat(folder, from.c_str(), 0);
  return 0;
}

}  // namespace

std::optional<PendingFile> PendingFile::Create(const std::string& target) {
  UniqueFd folder(OpenFolderOf(target));
  if (!folder.valid()) return std::nullopt;
  std::string name = BareName(target);
  std::string temporary;
  UniqueFd file(CreateTemporaryIn(folder.get(), name, temporary));
  if (!file.valid()) return std::nullopt;
  return PendingFile(std::move(folder), std::move(file), std::move(name), std::move(temporary));
}

PendingFile::PendingFile(UniqueFd folder, UniqueFd file, std::string name, std::string temporary)
    : folder_(std::move(folder)),
      file_(std::move(file)),
      name_(std::move(name)),
      temporary_(std::move(temporary)) {}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      name_(std::move(other.name_)),
      temporary_(std::exchange(other.temporary_, std::string())) {}

PendingFile::~PendingFile() {
  if (!temporary_.empty()) ::unlinkat(folder_.get(), temporary_.c_str(), 0);
}

int PendingFile::Commit(Replace replace) {
  int error = 0;
  if (replace == Replace::Any) {
    // The file it replaces is at stake: the new one is on the disk before it takes its place.
    error = TakeOverModeAndOwner(folder_.get(), name_, fd());
    if (error == 0 && ::fsync(fd()) != 0) error = errno;
    // rename replaces the directory entry only: whatever was swapped in meanwhile is not written.
    if (error == 0 &&
        ::renameat(folder_.get(), temporary_.c_str(), folder_.get(), name_.c_str()) != 0) {
      error = errno;
    }
  } else {
    error = RenameNew(folder_.get(), temporary_, name_);
  }
  if (error != 0) return error;
  temporary_.clear();
  // Syncing the folder makes the rename itself durable where the folder can be synced; where it
  // cannot, the file is in place all the same.
  if (replace == Replace::Any) (void)::fsync(folder_.get());
  return 0;
}

}  // namespace halvo
