#pragma once

#include <cstdint>
#include <string>

#include "language/language_id.h"

namespace halvo {

// The notice for a clip whose file ends early, with the number of frames it still holds.
std::u16string CutShortText(LanguageId language, int64_t framesRecovered);

}  // namespace halvo
