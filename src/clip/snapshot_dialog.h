#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/prompts.h"
#include "language/language_id.h"

namespace halvo {

// The save dialog of Save Current: one file type (*.jpg), the suggested path filled in, "jpg"
// added to a name without extension, a question before a file that does not exist yet is
// created and one, in the window's language, before an existing one is replaced; answering No
// to either shows the dialog again. The path to write, or nothing when the user cancels.
std::optional<std::string> ChooseSnapshotPath(Prompts& prompts, LanguageId language,
                                              std::string suggestedPath);

// Where Save Current suggests saving a frame of a clip: "<clip name>_<frame, 6 digits>.jpg" in
// the folder.
std::string SuggestedSnapshotPath(const std::string& folder, const std::string& clipPath,
                                  int64_t frame);

}  // namespace halvo
