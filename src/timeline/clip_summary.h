#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "language/language_id.h"
#include "timeline/card_timeline.h"

namespace halvo {

// A playlist entry's line beside the clip's name: its start time of day (the date too on a card
// of several days), its length and, once its scan is done, its number of motion events:
// "08:15:30  5:00  3 motion". A clip without a time or a length leaves that part out.
std::u16string ClipSummaryText(LanguageId language, const CardClip& clip, bool withDate,
                               std::optional<size_t> motionEvents);

// "5:00", "1:02:03": a length in hours, minutes and seconds.
std::string LengthText(std::chrono::seconds length);

}  // namespace halvo
