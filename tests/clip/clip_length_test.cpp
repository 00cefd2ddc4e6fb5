// A clip's frame count and frame rate from its own headers.
#include "clip/clip_length.h"

#include <gtest/gtest.h>

#include <functional>

#include "clip/clip_bytes.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

using test::ClipBytes;

// "RIFF....AVI ", a main header at 24 saying 77 frames, and a video stream header ("strh"
// at 100, "vids" at 108) with scale `scale`, rate 30 and length `length`.
ClipBytes Headers(uint32_t scale, uint32_t length) {
  ClipBytes clip(200);
  clip.Put(0, "RIFF").Put(8, "AVI ").Put(24, "avih").U32(48, 77);
  clip.Put(100, "strh").Vids(108, scale, 30).U32(140, length);
  return clip;
}

struct LengthCase {
  const char* name;
  std::function<ClipBytes()> build;
  bool isAvi;
  std::optional<int64_t> frames;
  std::optional<double> frameRate;
};

TEST(ReadClipLength, StreamLengthElseMainHeaderTotal) {
  const LengthCase cases[] = {
      {"stream header", [] { return Headers(2, 90); }, true, 90, 15.0},
      {"zero length", [] { return Headers(1, 0); }, true, 77, 30.0},
      {"zero scale", [] { return Headers(0, 90); }, true, 90, std::nullopt},
      {"audio stream header only", [] { return Headers(1, 90).Put(108, "auds"); }, true, 77,
       std::nullopt},
      {"cut inside the length", [] { return Headers(1, 90).Truncate(142); }, true, 77, 30.0},
      {"not RIFF AVI", [] { return Headers(1, 90).Put(8, "WAVE"); }, false, 90, 30.0},
      {"nothing", [] { return ClipBytes(0); }, false, std::nullopt, std::nullopt},
  };
  TempFolder folder;
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / "clip.avi";
    c.build().WriteTo(path);
    const std::optional<ClipLength> length = ReadClipLength(path);
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(length->isAvi, c.isAvi);
    EXPECT_EQ(length->frames, c.frames);
    EXPECT_EQ(length->frameRate, c.frameRate);
  }
  EXPECT_FALSE(ReadClipLength(folder / "missing.avi").has_value());
}

}  // namespace
}  // namespace halvo
