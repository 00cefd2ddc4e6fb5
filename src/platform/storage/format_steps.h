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
  // Empty when the card's mount place is one that only root can change; the refusal
  // otherwise. Unmount and Mount act on the place as checked here.
  virtual std::string RefuseMountPlace(const MountedCard& card) = 0;
  virtual std::optional<uint64_t> VolumeMegabytes(const MountedCard& card) = 0;
  // 0 or the errno of the failure.
  virtual int Unmount(const MountedCard& card) = 0;
  virtual CommandResult RunMkfs(const std::vector<std::string>& arguments) = 0;
  virtual MountResult Mount(const MountedCard& card, const std::string& fsType) = 0;
};

}  // namespace halvo
