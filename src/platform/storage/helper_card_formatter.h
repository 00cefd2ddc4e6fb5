#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/storage/card_formatter.h"

namespace halvo {

// How the privileged format helper is started: through `launcher` (pkexec for an ordinary
// user, nothing for root) at `helperPath`.
struct FormatHelperLaunch {
  std::vector<std::string> launcher;
  std::string helperPath;
};

// The installed helper, through pkexec unless this process is root already.
FormatHelperLaunch SystemFormatHelperLaunch();

// Formats the card through the privileged helper, so that an ordinary user can format after
// an administrator's approval. Refuses anything but a removable card before asking; the
// helper checks everything again itself.
class HelperCardFormatter final : public CardFormatter {
 public:
  explicit HelperCardFormatter(FormatHelperLaunch launch = SystemFormatHelperLaunch(),
                               std::string mountInfoPath = "/proc/self/mountinfo",
                               std::string sysfsRoot = "/sys");

  FormatOutcome FormatCard(const std::string& driveEntry, bool quickFormat,
                           Prompts& prompts) override;
  std::string MountPointAfterFormat(const std::string& driveEntry) const override;

 private:
  FormatHelperLaunch launch_;
  std::string mountInfoPath_;
  std::string sysfsRoot_;
  std::string formattedEntry_;
  std::string mountedAt_;
};

}  // namespace halvo
