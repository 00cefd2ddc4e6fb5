#pragma once

#include <optional>
#include <string>

#include "clip/record_time.h"

namespace halvo {

// When the clip's recording started, from the record date text the scanner would read from
// its first bytes (or its file name); nothing when that text carries no time or the file
// cannot be opened.
std::optional<RecordClock> ClipRecordStart(const std::string& clipPath);

}  // namespace halvo
