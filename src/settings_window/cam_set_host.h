#pragma once

#include <functional>

#include "common/prompts.h"
#include "platform/storage/removable_drives.h"
#include "recorder_config/cam_set_model.h"

namespace halvo {

// The dialog's outside world on this machine: the player's state through `readPlayer`, the
// removable drives, and the user's prompts for the no-card warning.
class DrivesCamSetHost final : public CamSetHost {
 public:
  DrivesCamSetHost(std::function<CamSetPlayerReading()> readPlayer, RemovableDrives& drives,
                   Prompts& prompts)
      : readPlayer_(std::move(readPlayer)), drives_(drives), prompts_(prompts) {}

  CamSetPlayerReading ReadPlayer() override { return readPlayer_(); }
  DriveList RefreshDriveList(LanguageId language) override;
  std::optional<uint64_t> FreeSpaceMegabytes(const std::string& driveEntry) override {
    return drives_.FreeSpaceMegabytes(driveEntry);
  }

 private:
  std::function<CamSetPlayerReading()> readPlayer_;
  RemovableDrives& drives_;
  Prompts& prompts_;
};

}  // namespace halvo
