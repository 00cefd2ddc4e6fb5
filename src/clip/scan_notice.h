#pragma once

#include <optional>
#include <string>

#include "clip/clip_scanner.h"
#include "language/language_id.h"

namespace halvo {

// What the player tells of a scanned clip beside it: that the file was cut short and how many
// frames were recovered from it. Nothing for a whole clip, and for a cut one that holds no frame
// (the no-index message covers that one).
std::optional<std::u16string> ScanNotice(LanguageId language, const ScanResult& result);

}  // namespace halvo
