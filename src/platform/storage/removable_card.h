#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/storage/mount_table.h"

namespace halvo {

// A card that may be formatted: a file system mounted once, on a block device that sysfs
// confirms removable.
struct MountedCard {
  std::string mountPoint;
  std::string device;
  unsigned major = 0;
  unsigned minor = 0;
  std::string fsType;
  std::string mountOptions;
  std::string superOptions;
};

// Why a drive entry is not a card that may be formatted.
enum class CardRefusal {
  None,
  NotMounted,       // nothing is mounted at the entry
  SystemDisk,       // the root file system, or a disk that holds a system folder
  MountedTwice,     // the file system is mounted elsewhere too
  NotABlockDevice,  // a network, memory or image file system
  NotRemovable,     // a fixed disk or one of its partitions
};

struct CardFinding {
  std::optional<MountedCard> card;
  CardRefusal refusal = CardRefusal::None;
};

// The card mounted at the drive entry, or why the entry is no such card. Checks the mount
// table as given and the block device's sysfs folder under `sysfsRoot`.
CardFinding FindRemovableCard(const std::string& driveEntry, const std::vector<MountEntry>& mounts,
                              const std::string& sysfsRoot);

// The message for a refusal; names the entry.
std::string CardRefusalText(CardRefusal refusal, const std::string& driveEntry);

// Where the device `major:minor` is mounted now, if anywhere.
std::optional<std::string> MountPointOf(unsigned major, unsigned minor,
                                        const std::vector<MountEntry>& mounts);

// mount(2) flags and data that mount the card again as it was: always nosuid and nodev, its
// noexec and ro flags and the owner and permission options of a FAT-like file system.
struct MountRequest {
  unsigned long flags = 0;
  std::string data;
};
MountRequest RemountRequest(const MountedCard& card);

}  // namespace halvo
