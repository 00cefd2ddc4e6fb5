#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace halvo {

// A slot number is an int, so no index holds more records than that.
inline constexpr int kMaxFrameIndexSlots = std::numeric_limits<int>::max();

// In key-frame mode slot k stands for frame 30 * k in the recorder's own clips.
inline constexpr int64_t kFramesPerKeyframeSlot = 30;

// The per-frame data sizes of one clip, in the order of its index records; 0 means no data.
// A key-frame index read from another muxer's clip also holds the frame each slot stands for,
// as its key frames lie where that muxer put them.
// A scan builds it privately and hands it over whole, so it is never read while written.
class FrameIndex {
 public:
  FrameIndex() = default;
  explicit FrameIndex(std::vector<int32_t> sizes) : sizes_(std::move(sizes)) {}
  // keyFrames[k]: the frame slot k stands for, rising; one per size.
  FrameIndex(std::vector<int32_t> sizes, std::vector<int64_t> keyFrames)
      : sizes_(std::move(sizes)), keyFrames_(std::move(keyFrames)) {}

  // 0 for a slot outside the index.
  int32_t Get(int slot) const {
    return slot >= 0 && slot < size() ? sizes_[static_cast<size_t>(slot)] : 0;
  }
  int size() const { return static_cast<int>(sizes_.size()); }
  bool empty() const { return sizes_.empty(); }

  // Whether the key-frame slots carry their own frames (else slot k is frame 30 * k).
  bool hasKeyFrames() const { return !keyFrames_.empty(); }
  // The frame a key-frame slot stands for; past the last slot the frames go on 30 apart.
  int64_t KeyFrameOfSlot(int64_t slot) const;
  // The last key-frame slot at or before `frame` (slot 0 for a frame before it).
  int64_t KeySlotOfFrame(int64_t frame) const;

 private:
  std::vector<int32_t> sizes_;
  std::vector<int64_t> keyFrames_;
};

inline int64_t FrameIndex::KeyFrameOfSlot(int64_t slot) const {
  if (keyFrames_.empty() || slot < 0) return kFramesPerKeyframeSlot * slot;
  const int64_t last = static_cast<int64_t>(keyFrames_.size()) - 1;
  if (slot <= last) return keyFrames_[static_cast<size_t>(slot)];
  return keyFrames_.back() + kFramesPerKeyframeSlot * (slot - last);
}

}  // namespace halvo
