#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "timeline/card_timeline.h"

namespace halvo {

// Frames first..last of one clip, both included.
struct FrameStretch {
  int64_t first = 0;
  int64_t last = 0;
  bool operator==(const FrameStretch&) const = default;
};

// A clip's motion events (frames, ascending) as stretches: events no more than `joinFrames`
// apart belong to one stretch.
std::vector<FrameStretch> StretchesOfEvents(std::span<const int64_t> events, int64_t joinFrames);

// What motion-only play shows of a card: each motion stretch with a second before and after
// it, overlapping ones merged, across clips; everything else is skipped.
class MotionOnlyPlan {
 public:
  static constexpr std::chrono::seconds kMargin{1};

  MotionOnlyPlan(const CardTimeline& timeline,
                 std::span<const std::vector<FrameStretch>> stretchesPerClip);

  // The stretches played, in time order, inside the card's span.
  const std::vector<TimeSpan>& played() const { return played_; }
  // The rest of the card's span, for dimming.
  std::vector<TimeSpan> Skipped() const;

  struct Step {
    enum class Kind {
      Stay,  // the time is inside a played stretch: go on playing
      Jump,  // go to `to`: the next stretch's start (backward: the previous one's end)
      End,   // no stretch left in that direction
    };
    Kind kind = Kind::Stay;
    CardTime to{};
    bool operator==(const Step&) const = default;
  };
  // Where play goes from `now`, playing forward or backward.
  Step Next(CardTime now, bool forward) const;

 private:
  TimeSpan card_;
  std::vector<TimeSpan> played_;
};

}  // namespace halvo
