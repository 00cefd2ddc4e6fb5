#pragma once

#include <optional>
#include <string>

#include "common/prompts.h"

namespace halvo {

// The save dialog of Save Current: one file type (*.jpg), no initial name, "jpg" added to a
// name without extension, a question before a file that does not exist yet is created and
// none before an existing one is replaced. The path to write, or nothing when the user
// cancels or declines to create the file.
std::optional<std::string> ChooseSnapshotPath(Prompts& prompts);

}  // namespace halvo
