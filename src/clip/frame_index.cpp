/*
 * Finds the key-frame slot a frame falls in.
 */
#include "clip/frame_index.h"

#include <algorithm>

namespace halvo {

int64_t FrameIndex::KeySlotOfFrame(int64_t frame) const {
  if (keyFrames_.empty()) return frame / kFramesPerKeyframeSlot;
  const auto after = std::upper_bound(keyFrames_.begin(), keyFrames_.end(), frame);
  // With key frames {0, 45, 90}, frame 60 puts upper_bound at index 2, so the slot is 1.
  return after == keyFrames_.begin() ? 0 : (after - keyFrames_.begin()) - 1;
}

}  // namespace halvo
