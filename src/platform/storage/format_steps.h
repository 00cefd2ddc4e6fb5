#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/removable_card.h"

namespace halvo {

struct CommandResult {
  bool started = false;  // false: the program was not found or could not be run
  int exitCode = -1;     // -1 when the program could not be started or did not exit normally
  std::string output;    // standard output, with standard error unless kept apart
  std::string errors;    // standard error, when kept apart
};

struct MountResult {
  int error = 0;           // 0 or the errno of the failure
  std::string mountPoint;  // where the card is mounted now (the desktop may choose a new place)
  std::string reason;      // why it failed, where the errno alone would not say

  static MountResult At(std::string mountPoint) { return {0, std::move(mountPoint), {}}; }
  static MountResult Failed(int error, std::string reason = {}) {
    return {error, {}, std::move(reason)};
  }
};

// The system operations of a card format, one call each, so that the order and every failure
// path can be checked without a card.
class FormatSteps {
 public:
  virtual ~FormatSteps() = default;
  // Whether this process may unmount the card and write its device.
  virtual bool MayFormat(const MountedCard& card) = 0;
  // Empty when the card is the calling user's own (see RefuseOthersCard) or nobody but root
  // asked; the refusal otherwise.
  virtual std::string RefuseCaller(const MountedCard& card) = 0;
  // Empty when the card's mount place is one that only root can change; the refusal
  // otherwise. Unmount and Mount act on the place as checked here.
  virtual std::string RefuseMountPlace(const MountedCard& card) = 0;
  virtual std::optional<uint64_t> VolumeMegabytes(const MountedCard& card) = 0;
  // 0 or the errno of the failure.
  virtual int Unmount(const MountedCard& card) = 0;
  // Opens the unmounted device exclusively for a moment: 0, or EBUSY while a mount of it
  // elsewhere (another mount namespace) or another program still holds it.
  virtual int ClaimDevice(const MountedCard& card) = 0;
  virtual CommandResult RunMkfs(const std::vector<std::string>& arguments) = 0;
  // Mounts the card again; `checkedPlaceOnly` puts it back on the folder it was checked on,
  // never where the desktop would choose.
  virtual MountResult Mount(const MountedCard& card, const std::string& fsType,
                            bool checkedPlaceOnly) = 0;
};

}  // namespace halvo
