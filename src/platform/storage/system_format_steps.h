#pragma once

#include <sys/types.h>

#include <optional>

#include "platform/storage/format_steps.h"

namespace halvo {

// The real steps: statvfs, umount2, mkfs.fat run without a shell, and mounting again. With a
// desktop user (the one who asked for the format) and UDisks2 on the machine, the card is
// mounted through `udisksctl` as that user, so it comes back where the desktop expects it;
// otherwise, or when that fails, mount(2) puts it back where it was.
class SystemFormatSteps final : public FormatSteps {
 public:
  explicit SystemFormatSteps(std::optional<uid_t> desktopUser = std::nullopt,
                             std::string mountInfoPath = "/proc/self/mountinfo");

  bool MayFormat(const MountedCard& card) override;
  std::optional<uint64_t> VolumeMegabytes(const MountedCard& card) override;
  int Unmount(const MountedCard& card) override;
  CommandResult RunMkfs(const std::vector<std::string>& arguments) override;
  MountResult Mount(const MountedCard& card, const std::string& fsType) override;

 private:
  bool MountThroughUdisks(const MountedCard& card);

  std::optional<uid_t> desktopUser_;
  std::string mountInfoPath_;
};

// Runs a program with an argument vector (no shell), collecting its output. A bare program
// name is looked up on PATH and then in the system folders, where mkfs.fat lives.
CommandResult RunCommand(const std::vector<std::string>& arguments);

}  // namespace halvo
