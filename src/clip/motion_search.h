#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "clip/frame_index.h"

namespace halvo {

inline constexpr std::u16string_view kMotionSearchFinishedText = u"Finished";

// One search as the player window starts it.
struct MotionSearchRequest {
  bool keyframeIndex = false;
  bool forward = true;
  int64_t duration = 0;  // D, in frames
  int64_t position = 0;  // P, the current frame
  std::u16string_view levelText;
};

struct MotionSearchOutcome {
  int64_t target = 0;  // the frame to seek to
  bool finished = false;
  bool operator==(const MotionSearchOutcome&) const = default;
};

// Bytes a frame's size must differ from the reference by, for the level typed by the user.
int32_t MotionThreshold(int64_t level, bool keyframeIndex);

// The walk over FrameIndex from the current position to the next frame whose stored size
// differs from the reference by more than the level's threshold. Reads only the index's own
// slots and allocates nothing. Nothing when the duration is not a positive frame count.
std::optional<MotionSearchOutcome> SearchMotion(const FrameIndex& frameIndex,
                                                const MotionSearchRequest& request);

}  // namespace halvo
