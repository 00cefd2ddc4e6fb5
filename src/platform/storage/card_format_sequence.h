#pragma once

#include <string>

#include "platform/storage/card_formatter.h"
#include "platform/storage/format_steps.h"

namespace halvo {

// What formatting a card came to: the outcome, the message for the user (empty on success)
// and where the card is mounted afterwards (empty when it is not).
struct FormatReport {
  FormatOutcome outcome = FormatOutcome::Failed;
  std::string message;
  std::string mountPoint;
};

// Refuses a card whose mount place anyone but root could change; otherwise unmounts the
// checked card, runs mkfs.fat by its size and `quickFormat`, and mounts it again (the old
// file system after a failed format). The question was asked before.
FormatReport FormatRemovableCard(const MountedCard& card, bool quickFormat, FormatSteps& steps);

}  // namespace halvo
