#pragma once

#include <optional>
#include <string_view>

#include "platform/storage/card_formatter.h"

namespace halvo {

// How the card formatter and its privileged helper talk:
//   halvo-format-card [--quick] MOUNT_POINT DEVICE
// (the device too, so that the administrator's prompt names it).
// The helper answers on standard output alone: its message for the user and, when the card is
// mounted afterwards, the line "mounted at: PATH" last. Every path in the answer is escaped as
// in the mount table (EscapePath), so none can add a line of its own.
inline constexpr std::string_view kHelperQuickOption = "--quick";
inline constexpr std::string_view kHelperMountedAtPrefix = "mounted at: ";

// Exit statuses. pkexec itself ends with 126 (approval not given) and 127 (not authorised or
// not started); the helper's own are below those.
enum HelperExit : int {
  kHelperFormatted = 0,
  kHelperUsage = 2,
  kHelperRefused = 3,         // nothing was done
  kHelperFailed = 4,          // not formatted; the card is mounted again
  kHelperCardNotMounted = 5,  // the card could not be mounted again
};

inline int HelperExitFor(FormatOutcome outcome) {
  switch (outcome) {
    case FormatOutcome::Formatted:
      return kHelperFormatted;
    case FormatOutcome::Declined:
    case FormatOutcome::Refused:
      return kHelperRefused;
    case FormatOutcome::Failed:
      return kHelperFailed;
    case FormatOutcome::CardNotMounted:
      return kHelperCardNotMounted;
  }
  return kHelperFailed;
}

// Nothing for a status the helper never gives (pkexec's own, a crash).
inline std::optional<FormatOutcome> OutcomeOfHelperExit(int status) {
  switch (status) {
    case kHelperFormatted:
      return FormatOutcome::Formatted;
    case kHelperRefused:
      return FormatOutcome::Refused;
    case kHelperFailed:
      return FormatOutcome::Failed;
    case kHelperCardNotMounted:
      return FormatOutcome::CardNotMounted;
    default:
      return std::nullopt;
  }
}

}  // namespace halvo
