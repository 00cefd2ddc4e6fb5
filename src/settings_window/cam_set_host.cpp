/*
 * Builds the dialog's drive list from the removable drives' mount points and fallback folder, in
 * the given language, with the user's prompts.
 */
#include "settings_window/cam_set_host.h"

#include "platform/storage/drive_entries.h"

namespace halvo {

DriveList DrivesCamSetHost::RefreshDriveList(LanguageId language) {
  DriveEntries entries = ReadDriveEntries(drives_);
  // The call is qualified because inside this member the unqualified name would find the member
  // itself rather than the free function.
  return halvo::RefreshDriveList(std::move(entries.mountPoints), entries.fallbackFolder, language,
                                 prompts_);
}

}  // namespace halvo
