#include "recorder_config/cam_set_host.h"

#include <algorithm>

#include "platform/storage/refresh_drive_list.h"

namespace halvo {
namespace {

std::string_view WithoutTrailingSlash(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

}  // namespace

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
