/*
 * Decides whether a chain of folders down to a mount point is one only root can change, words the
 * refusal, and refuses a card that is not the caller's own.
 */
#include "platform/storage/mount_place_rule.h"

#include <sys/stat.h>

#include "platform/storage/mount_table.h"

namespace halvo {
namespace {

std::optional<std::string> WhyUntrusted(const FolderFacts& folder, bool entryBelow) {
  if (S_ISLNK(folder.mode)) return "is a symbolic link";
  if (!S_ISDIR(folder.mode)) return "is not a folder";
  if (folder.owner != 0) return "belongs to user " + std::to_string(folder.owner);
  const bool group = (folder.mode & S_IWGRP) != 0;
  const bool others = (folder.mode & S_IWOTH) != 0;
  // A sticky group- or world-writable folder passes only with an entry below it: /tmp at 1777 is
  // accepted on the way, but as the last folder it is refused as changeable by its group and every
  // user.
  if ((!group && !others) || ((folder.mode & S_ISVTX) != 0 && entryBelow)) return std::nullopt;
  return std::string("can be changed by ") + (group && others ? "its group and every user"
                                              : group         ? "its group"
                                                              : "every user");
}

}  // namespace

std::optional<UntrustedFolder> FindUntrustedFolder(std::span<const FolderFacts> chain) {
  for (size_t i = 0; i < chain.size(); ++i) {
    // The first failing folder in chain order is reported; only the last has no entry below.
    if (auto why = WhyUntrusted(chain[i], i + 1 < chain.size())) {
      return UntrustedFolder{chain[i].path, std::move(*why)};
    }
  }
  return std::nullopt;
}

std::string MountPlaceRefusalText(const UntrustedFolder& folder, const std::string& mountPoint) {
  return "Not formatted: " + EscapePath(folder.path) + " " + folder.why + ", so the card at " +
         EscapePath(mountPoint) +
         " could be put back somewhere else. Only a card mounted where nobody but root can "
         "change the folders on the way is formatted, such as the desktop's own places under "
         "/media and /run/media.";
}

std::string RefuseOthersCard(const std::string& mountPoint, const std::string& callerName,
                             bool callerMayWrite) {
  if (callerMayWrite) return {};
  for (const std::string& place :
       {"/media/" + callerName + "/", "/run/media/" + callerName + "/"}) {
    // The mount point must lie strictly below the caller's folder: for caller u, "/media/u/CARD"
    // passes, "/media/u/" itself and "/media/uv/CARD" do not.
    if (mountPoint.starts_with(place) && mountPoint.size() > place.size()) return {};
  }
  const std::string user = EscapePath(callerName);
  return "Not formatted: the card at " + EscapePath(mountPoint) + " is not yours. User " + user +
         " may not write to it, and it is not mounted under /media/" + user + " or /run/media/" +
         user + ". Only a card of the user who asks is formatted.";
}

}  // namespace halvo
