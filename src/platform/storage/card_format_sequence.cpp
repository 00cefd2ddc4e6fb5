#include "platform/storage/card_format_sequence.h"

#include <cerrno>
#include <cstring>

#include "recorder_config/format_plan.h"

namespace halvo {
namespace {

std::string NoPermissionText(const MountedCard& card) {
  return "You do not have permission to format the card at " + EscapePath(card.mountPoint) + " (" +
         EscapePath(card.device) +
         "). Formatting a card needs administrator rights. Nothing was formatted.";
}

}  // namespace

FormatReport FormatRemovableCard(const MountedCard& card, bool quickFormat, FormatSteps& steps) {
  if (!steps.MayFormat(card)) {
    return {FormatOutcome::Refused, NoPermissionText(card), card.mountPoint};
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

  const CommandResult mkfs =
      steps.RunMkfs(MkfsFatArguments(PlanFormat(*megabytes, quickFormat), card.device));
  const bool formatted = mkfs.exitCode == 0;
  // After a failed format the old file system may still be there: mount it as it was.
  const MountResult mounted = steps.Mount(card, formatted ? "vfat" : card.fsType);

  FormatReport report{formatted ? FormatOutcome::Formatted : FormatOutcome::Failed, "",
                      mounted.error == 0 ? mounted.mountPoint : ""};
  if (!formatted) {
    report.message =
        "Formatting " + EscapePath(card.device) + " failed. mkfs.fat said:\n" + mkfs.output;
  }
  if (mounted.error != 0) {
    if (!report.message.empty()) report.message += "\n";
    report.message += "The card could not be mounted again at " + EscapePath(card.mountPoint) +
                      ": " +
                      (mounted.reason.empty() ? std::strerror(mounted.error) : mounted.reason) +
                      ". Remove the card and insert it again.";
    report.outcome = FormatOutcome::CardNotMounted;
  }
  return report;
}

}  // namespace halvo
