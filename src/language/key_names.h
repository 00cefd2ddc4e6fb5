#pragma once

#include <string_view>

#include "language/language_id.h"

namespace halvo {

// Keys whose tooltip name is a word; the other keys show their symbol.
enum class NamedKey { Space, PageUp, PageDown };

std::u16string_view KeyName(LanguageId language, NamedKey key);

}  // namespace halvo
