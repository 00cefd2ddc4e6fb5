/*
 * Builds the drive list from the cards' mount points, asking for the fallback folder only when
 * none is found.
 */
#include "platform/storage/drive_entries.h"

#include <algorithm>

#include "common/path_rules.h"

namespace halvo {

DriveEntries ReadDriveEntries(RemovableDrives& drives) {
  DriveEntries entries{drives.MountPoints(), {}};
  if (entries.mountPoints.empty()) entries.fallbackFolder = drives.FallbackFolder();
  return entries;
}

bool CardMountedAt(RemovableDrives& drives, const std::string& driveEntry) {
  const std::vector<std::string> mountPoints = drives.MountPoints();
  return std::any_of(mountPoints.begin(), mountPoints.end(), [&](const std::string& mountPoint) {
    // Trailing slashes are dropped on both sides, so "/media/u/CARD/" matches the entry
    // "/media/u/CARD".
    return WithoutTrailingSlash(mountPoint) == WithoutTrailingSlash(driveEntry);
  });
}

}  // namespace halvo
