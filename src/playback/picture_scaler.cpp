#include "playback/picture_scaler.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace halvo {
namespace {

// The source pixel whose centre is nearest the centre of destination pixel i of n.
int SourceIndex(int i, int n, int sourceSize) {
  return static_cast<int>((int64_t{2} * i + 1) * sourceSize / (int64_t{2} * n));
}

template <typename Pixels>
auto* Row(const Pixels& p, int y) {
  using Pixel = std::conditional_t<std::is_const_v<std::remove_pointer_t<decltype(p.data)>>,
                                   const uint32_t, uint32_t>;
  return reinterpret_cast<Pixel*>(p.data + int64_t{p.stride} * y);
}

}  // namespace

void ScaleNearest(const SourcePixels& source, const TargetPixels& destination, PixelRect target,
                  PixelRect clip) {
  if (target.width <= 0 || target.height <= 0 || source.width <= 0 || source.height <= 0) return;
  const int left = std::max({clip.left, target.left, 0});
  const int top = std::max({clip.top, target.top, 0});
  const int right =
      std::min({clip.left + clip.width, target.left + target.width, destination.width});
  const int bottom =
      std::min({clip.top + clip.height, target.top + target.height, destination.height});
  if (left >= right || top >= bottom) return;

  std::vector<int> columns(right - left);
  for (int x = left; x < right; ++x) {
    columns[x - left] = SourceIndex(x - target.left, target.width, source.width);
  }
  const size_t rowBytes = sizeof(uint32_t) * (right - left);
  int previousSourceRow = -1;
  uint32_t* previous = nullptr;
  for (int y = top; y < bottom; ++y) {
    uint32_t* out = Row(destination, y) + left;
    const int sourceRow = SourceIndex(y - target.top, target.height, source.height);
    if (sourceRow == previousSourceRow) {
      std::memcpy(out, previous, rowBytes);
    } else {
      const uint32_t* in = Row(source, sourceRow);
      for (size_t i = 0; i < columns.size(); ++i) out[i] = in[columns[i]];
    }
    previousSourceRow = sourceRow;
    previous = out;
  }
}

}  // namespace halvo
