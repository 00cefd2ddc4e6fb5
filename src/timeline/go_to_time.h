#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "timeline/card_timeline.h"

namespace halvo {

// What the go-to-time box makes of the typed text.
struct GoToTimeReading {
  enum class Problem {
    None,
    NotATime,      // neither "hh:mm:ss" nor, on a card of several days, a date and time
    AfterCardEnd,  // the card's recordings end before that time
  };
  Problem problem = Problem::None;
  TimeTarget target;  // with Problem::None
  CardTime time{};    // the time read, with Problem::None and AfterCardEnd
};

// Reads "hh:mm:ss" (or "h:mm", seconds 0) on `day`, or "yyyy-mm-dd hh:mm:ss" (also with "/",
// "." or "T" as separators), and finds the frame the timeline shows at that time.
GoToTimeReading ReadGoToTime(std::string_view text, std::chrono::local_days day,
                             const CardTimeline& timeline);

}  // namespace halvo
