#include "clip/motion_events.h"

#include "clip/motion_search.h"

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
    if (found->target >= duration) break;
    events.push_back(found->target);
    if (found->finished) break;
    request.position = found->target;
  }
  return events;
}

}  // namespace halvo
