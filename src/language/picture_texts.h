#pragma once

#include <string>
#include <string_view>

#include "language/language_id.h"

namespace halvo {

// The Fit zoom: the menu item and the zoom pane's value.
std::u16string_view FitText(LanguageId language);

// The question before a saved picture replaces a file of the same name.
std::u16string ReplaceFileQuestion(LanguageId language, std::string_view path);

}  // namespace halvo
