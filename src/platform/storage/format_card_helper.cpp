// halvo-format-card: formats the recorder's card for a player run by an ordinary user. It
// runs as root through pkexec and trusts nothing it is given: the mount point and device are
// checked again against the kernel's mount table and sysfs, the card must be the calling
// user's own, and every folder on its way must be root's alone, before anything is touched.
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/card_format_sequence.h"
#include "platform/storage/format_helper_protocol.h"
#include "platform/storage/privileged_process.h"
#include "platform/storage/system_format_steps.h"

namespace {

// Everything the helper says goes to standard output, which the player reads as its answer.
int Usage(const std::string& why) {
  std::cout << "halvo-format-card: " << why << "\n"
            << "usage: halvo-format-card [--quick] MOUNT_POINT DEVICE\n";
  return halvo::kHelperUsage;
}

// The user pkexec ran us for; nothing when we were started some other way.
std::optional<uid_t> PkexecUser() {
  const char* text = std::getenv("PKEXEC_UID");
  if (text == nullptr) return std::nullopt;
  uid_t uid = 0;
  const std::string_view view(text);
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), uid);
  if (error != std::errc() || end != view.data() + view.size()) return std::nullopt;
  return uid;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace halvo;
  ResetInheritedProcessState();
  const bool underPkexec = std::getenv("PKEXEC_UID") != nullptr;
  const std::optional<uid_t> pkexecUser = PkexecUser();
  if (underPkexec && !pkexecUser) return Usage("PKEXEC_UID is not a user number");
  // Nothing of the caller's environment reaches the programs run as root (or as the desktop
  // user); mkfs.fat is found in the system's folders only.
  ::clearenv();
  ::setenv("PATH", "/usr/sbin:/usr/bin:/sbin:/bin", 1);

  bool quick = false;
  std::string sysfsRoot = "/sys";
  std::vector<std::string> places;  // the mount point, then the device
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == kHelperQuickOption) {
      quick = true;
    } else if (argument == "--sysfs" && i + 1 < argc) {
      // For tests on loop devices: only a caller who is root already may point elsewhere.
      if (::getuid() != 0 || underPkexec) {
        return Usage("--sysfs is only for callers who are root themselves");
      }
      sysfsRoot = argv[++i];
    } else if (places.size() < 2 && argument.starts_with('/')) {
      places.emplace_back(argument);
    } else {
      return Usage("unexpected argument '" + EscapePath(argument) + "'");
    }
  }
  if (places.size() != 2) {
    return Usage("the card's mount point and its device (absolute paths) are needed");
  }
  const std::string& mountPoint = places[0];
  const std::string& device = places[1];

  const CardFinding finding =
      FindRemovableCard(mountPoint, ReadMountInfo("/proc/self/mountinfo"), sysfsRoot);
  if (!finding.card) {
    std::cout << CardRefusalText(finding.refusal, mountPoint) << "\n";
    return kHelperRefused;
  }
  // The administrator approved the card the request named, device and all.
  if (finding.card->device != device) {
    std::cout << "Not formatted: the card at " << EscapePath(mountPoint) << " is "
              << EscapePath(finding.card->device) << ", not " << EscapePath(device) << ".\n";
    return kHelperRefused;
  }
  SystemFormatSteps steps(pkexecUser ? std::optional<DesktopUser>(DesktopUser{*pkexecUser})
                                     : std::nullopt);
  const FormatReport report = [&] {
    const TerminalSignalsIgnored untilMountedAgain;
    return FormatRemovableCard(*finding.card, quick, steps);
  }();
  if (!report.message.empty()) std::cout << report.message << "\n";
  if (!report.mountPoint.empty()) {
    std::cout << kHelperMountedAtPrefix << EscapePath(report.mountPoint) << "\n";
  }
  return HelperExitFor(report.outcome);
}
