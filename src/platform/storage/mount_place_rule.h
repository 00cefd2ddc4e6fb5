#pragma once

#include <sys/types.h>

#include <optional>
#include <span>
#include <string>

namespace halvo {

// One entry on the way from / to a mount point, as lstat sees it; for the mount point itself,
// the folder beneath the mounted file system.
struct FolderFacts {
  std::string path;
  uid_t owner = 0;
  mode_t mode = 0;  // file type and permission bits, as in st_mode
};

// A folder someone other than root could change, and how.
struct UntrustedFolder {
  std::string path;
  std::string why;  // "belongs to user 1000", "can be changed by its group", ...
};

// The first entry of `chain` (/ first, the mount point last) that anyone but root could
// rename, replace or swap: one that is no folder, not root's, or writable by its group or
// others (with POSIX ACLs the group bits are the ACL mask, so named users and groups count
// too). A root-owned sticky folder such as /tmp is passed through: nobody but root may move a
// root-owned entry in it, and the entry below it must be root's in its turn. The mount point
// has nothing below it, so for it no exception holds.
std::optional<UntrustedFolder> FindUntrustedFolder(std::span<const FolderFacts> chain);

// The helper's refusal of a card mounted below an untrusted folder.
std::string MountPlaceRefusalText(const UntrustedFolder& folder, const std::string& mountPoint);

// Whether the card at `mountPoint` is the calling user's own: one the caller may write to
// (checked as that user), or one mounted below the caller's own desktop places /media/NAME or
// /run/media/NAME (a write-protected card of theirs). Empty when it is; the refusal otherwise.
std::string RefuseOthersCard(const std::string& mountPoint, const std::string& callerName,
                             bool callerMayWrite);

}  // namespace halvo
