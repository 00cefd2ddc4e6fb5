#include "platform/storage/removable_card.h"

#include "common/path_rules.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace halvo {
namespace {

std::vector<std::string> SplitOptions(const std::string& options) {
  std::vector<std::string> parts;
  std::stringstream in(options);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// Folders that only the system's own disks hold.
bool IsSystemFolder(const std::string& mountPoint) {
  for (const char* folder : {"/", "/boot", "/boot/efi", "/efi", "/usr", "/var", "/home", "/etc",
                             "/opt", "/srv", "/root"}) {
    if (mountPoint == folder) return true;
  }
  return false;
}

// The sysfs folder of the whole disk a block device belongs to.
std::string DiskOf(const std::string& sysfsRoot, unsigned major, unsigned minor) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path device = fs::canonical(
      fs::path(sysfsRoot) / "dev/block" / (std::to_string(major) + ":" + std::to_string(minor)),
      error);
  if (error) return {};
  return (fs::exists(device / "partition", error) ? device.parent_path() : device).string();
}

}  // namespace

CardFinding FindRemovableCard(const std::string& driveEntry, const std::vector<MountEntry>& mounts,
                              const std::string& sysfsRoot) {
  const std::string mountPoint(WithoutTrailingSlash(driveEntry));
  // The last mount at a point is the one that is visible there.
  const auto visible = std::find_if(mounts.rbegin(), mounts.rend(), [&](const MountEntry& m) {
    return m.mountPoint == mountPoint;
  });
  if (visible == mounts.rend()) return {std::nullopt, CardRefusal::NotMounted};
  if (mountPoint == "/") return {std::nullopt, CardRefusal::SystemDisk};
  const MountEntry& mount = *visible;
  // Mounted elsewhere too, unmounting here would leave the file system in use.
  const auto sameDevice = std::count_if(mounts.begin(), mounts.end(), [&](const MountEntry& m) {
    return m.major == mount.major && m.minor == mount.minor;
  });
  if (sameDevice != 1) return {std::nullopt, CardRefusal::MountedTwice};
  struct stat node {};
  if (mount.source.empty() || mount.source.front() != '/' ||
      ::stat(mount.source.c_str(), &node) != 0 || !S_ISBLK(node.st_mode) ||
      major(node.st_rdev) != mount.major || minor(node.st_rdev) != mount.minor) {
    return {std::nullopt, CardRefusal::NotABlockDevice};
  }
  if (!IsRemovableBlockDevice(sysfsRoot, mount.major, mount.minor)) {
    return {std::nullopt, CardRefusal::NotRemovable};
  }
  // A removable disk can still be the one the system runs from (a live USB stick).
  const std::string disk = DiskOf(sysfsRoot, mount.major, mount.minor);
  for (const MountEntry& other : mounts) {
    if (other.major != 0 && IsSystemFolder(other.mountPoint) &&
        DiskOf(sysfsRoot, other.major, other.minor) == disk) {
      return {std::nullopt, CardRefusal::SystemDisk};
    }
  }
  return {MountedCard{mount.mountPoint, mount.source, mount.major, mount.minor, mount.fsType,
                      mount.mountOptions, mount.superOptions},
          CardRefusal::None};
}

std::string CardRefusalText(CardRefusal refusal, const std::string& entry) {
  const std::string driveEntry = EscapePath(entry);
  const std::string start = "Not formatted: ";
  const std::string only = " Only a removable SD card or USB drive is ever formatted.";
  switch (refusal) {
    case CardRefusal::None:
      break;
    case CardRefusal::NotMounted:
      return start + "nothing is mounted at " + driveEntry + "." + only;
    case CardRefusal::SystemDisk:
      return start + driveEntry + " is on a disk the system runs from." + only;
    case CardRefusal::MountedTwice:
      return start + "the file system at " + driveEntry +
             " is mounted at another place too. Unmount it there first.";
    case CardRefusal::NotABlockDevice:
      return start + driveEntry + " is not a file system on a disk device." + only;
    case CardRefusal::NotRemovable:
      return start + driveEntry + " is on a fixed disk." + only;
  }
  return {};
}

std::optional<std::string> MountPointOf(unsigned major, unsigned minor,
                                        const std::vector<MountEntry>& mounts) {
  for (const MountEntry& mount : mounts) {
    if (mount.major == major && mount.minor == minor) return mount.mountPoint;
  }
  return std::nullopt;
}

MountRequest RemountRequest(const MountedCard& card) {
  MountRequest request;
  for (const std::string& option : SplitOptions(card.mountOptions)) {
    if (option == "ro") request.flags |= MS_RDONLY;
    if (option == "nosuid") request.flags |= MS_NOSUID;
    if (option == "nodev") request.flags |= MS_NODEV;
    if (option == "noexec") request.flags |= MS_NOEXEC;
  }
  for (const std::string& option : SplitOptions(card.superOptions)) {
    for (const char* kept : {"uid=", "gid=", "fmask=", "dmask=", "umask="}) {
      if (option.starts_with(kept)) {
        if (!request.data.empty()) request.data += ',';
        request.data += option;
      }
    }
  }
  return request;
}

}  // namespace halvo
