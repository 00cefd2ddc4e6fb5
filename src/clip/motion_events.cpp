/*
 * Runs the one-step motion search over a whole clip. MotionEvents repeats the forward search from
 * frame 0, each time from the last target. MotionSpans takes the first nonzero index size as the
 * still picture and pairs those events into stretches of motion.
 */
#include "clip/motion_events.h"

#include "clip/motion_search.h"
#include "common/leading_integer.h"

namespace halvo {

std::vector<int64_t> MotionEvents(const FrameIndex& frameIndex, bool keyframeIndex,
                                  int64_t duration, std::u16string_view levelText) {
  std::vector<int64_t> events;
  MotionSearchRequest request{.keyframeIndex = keyframeIndex,
                              .forward = true,
                              .duration = duration,
                              .position = 0,
                              .levelText = levelText};
  // Each forward search lands past its start, so the loop ends within the clip's length.
  while (const auto found = SearchMotion(frameIndex, request)) {
    // A search that runs to the end returns the duration as its target, which is no frame, so it
    // is not recorded.
    if (found->target >= duration) break;
    events.push_back(found->target);
    if (found->finished) break;
    request.position = found->target;
  }
  return events;
}

std::vector<MotionSpan> MotionSpans(const FrameIndex& frameIndex, bool keyframeIndex,
                                    int64_t duration, std::u16string_view levelText) {
  std::vector<MotionSpan> spans;
  int still = 0;
  while (still < frameIndex.size() && frameIndex.Get(still) == 0) ++still;
  // With every slot zero there is no still picture to compare against, so there are no spans.
  if (still == frameIndex.size()) return spans;
  const int64_t stillSize = frameIndex.Get(still);
  const int64_t threshold = MotionThreshold(LeadingInteger(levelText), keyframeIndex);
  const auto moving = [&](int64_t frame) {
    // A key-frame event is the key frame before the slot whose change the search found.
    const int64_t slot = keyframeIndex ? frameIndex.KeySlotOfFrame(frame) + 1 : frame;
    // A slot past the index's capacity has no size and counts as still, so it can close a stretch.
    if (slot > kMaxFrameIndexSlots) return false;
    const int64_t size = frameIndex.Get(static_cast<int>(slot));
    // Example at level 3 per-frame (threshold 400), still size 5000: 5300 differs by 300 and is
    // still, 5500 differs by 500 and is moving.
    return size != 0 && (size > stillSize ? size - stillSize : stillSize - size) > threshold;
  };
  constexpr int64_t kStill = -1;
  int64_t start = kStill;
  for (const int64_t event : MotionEvents(frameIndex, keyframeIndex, duration, levelText)) {
    // Only a change of state matters: further moving events inside a stretch, or still events
    // outside one, are skipped.
    if (start == kStill && moving(event)) {
      start = event;
    } else if (start != kStill && !moving(event)) {
      spans.push_back({start, event});
      start = kStill;
    }
  }
  // A stretch still open after the last event ends at the clip's end.
  if (start != kStill) spans.push_back({start, duration});
  return spans;
}

}  // namespace halvo
