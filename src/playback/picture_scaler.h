#pragma once

#include <cstdint>

namespace halvo {

// 32-bit pictures in memory: rows top-down, stride bytes apart.
struct SourcePixels {
  const uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};
struct TargetPixels {
  uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Scales source (nearest pixel centre) to fill target in destination, writing only the pixels
// inside clip (both in destination coordinates; target may reach beyond the destination). Each
// source row is scaled once: destination rows that show the same source row are copies of the
// first, so enlarging costs little more than a copy.
void ScaleNearest(const SourcePixels& source, const TargetPixels& destination, PixelRect target,
                  PixelRect clip);

}  // namespace halvo
