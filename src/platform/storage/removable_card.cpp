#include "platform/storage/removable_card.h"

#include "common/path_rules.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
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

namespace fs = std::filesystem;

// The sysfs folder of a block device; empty when sysfs does not know it.
fs::path DeviceFolder(const std::string& sysfsRoot, unsigned major, unsigned minor) {
  std::error_code error;
  fs::path device = fs::canonical(
      fs::path(sysfsRoot) / "dev/block" / (std::to_string(major) + ":" + std::to_string(minor)),
      error);
  return error ? fs::path() : device;
}

// The sysfs folder of the whole disk a block device belongs to.
std::string DiskOf(const fs::path& device) {
  std::error_code error;
  return (fs::exists(device / "partition", error) ? device.parent_path() : device).string();
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The mount that holds `path`: the last one whose mount point is `path` or a folder above it.
const MountEntry* MountHolding(const std::string& path, const std::vector<MountEntry>& mounts) {
  const MountEntry* holding = nullptr;
  for (const MountEntry& mount : mounts) {
    const std::string& at = mount.mountPoint;
    const bool holds =
        path == at || (path.starts_with(at) && (at == "/" || path[at.size()] == '/'));
    if (holds && (holding == nullptr || at.size() >= holding->mountPoint.size())) holding = &mount;
  }
  return holding;
}

// Collects the whole disks that hold what a mount or a block device shows: through
// device-mapper and md to the devices below them, through a loop device to the file it shows,
// through btrfs's device node and through an overlay's folders. Bounded against loops.
class DisksBeneath {
 public:
  DisksBeneath(const std::string& sysfsRoot, const std::vector<MountEntry>& mounts)
      : sysfsRoot_(sysfsRoot), mounts_(mounts) {}

  std::set<std::string> Of(const MountEntry& mount) {
    disks_.clear();
    AddMount(mount, 0);
    return disks_;
  }

 private:
  static constexpr int kDeepest = 8;

  void AddMount(const MountEntry& mount, int depth) {
    if (depth > kDeepest) return;
    struct stat node {};
    if (mount.major != 0) {
      AddDevice(DeviceFolder(sysfsRoot_, mount.major, mount.minor), depth);
    } else if (mount.source.starts_with('/') && ::stat(mount.source.c_str(), &node) == 0 &&
               S_ISBLK(node.st_mode)) {
      AddDevice(DeviceFolder(sysfsRoot_, major(node.st_rdev), minor(node.st_rdev)), depth);
    }
    if (mount.fsType != "overlay") return;
    for (const std::string& option : SplitOptions(mount.superOptions)) {
      for (const char* key : {"lowerdir=", "upperdir="}) {
        if (!option.starts_with(key)) continue;
        std::stringstream folders(option.substr(std::string_view(key).size()));
        for (std::string folder; std::getline(folders, folder, ':');) {
          if (const MountEntry* below = MountHolding(folder, mounts_)) AddMount(*below, depth + 1);
        }
      }
    }
  }

  void AddDevice(const fs::path& device, int depth) {
    if (device.empty() || depth > kDeepest) return;
    disks_.insert(DiskOf(device));
    std::error_code error;
    for (const auto& slave : fs::directory_iterator(device / "slaves", error)) {
      const fs::path below = fs::canonical(slave.path(), error);
      if (!error) AddDevice(below, depth + 1);
    }
    const std::string backing = FirstLine(device / "loop/backing_file");
    if (!backing.empty()) {
      if (const MountEntry* holding = MountHolding(backing, mounts_)) AddMount(*holding, depth + 1);
    }
  }

  const std::string& sysfsRoot_;
  const std::vector<MountEntry>& mounts_;
  std::set<std::string> disks_;
};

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
  // A removable disk can still be the one the system runs from (a live USB stick), also below
  // an encrypted or RAID device, a btrfs volume or the overlay of a live system.
  const std::string disk = DiskOf(DeviceFolder(sysfsRoot, mount.major, mount.minor));
  DisksBeneath beneath(sysfsRoot, mounts);
  for (const MountEntry& other : mounts) {
    if (IsSystemFolder(other.mountPoint) && beneath.Of(other).contains(disk)) {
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
  // Root mounts what a user brought: never with set-user-ID programs or device nodes in effect.
  MountRequest request{MS_NOSUID | MS_NODEV, {}};
  for (const std::string& option : SplitOptions(card.mountOptions)) {
    if (option == "ro") request.flags |= MS_RDONLY;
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
