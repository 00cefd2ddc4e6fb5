#pragma once

#include <string>
#include <vector>

#include "platform/storage/removable_drives.h"

namespace halvo {

// What the drive list is made from on this machine: the cards' mount points, or, when no card
// is found, the fallback folder, created for the purpose (left empty while cards are found).
struct DriveEntries {
  std::vector<std::string> mountPoints;
  std::string fallbackFolder;
};

DriveEntries ReadDriveEntries(RemovableDrives& drives);

// Whether a card is still mounted at the drive entry.
bool CardMountedAt(RemovableDrives& drives, const std::string& driveEntry);

}  // namespace halvo
