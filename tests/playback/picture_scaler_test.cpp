/*
 * Checks ScaleNearest, which copies 32-bit pixels by nearest neighbour from a source picture into
 * a target rectangle of a destination, cut down to a clip rectangle. Each case fills a 40×30
 * destination with a marker and compares every pixel with a formula. Inside both rectangles a
 * pixel must hold the numbered source pixel nearest its centre; outside, the marker must remain.
 */
#include "playback/picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace halvo {
namespace {

// A picture whose every pixel names its place: 0xYYXX.
std::vector<uint32_t> Numbered(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    // The encoding stays unique while x is below 256; every case is at most 40 wide.
    for (int x = 0; x < width; ++x) pixels.push_back(uint32_t(y) << 8 | uint32_t(x));
  }
  return pixels;
}

struct Case {
  const char* what;
  int sourceWidth, sourceHeight;
  PixelRect target, clip;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class PictureScaler : public ::testing::TestWithParam<Case> {};

// Against the plain rule: each pixel inside target and clip shows the source pixel nearest its
// centre; everything else stays untouched.
TEST_P(PictureScaler, EveryPixelShowsTheNearestSourcePixel) {
  const Case& c = GetParam();
  constexpr int kWidth = 40, kHeight = 30;
  // Marker for pixels that ScaleNearest must leave alone.
  constexpr uint32_t kUntouched = 0xDEADBEEF;
  const std::vector<uint32_t> source = Numbered(c.sourceWidth, c.sourceHeight);
  std::vector<uint32_t> out(kWidth * kHeight, kUntouched);
  // The views take bytes, and each stride is the width times 4 bytes per pixel.
  ScaleNearest({reinterpret_cast<const uint8_t*>(source.data()), c.sourceWidth, c.sourceHeight,
                c.sourceWidth * 4},
               {reinterpret_cast<uint8_t*>(out.data()), kWidth, kHeight, kWidth * 4}, c.target,
               c.clip);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= c.target.left && x < c.target.left + c.target.width &&
                          y >= c.target.top && y < c.target.top + c.target.height &&
                          x >= c.clip.left && x < c.clip.left + c.clip.width && y >= c.clip.top &&
                          y < c.clip.top + c.clip.height;
      uint32_t expected = kUntouched;
      if (inside) {
        // Maps the pixel centre into source columns and truncates. Enlarging 16 to 36 with left 2,
        // x = 37 gives (35 + 0.5) × 16 / 36 ≈ 15.8, so column 15.
        const int sx = int(((x - c.target.left) + 0.5) * c.sourceWidth / c.target.width);
        const int sy = int(((y - c.target.top) + 0.5) * c.sourceHeight / c.target.height);
        expected = uint32_t(sy) << 8 | uint32_t(sx);
      }
      ASSERT_EQ(out[y * kWidth + x], expected) << x << "," << y;
    }
  }
}

// Targets reaching past the destination's edges, and clips inside or outside the target, check
// that only the overlap is written. In the last case nothing overlaps, so the whole destination
// keeps the marker.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureScaler,
    ::testing::Values(Case{"same size", 8, 6, {2, 3, 8, 6}, {0, 0, 40, 30}},
                      Case{"enlarged 2.25 times", 16, 12, {2, 1, 36, 27}, {0, 0, 40, 30}},
                      Case{"reduced", 40, 30, {5, 5, 16, 12}, {0, 0, 40, 30}},
                      Case{"beyond the destination", 10, 10, {-7, -4, 60, 50}, {0, 0, 40, 30}},
                      Case{"clipped to a band", 16, 12, {0, 0, 40, 30}, {10, 8, 9, 5}},
                      Case{"clip outside the picture", 16, 12, {0, 0, 10, 10}, {20, 20, 5, 5}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // gtest names allow only letters, digits and underscores, so every other character becomes
      // _.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
}  // namespace halvo
