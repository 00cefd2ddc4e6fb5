/*
 * Covers conversions between nanoseconds, 100-ns media time and frame numbers at rational frame
 * rates. Going from frame to nanoseconds truncates, and going from nanoseconds to frame rounds to
 * the nearest frame start. FirstNanosecondOfFrame gives the smallest time that a demuxer
 * truncating time × rate counts as that frame.
 */
#include "platform/media/media_units.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(MediaUnitsTest, MediaTimeCountsHundredNanoseconds) {
  // 2 s is 20,000,000 units of 100 ns.
  EXPECT_EQ(MediaTimeFromNanoseconds(2'000'000'000), 20'000'000);
  EXPECT_EQ(NanosecondsFromMediaTime(kMediaTimePerSecond), 1'000'000'000);
}

TEST(MediaUnitsTest, FramesRoundTripThroughTruncatedTimestamps) {
  // The rates include non-integer ones such as 30000/1001 and 7/3; each frame must survive the
  // truncating trip to nanoseconds and back.
  for (const FrameRate rate : {FrameRate{30, 1}, FrameRate{30000, 1001}, FrameRate{15, 1},
                               FrameRate{25, 1}, FrameRate{7, 3}}) {
    for (int64_t frame :
         {int64_t{0}, int64_t{1}, int64_t{29}, int64_t{99'999}, int64_t{3'600'000}}) {
      const int64_t ns = NanosecondsFromFrame(frame, rate);
      EXPECT_EQ(FrameFromNanoseconds(ns, rate), frame) << rate.numerator << "/" << frame;
    }
  }
  EXPECT_EQ(NanosecondsFromFrame(1, {30, 1}), 33'333'333);  // truncated like the demuxer
  // Negative frames truncate toward zero: −2 × 33,333,333.3 gives −66,666,666.
  EXPECT_EQ(NanosecondsFromFrame(-2, {30, 1}), -66'666'666);
}

// A demuxer truncating time * rate takes the truncated start of frame 28 at 30 fps for frame 27:
// the first nanosecond of a frame is the one it counts as that frame.
TEST(MediaUnitsTest, TheFirstNanosecondOfAFrameIsCountedAsThatFrameAndNoEarlier) {
  for (const FrameRate rate :
       {FrameRate{30, 1}, FrameRate{30000, 1001}, FrameRate{25, 1}, FrameRate{7, 3}}) {
    for (int64_t frame : {int64_t{1}, int64_t{28}, int64_t{58}, int64_t{99'999}}) {
      const int64_t first = FirstNanosecondOfFrame(frame, rate);
      const auto demuxerFrame = [&](int64_t ns) {
        // The demuxer's count is floor(ns × numerator / (10⁹ × denominator)).
        return ns * rate.numerator / (int64_t{1'000'000'000} * rate.denominator);
      };
      EXPECT_EQ(demuxerFrame(first), frame) << rate.numerator << "/" << frame;
      EXPECT_EQ(demuxerFrame(first - 1), frame - 1) << rate.numerator << "/" << frame;
    }
  }
  // 933,333,333 × 30 / 10⁹ is 27.99…, so the demuxer would count frame 27; one nanosecond more
  // reaches 28.
  EXPECT_EQ(FirstNanosecondOfFrame(28, {30, 1}), 933'333'334);
  EXPECT_EQ(NanosecondsFromFrame(28, {30, 1}), 933'333'333);
  EXPECT_EQ(FirstNanosecondOfFrame(2, {25, 1}), 80'000'000);
  EXPECT_EQ(FirstNanosecondOfFrame(0, {30, 1}), 0);
}

TEST(MediaUnitsTest, PositionsBetweenFramesGoToTheNearestStart) {
  const FrameRate rate{30, 1};
  // 43,333,333 ns is 1.3 frames and rounds to 1; 53,333,333 ns is 1.6 frames and rounds to 2.
  EXPECT_EQ(FrameFromNanoseconds(33'333'333 + 10'000'000, rate), 1);
  EXPECT_EQ(FrameFromNanoseconds(33'333'333 + 20'000'000, rate), 2);
  EXPECT_EQ(FrameFromNanoseconds(2'000'000'000, rate), 60);  // a 60-frame clip's duration
  // 3,725 s × 30 fps gives 111,750 frames.
  EXPECT_EQ(FrameFromNanoseconds(3'725LL * 1'000'000'000, rate), 111'750);
}

}  // namespace
}  // namespace halvo
