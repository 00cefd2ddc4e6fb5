#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "clip/frame_index.h"

namespace halvo {

// The frames a user visits by pressing the forward search again and again from frame 0 of a
// clip of `duration` frames, in order; a search that reaches the clip's end or says
// "Finished" is the last.
std::vector<int64_t> MotionEvents(const FrameIndex& frameIndex, bool keyframeIndex,
                                  int64_t duration, std::u16string_view levelText);

// A stretch of motion: frames [start, end).
struct MotionSpan {
  int64_t start = 0;
  int64_t end = 0;
  bool operator==(const MotionSpan&) const = default;
};

// The stretches between the motion events where the picture differs from the one the clip starts
// with (its first indexed frame, taken as the still scene) by more than the level's threshold:
// a stretch starts at an event that leaves the still scene and ends at the first event back in
// it, or at the clip's end. In key-frame mode an event's picture is the key frame whose change
// the search found.
std::vector<MotionSpan> MotionSpans(const FrameIndex& frameIndex, bool keyframeIndex,
                                    int64_t duration, std::u16string_view levelText);

}  // namespace halvo
