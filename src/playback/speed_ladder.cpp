/*
 * Steps the playback speed ladder up and down and works out the stepped fast forward's jump per
 * tick. That jump wraps to frame 0 once it passes the clip's last frame.
 */
#include "playback/speed_ladder.h"

#include "common/leading_integer.h"

namespace halvo {

int32_t NextFasterStep(int32_t speedStep) {
  const int32_t next = speedStep == kHalfSpeed ? kNormalSpeed : speedStep * 2;
  return next > kFastestSpeed ? kNormalSpeed : next;
}

int32_t NextSlowerStep(int32_t speedStep) { return speedStep >= 1 ? speedStep / 2 : kHalfSpeed; }

int64_t FastForwardFrames(std::u16string_view frameRateText, int32_t speedStep) {
  // For example, a leading 30 at step 4 gives 30 * 4 / 5 = 24 frames per tick.
  return LeadingInteger(frameRateText) * speedStep / 5;
}

int64_t NextFastForwardFrame(int64_t current, int64_t step, int64_t clipFrames) {
  const int64_t next = current + step;
  return next > clipFrames ? 0 : next;
}

}  // namespace halvo
