/*
 * Gives the camera settings dialog its drive list through the shared refresh routine, and tells
 * whether a drive entry names a removable drive's mount point, ignoring trailing slashes.
 */
#include "recorder_config/cam_set_host.h"

#include <algorithm>

#include "common/path_rules.h"
#include "platform/storage/refresh_drive_list.h"

namespace halvo {
DriveList DrivesCamSetHost::RefreshDriveList(LanguageId language) {
  return halvo::RefreshDriveList(drives_, language, prompts_);
}

bool CardMountedAt(RemovableDrives& drives, const std::string& driveEntry) {
  const std::vector<std::string> mountPoints = drives.MountPoints();
  return std::any_of(mountPoints.begin(), mountPoints.end(), [&](const std::string& mountPoint) {
    return WithoutTrailingSlash(mountPoint) == WithoutTrailingSlash(driveEntry);
  });
}

}  // namespace halvo
