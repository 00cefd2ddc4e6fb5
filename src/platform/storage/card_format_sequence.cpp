/*
 * Formats a checked card in a fixed order through FormatSteps: permission, caller and mount place
 * checks, then the size, the unmount, an exclusive claim of the device, mkfs.fat and a mount
 * again. Every check and the size come before the unmount, so a refusal leaves the card mounted
 * and untouched. Once the card is unmounted, every path ends with a mount attempt, and a failed
 * one turns the report into CardNotMounted with its own message appended.
 */
#include "platform/storage/card_format_sequence.h"

#include <cerrno>
#include <cstring>

#include "platform/storage/format_plan.h"

namespace halvo {
namespace {

// Shared by a MayFormat refusal and by an unmount that fails with EPERM or EACCES, so both read
// the same to the user.
std::string NoPermissionText(const MountedCard& card) {
  return "You do not have permission to format the card at " + EscapePath(card.mountPoint) + " (" +
         EscapePath(card.device) +
         "). Formatting a card needs administrator rights. Nothing was formatted.";
}

// Adds to the report that the card could not be mounted again, when so.
void AddMountFailure(FormatReport& report, const MountedCard& card, const MountResult& mounted) {
  if (mounted.error == 0) return;
  // Keeps an earlier message, such as the mkfs.fat output, and puts the mount failure on a line of
  // its own.
  if (!report.message.empty()) report.message += "\n";
  report.message += "The card could not be mounted again at " + EscapePath(card.mountPoint) + ": " +
                    (mounted.reason.empty() ? std::strerror(mounted.error) : mounted.reason) +
                    ". Remove the card and insert it again.";
  // Whatever the format did, the report then says the card is not mounted, and its mountPoint is
  // empty.
  report.outcome = FormatOutcome::CardNotMounted;
}

}  // namespace

FormatReport FormatRemovableCard(const MountedCard& card, bool quickFormat, FormatSteps& steps) {
  if (!steps.MayFormat(card)) {
    return {FormatOutcome::Refused, NoPermissionText(card), card.mountPoint};
  }
  if (std::string refusal = steps.RefuseCaller(card); !refusal.empty()) {
    return {FormatOutcome::Refused, std::move(refusal), card.mountPoint};
  }
  if (std::string refusal = steps.RefuseMountPlace(card); !refusal.empty()) {
    return {FormatOutcome::Refused, std::move(refusal), card.mountPoint};
  }
  const auto megabytes = steps.VolumeMegabytes(card);
  if (!megabytes) {
    return {FormatOutcome::Refused,
            "Not formatted: the size of the card at " + EscapePath(card.mountPoint) +
                " cannot be read.",
            card.mountPoint};
  }
  // Other errors give Failed; EBUSY adds advice to close the programs that use the card.
  if (const int error = steps.Unmount(card); error != 0) {
    if (error == EPERM || error == EACCES) {
      return {FormatOutcome::Refused, NoPermissionText(card), card.mountPoint};
    }
    return {FormatOutcome::Failed,
            "Not formatted: the card at " + EscapePath(card.mountPoint) +
                " can not be unmounted: " + std::strerror(error) +
                (error == EBUSY ? ". Close every program that uses the card and try again." : "."),
            card.mountPoint};
  }

  // Still held elsewhere, the old file system goes back where it was checked, for nobody else.
  if (const int error = steps.ClaimDevice(card); error != 0) {
    // true: back on the checked folder with the old file system, never a place the desktop
    // chooses.
    const MountResult mounted = steps.Mount(card, card.fsType, true);
    FormatReport report{FormatOutcome::Failed,
                        "Not formatted: the card at " + EscapePath(card.mountPoint) +
                            " is in use elsewhere (" + std::strerror(error) +
                            "): another program or another mount of it holds it. Close it "
                            "there and try again.",
                        mounted.error == 0 ? mounted.mountPoint : ""};
    AddMountFailure(report, card, mounted);
    return report;
  }

  const CommandResult mkfs =
      steps.RunMkfs(MkfsFatArguments(PlanFormat(*megabytes, quickFormat), card.device));
  // A mkfs.fat that could not be started reports exitCode -1, so it also counts as not formatted.
  const bool formatted = mkfs.exitCode == 0;
  // After a failed format the old file system may still be there: mount it as it was.
  const MountResult mounted = steps.Mount(card, formatted ? "vfat" : card.fsType, false);

  FormatReport report{formatted ? FormatOutcome::Formatted : FormatOutcome::Failed, "",
                      mounted.error == 0 ? mounted.mountPoint : ""};
  if (!formatted) {
    report.message =
        "Formatting " + EscapePath(card.device) + " failed. mkfs.fat said:\n" + mkfs.output;
  }
  AddMountFailure(report, card, mounted);
  return report;
}

}  // namespace halvo
