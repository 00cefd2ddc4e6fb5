#pragma once

#include <string>
#include <string_view>

#include "common/clip_problem.h"
#include "language/language_id.h"

namespace halvo {

// The file and what is wrong with it, two lines in the language, for the line after the
// failure's own words: "<path>\n<reason>".
std::u16string ClipProblemText(LanguageId language, std::string_view path,
                               const ClipProblem& problem);

// A folder given to open that holds no clips: "<folder>\n<reason>".
std::u16string NoClipsInFolderText(LanguageId language, std::string_view folder);

}  // namespace halvo
