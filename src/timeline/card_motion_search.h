#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "clip/frame_index.h"
#include "timeline/card_timeline.h"

namespace halvo {

// One clip's frame index as the motion search reads it.
struct ClipMotionIndex {
  const FrameIndex* frameIndex = nullptr;  // none until the clip's scan has handed it over
  bool keyframeIndex = false;
  int64_t duration = 0;  // in frames
};

struct CardSearchOutcome {
  CardPosition target;
  // No motion up to the card's end (target: the last clip's end) or back to its start
  // (target: the first frame of the first clip).
  bool finished = false;
  bool operator==(const CardSearchOutcome&) const = default;
};

// The clip's own motion search from the position; where it reaches the clip's end (start), the
// same search goes on from the first (last) frame of the next (previous) clip in recorded
// order. Clips without index data are passed over. A backward search that comes back to a
// clip's first frame goes on into the clip before it.
CardSearchOutcome SearchCardMotion(std::span<const ClipMotionIndex> clips, CardPosition from,
                                   bool forward, std::u16string_view levelText);

}  // namespace halvo
