#include "platform/storage/anchored_mount_place.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/storage/mount_place_rule.h"

namespace halvo {
namespace {

constexpr int kFolderOnly = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::optional<FolderFacts> FactsOf(int folder, const std::string& name, const std::string& path) {
  struct stat node {};
  if (::fstatat(folder, name.c_str(), &node, AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH) != 0) {
    return std::nullopt;
  }
  return FolderFacts{path, node.st_uid, node.st_mode};
}

// Opens the folder `name` of `parent` without following a link and adds what it is to
// `chain`, the opened folder's facts or, when it is no folder, the entry's own. -1 with errno
// when it cannot be opened.
int OpenFolderStep(int parent, const std::string& name, const std::string& path,
                   std::vector<FolderFacts>& chain) {
  const int fd = ::openat(parent, name.c_str(), kFolderOnly);
  const int error = errno;
  if (auto facts = FactsOf(fd >= 0 ? fd : parent, fd >= 0 ? "" : name, path)) {
    chain.push_back(std::move(*facts));
  }
  errno = error;
  return fd;
}

std::string FailureText(const std::string& path, const char* what, int error) {
  return "Not formatted: " + EscapePath(path) + " " + what + ": " + std::strerror(error) + ".";
}

}  // namespace

std::variant<AnchoredMountPlace, std::string> AnchoredMountPlace::Check(const MountedCard& card) {
  const std::string& mountPoint = card.mountPoint;
  if (mountPoint.empty() || mountPoint.front() != '/') {
    return "Not formatted: " + EscapePath(mountPoint) + " is not an absolute path.";
  }
  // Mount tables write absolute paths without . or .. or doubled slashes.
  std::vector<std::string> names;
  for (size_t start = 1; start <= mountPoint.size();) {
    const size_t end = std::min(mountPoint.find('/', start), mountPoint.size());
    names.push_back(mountPoint.substr(start, end - start));
    if (names.back().empty() || names.back() == "." || names.back() == "..") {
      return "Not formatted: " + EscapePath(mountPoint) + " is not a plain absolute path.";
    }
    start = end + 1;
  }

  std::vector<FolderFacts> chain;
  UniqueFd folder(OpenFolderStep(AT_FDCWD, "/", "/", chain));
  std::string path;
  for (size_t i = 0; folder.valid() && i + 1 < names.size(); ++i) {
    path += "/" + names[i];
    folder = UniqueFd(OpenFolderStep(folder.get(), names[i], path, chain));
  }
  if (!folder.valid()) {
    const int error = errno;
    if (auto untrusted = FindUntrustedFolder(chain)) {
      return MountPlaceRefusalText(*untrusted, mountPoint);
    }
    return FailureText(path.empty() ? "/" : path, "cannot be opened", error);
  }

  const std::string& name = names.back();
  struct stat mounted {};
  if (::fstatat(folder.get(), name.c_str(), &mounted, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISDIR(mounted.st_mode) || mounted.st_dev != makedev(card.major, card.minor)) {
    return "Not formatted: the card is no longer mounted at " + EscapePath(mountPoint) + ".";
  }
  // The folder the card covers counts, not the card's own top folder (whose owner the mount
  // options choose): a copy of the parent's mount without the mounts below it shows it.
  const UniqueFd beneath(
      ::open_tree(folder.get(), "", OPEN_TREE_CLONE | OPEN_TREE_CLOEXEC | AT_EMPTY_PATH));
  if (!beneath.valid()) return FailureText(mountPoint, "cannot be looked beneath", errno);
  const auto covered = FactsOf(beneath.get(), name, mountPoint);
  if (!covered) return FailureText(mountPoint, "cannot be looked beneath", errno);
  chain.push_back(*covered);
  if (auto untrusted = FindUntrustedFolder(chain)) {
    return MountPlaceRefusalText(*untrusted, mountPoint);
  }
  return AnchoredMountPlace(std::move(folder), name);
}

std::string AnchoredMountPlace::Path() const {
  return "/proc/self/fd/" + std::to_string(parent_.get()) + "/" + name_;
}

int AnchoredMountPlace::Unmount() const {
  return ::umount2(Path().c_str(), UMOUNT_NOFOLLOW) == 0 ? 0 : errno;
}

MountResult AnchoredMountPlace::MountAgain(const MountedCard& card,
                                           const std::string& fsType) const {
  // The desktop's mounter removes the folders it made once their card is gone.
  if (::mkdirat(parent_.get(), name_.c_str(), 0755) != 0 && errno != EEXIST)
    return MountResult::Failed(errno);
  std::vector<FolderFacts> facts;
  const UniqueFd target(OpenFolderStep(parent_.get(), name_, card.mountPoint, facts));
  if (auto untrusted = FindUntrustedFolder(facts)) {
    return MountResult::Failed(EPERM, EscapePath(card.mountPoint) + " " + untrusted->why);
  }
  if (!target.valid()) return MountResult::Failed(errno);
  const MountRequest request = RemountRequest(card);
  const std::string onto = "/proc/self/fd/" + std::to_string(target.get());
  if (::mount(card.device.c_str(), onto.c_str(), fsType.c_str(), request.flags,
              request.data.empty() ? nullptr : request.data.c_str()) != 0) {
    return MountResult::Failed(errno);
  }
  return {};
}

}  // namespace halvo
