/*
 * Formats a card through the privileged helper: a local check of the card, a check that the helper
 * is installed and the user's confirmation come first, then the helper runs through pkexec (or
 * directly for root) with the card's mount point and device. The helper's exit status is mapped
 * back to a FormatOutcome, and its standard output is split into the message shown to the user and
 * the mount point remembered for MountPointAfterFormat.
 */
#include "platform/storage/helper_card_formatter.h"

#include <unistd.h>

#include "language/text.h"
#include "platform/storage/format_helper_protocol.h"
#include "platform/storage/format_plan.h"
#include "platform/storage/removable_card.h"
#include "platform/storage/system_format_steps.h"

namespace halvo {
namespace {

// pkexec's own exit statuses.
constexpr int kApprovalNotGiven = 126;
constexpr int kNotAuthorised = 127;

void Tell(Prompts& prompts, const std::string& text, PromptIcon icon) {
  prompts.ShowMessage(FromUtf8(text), kApplicationName, icon);
}

// The helper's message and the mount point it reports on its last line. Paths come escaped,
// so no path can put a line of its own in the answer.
struct HelperAnswer {
  std::string message;
  std::string mountedAt;
};

std::string WithoutTrailingNewlines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

HelperAnswer SplitAnswer(const std::string& standardOutput) {
  HelperAnswer answer{WithoutTrailingNewlines(standardOutput), {}};
  const size_t lastLine = answer.message.rfind('\n') + 1;  // 0 when there is one line
  const std::string_view line = std::string_view(answer.message).substr(lastLine);
  // Only a last line with the prefix is taken off; otherwise the whole output stays the message.
  // For "Failed\nmounted at: /media/u/CARD" the message is "Failed" and the mount point
  // /media/u/CARD.
  if (line.starts_with(kHelperMountedAtPrefix)) {
    answer.mountedAt = UnescapePath(line.substr(kHelperMountedAtPrefix.size()));
    answer.message = WithoutTrailingNewlines(answer.message.substr(0, lastLine));
  }
  return answer;
}

// What pkexec (or a crash) said on standard error, before the helper's own words.
std::string Joined(const std::string& first, const std::string& second) {
  const std::string a = WithoutTrailingNewlines(first);
  const std::string b = WithoutTrailingNewlines(second);
  // Drops trailing newlines on both and skips an empty side, so no blank line joins them.
  return a.empty() ? b : b.empty() ? a : a + "\n" + b;
}

}  // namespace

FormatHelperLaunch SystemFormatHelperLaunch() {
  FormatHelperLaunch launch{{}, HALVO_FORMAT_HELPER_PATH};
  // Root runs the helper directly, with no launcher.
  if (::geteuid() != 0) launch.launcher = {"pkexec"};
  return launch;
}

HelperCardFormatter::HelperCardFormatter(FormatHelperLaunch launch, std::string mountInfoPath,
                                         std::string sysfsRoot)
    : launch_(std::move(launch)),
      mountInfoPath_(std::move(mountInfoPath)),
      sysfsRoot_(std::move(sysfsRoot)) {}

FormatOutcome HelperCardFormatter::FormatCard(const std::string& driveEntry, bool quickFormat,
                                              Prompts& prompts) {
  // Cleared first, so a refused, declined or broken run never leaves the mount point of an earlier
  // format for MountPointAfterFormat.
  formattedEntry_.clear();
  mountedAt_.clear();
  const CardFinding finding =
      FindRemovableCard(driveEntry, ReadMountInfo(mountInfoPath_), sysfsRoot_);
  if (!finding.card) {
    Tell(prompts, CardRefusalText(finding.refusal, driveEntry), PromptIcon::Warning);
    return FormatOutcome::Refused;
  }
  if (::access(launch_.helperPath.c_str(), X_OK) != 0) {
    Tell(prompts,
         "Not formatted: the card formatting helper " + launch_.helperPath +
             " is not installed. Install the halvo-player package (see the README).",
         PromptIcon::Warning);
    return FormatOutcome::Refused;
  }
  // Asked only after both checks, so the user is never asked about a card that would be refused.
  if (!prompts.AskYesNo(FormatWarningText(), FormatWarningCaption(driveEntry),
                        PromptIcon::Warning)) {
    return FormatOutcome::Declined;
  }

  std::vector<std::string> command = launch_.launcher;
  command.push_back(launch_.helperPath);
  if (quickFormat) command.emplace_back(kHelperQuickOption);
  // The mount point and device as found in the mount table, not the entry's text; the helper
  // checks both again.
  command.push_back(finding.card->mountPoint);
  command.push_back(finding.card->device);
  // The answer is the helper's standard output alone; standard error carries pkexec's words.
  const CommandResult run = RunCommand(command, true);
  const HelperAnswer answer = SplitAnswer(run.output);

  if (!run.started) {
    Tell(prompts,
         "Not formatted: " + answer.message +
             ". Formatting as an ordinary user needs pkexec (Debian package pkexec).",
         PromptIcon::Warning);
    return FormatOutcome::Refused;
  }
  const std::optional<FormatOutcome> outcome = OutcomeOfHelperExit(run.exitCode);
  if (!outcome) {
    // These are pkexec's own statuses, below which the helper's lie, so the helper did not run and
    // the card is untouched.
    if (run.exitCode == kApprovalNotGiven || run.exitCode == kNotAuthorised) {
      Tell(prompts,
           "Not formatted: formatting a card needs an administrator's approval, which was not "
           "given.\n" +
               Joined(run.errors, answer.message),
           PromptIcon::Warning);
      return FormatOutcome::Refused;
    }
    // The helper ended halfway: the card may be unmounted, so nothing may be saved to it.
    Tell(prompts,
         "The card formatting helper ended unexpectedly (status " + std::to_string(run.exitCode) +
             "). Remove the card and insert it again.\n" + Joined(run.errors, answer.message),
         PromptIcon::Error);
    return FormatOutcome::CardNotMounted;
  }
  // Only these two leave the card mounted, so only they record where; after any other outcome
  // MountPointAfterFormat answers with the entry itself.
  if (*outcome == FormatOutcome::Formatted || *outcome == FormatOutcome::Failed) {
    formattedEntry_ = driveEntry;
    mountedAt_ = answer.mountedAt;
  }
  // An empty message shows nothing: success is left for the save to announce.
  if (!answer.message.empty()) {
    Tell(prompts, answer.message,
         *outcome == FormatOutcome::Refused ? PromptIcon::Warning : PromptIcon::Error);
  }
  return *outcome;
}

std::string HelperCardFormatter::MountPointAfterFormat(const std::string& driveEntry) const {
  // The helper's mount point only for the entry that was formatted and only when the helper
  // reported one; the entry itself otherwise.
  return driveEntry == formattedEntry_ && !mountedAt_.empty() ? mountedAt_ : driveEntry;
}

}  // namespace halvo
