#pragma once

#include <string_view>

#include "language/language_id.h"

namespace halvo {

// The message of a motion search on a clip whose scan found no index records.
std::u16string_view NoFrameIndexText(LanguageId language);

}  // namespace halvo
