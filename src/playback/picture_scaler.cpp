#include "playback/picture_scaler.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Copies a row with stores that bypass the cache where the processor has them: a full-screen
// picture is several megabytes a frame that only the display reads again.
void StreamRow(uint32_t* out, const uint32_t* in, size_t count) {
#if defined(__SSE2__)
  size_t i = 0;
  for (; i < count && (reinterpret_cast<uintptr_t>(out + i) & 15) != 0; ++i) out[i] = in[i];
  for (; i + 4 <= count; i += 4) {
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
  }
  for (; i < count; ++i) out[i] = in[i];
#else
  std::memcpy(out, in, count * sizeof(uint32_t));
#endif
}

// Orders the streamed stores before anything that follows (the display reading the picture).
void FinishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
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
  // The scaled row stays in the cache; the destination rows are only written, never read back.
  std::vector<uint32_t> scaled(columns.size());
  int scaledRow = -1;
  for (int y = top; y < bottom; ++y) {
    const int sourceRow = SourceIndex(y - target.top, target.height, source.height);
    if (sourceRow != scaledRow) {
      const uint32_t* in = Row(source, sourceRow);
      for (size_t i = 0; i < columns.size(); ++i) scaled[i] = in[columns[i]];
      scaledRow = sourceRow;
    }
    StreamRow(Row(destination, y) + left, scaled.data(), scaled.size());
  }
  FinishStreaming();
}

}  // namespace halvo
