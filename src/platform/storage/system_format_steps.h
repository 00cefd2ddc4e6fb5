#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/storage/anchored_mount_place.h"
#include "platform/storage/format_steps.h"

namespace halvo {

// The user who asked for the format (through pkexec): only their own card is formatted, and
// their desktop mounts the fresh card through UDisks2.
struct DesktopUser {
  uid_t uid = 0;
  std::string udisksctl = "/usr/bin/udisksctl";
};

// The real steps: the caller's own card only, the mount place walk, statvfs, umount2, an
// exclusive open of the device, mkfs.fat run without a shell, and mounting again. With a
// desktop user and UDisks2 on the machine, the card is mounted through
// `udisksctl` as that user, so it comes back where the desktop expects it, and if that fails
// it stays unmounted (the user's own program must not decide where root mounts). Otherwise
// mount(2) puts it back on the folder it was checked on.
class SystemFormatSteps final : public FormatSteps {
 public:
  explicit SystemFormatSteps(std::optional<DesktopUser> desktopUser = std::nullopt);

  bool MayFormat(const MountedCard& card) override;
  std::string RefuseCaller(const MountedCard& card) override;
  std::string RefuseMountPlace(const MountedCard& card) override;
  std::optional<uint64_t> VolumeMegabytes(const MountedCard& card) override;
  int Unmount(const MountedCard& card) override;
  int ClaimDevice(const MountedCard& card) override;
  CommandResult RunMkfs(const std::vector<std::string>& arguments) override;
  MountResult Mount(const MountedCard& card, const std::string& fsType,
                    bool checkedPlaceOnly) override;

 private:
  MountResult MountThroughUdisks(const MountedCard& card) const;

  std::optional<DesktopUser> desktopUser_;
  std::optional<AnchoredMountPlace> place_;
};

// Runs a program with an argument vector (no shell), collecting its output: standard error
// into `output` too, or into `errors` when `keepErrorsApart`. A bare program name is looked up
// on PATH and then in the system folders, where mkfs.fat lives.
CommandResult RunCommand(const std::vector<std::string>& arguments, bool keepErrorsApart = false);

}  // namespace halvo
