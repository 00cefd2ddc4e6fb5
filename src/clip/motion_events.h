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

}  // namespace halvo
