#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace halvo {

// A slot number is an int, so no index holds more records than that.
inline constexpr int kMaxFrameIndexSlots = std::numeric_limits<int>::max();

// The per-frame data sizes of one clip, in the order of its index records; 0 means no data.
// A scan builds it privately and hands it over whole, so it is never read while written.
class FrameIndex {
 public:
  FrameIndex() = default;
  explicit FrameIndex(std::vector<int32_t> sizes) : sizes_(std::move(sizes)) {}

  // 0 for a slot outside the index.
  int32_t Get(int slot) const {
    return slot >= 0 && slot < size() ? sizes_[static_cast<size_t>(slot)] : 0;
  }
  int size() const { return static_cast<int>(sizes_.size()); }
  bool empty() const { return sizes_.empty(); }

 private:
  std::vector<int32_t> sizes_;
};

}  // namespace halvo
