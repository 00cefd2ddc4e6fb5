#include "clip/motion_search.h"

#include <algorithm>
#include <array>

#include "common/leading_integer.h"

namespace halvo {
namespace {

struct LevelThreshold {
  int32_t perFrame;
  int32_t keyframe;
};

// Levels 1 (and below) to 10 (and above).
constexpr std::array<LevelThreshold, 10> kThresholds{{
    {100, 10},
    {200, 40},
    {400, 70},
    {500, 100},
    {1000, 300},
    {2000, 500},
    {4000, 700},
    {6000, 900},
    {8000, 1200},
    {10000, 10000},
}};

}  // namespace

int32_t MotionThreshold(int64_t level, bool keyframeIndex) {
  const LevelThreshold& row = kThresholds[std::clamp<int64_t>(level, 1, 10) - 1];
  return keyframeIndex ? row.keyframe : row.perFrame;
}

std::optional<MotionSearchOutcome> SearchMotion(const FrameIndex& frameIndex,
                                                const MotionSearchRequest& request) {
  const int64_t duration = request.duration;
  if (duration < 1) return std::nullopt;
  const bool keyframe = request.keyframeIndex;
  const int64_t step = request.forward ? 1 : -1;
  const int64_t lastFrame = duration - 1;  // the walk's bound, a frame count in both modes
  // Slots past the index hold no data: a walk that gets there ends as at the clip's end.
  const int64_t lastSlot = int64_t{frameIndex.size()} - 1;
  const MotionSearchOutcome clipEnd{duration, true};
  // Per-frame mode judges the end by the walk position, key-frame mode by the target.
  const auto outcome = [&](int64_t target, int64_t position) {
    const int64_t judged = keyframe ? target : position;
    return MotionSearchOutcome{target, judged >= lastFrame || judged < 0};
  };

  int64_t slot = keyframe ? frameIndex.KeySlotOfFrame(request.position) : request.position;
  // Backward, the empty slots past the index lead down to its last record.
  if (!request.forward) slot = std::min(slot, lastSlot);
  while (slot >= 0 && slot <= lastSlot && frameIndex.Get(static_cast<int>(slot)) == 0) {
    slot += step;
  }
  if (slot > lastSlot) return clipEnd;
  if (slot < 0) return outcome(0, -1);
  const int64_t reference = frameIndex.Get(static_cast<int>(slot));
  const int64_t threshold = MotionThreshold(LeadingInteger(request.levelText), keyframe);

  int64_t position = slot + step;
  if (position >= lastFrame) return outcome(duration, position);
  int64_t target = 0;
  for (;;) {
    if (position < 0) {
      target = 0;
      break;
    }
    int64_t value = 0;
    if (keyframe) {
      // Compares the slot one step past the target's.
      target = frameIndex.KeyFrameOfSlot(position);
      position += step;
      if (position < 0) break;
      if (position > lastSlot) return clipEnd;
      value = frameIndex.Get(static_cast<int>(position));
    } else {
      if (position > lastSlot) return clipEnd;
      target = position;
      value = frameIndex.Get(static_cast<int>(position));
      position += step;
    }
    // The reference stays fixed: every slot is compared with it, not with its neighbour.
    if (value != 0 && (value > reference ? value - reference : reference - value) > threshold) {
      break;
    }
    if (position >= lastFrame) {
      target = duration;
      break;
    }
  }
  return outcome(target, position);
}

}  // namespace halvo
