/*
 * Covers the pure playback rules: the speed ladder and the fast-forward step read from the
 * frame-rate text, leading-integer parsing, placing, zooming, fitting and panning the picture, and
 * the time labels and seek-scale conversions. Each test calls free functions with fixed numbers
 * and shares no state with any other test, so each expectation is a worked example of one rule.
 */
#include <gtest/gtest.h>

#include "common/leading_integer.h"
#include "playback/picture_placement.h"
#include "playback/speed_ladder.h"
#include "playback/time_labels.h"

namespace halvo {
namespace {

// Doubling walks 1 to 32 and then wraps to 1. Halving walks down to 1, then to 0, and stays at 0
// once there. From 0 the faster step is 1.
TEST(SpeedLadder, BothWays) {
  int32_t step = 1;
  std::vector<int32_t> faster;
  for (int i = 0; i < 6; ++i) faster.push_back(step = NextFasterStep(step));
  EXPECT_EQ(faster, (std::vector<int32_t>{2, 4, 8, 16, 32, 1}));
  std::vector<int32_t> slower;
  step = 32;
  for (int i = 0; i < 7; ++i) slower.push_back(step = NextSlowerStep(step));
  EXPECT_EQ(slower, (std::vector<int32_t>{16, 8, 4, 2, 1, 0, 0}));
  EXPECT_EQ(NextFasterStep(0), 1);
}

TEST(SpeedLadder, FastForwardStepsFromTheFrameRateText) {
  // Every expectation equals the rate times the step divided by 5: for example 30 × 2 ÷ 5 = 12, 30
  // × 32 ÷ 5 = 192 and 25 × 2 ÷ 5 = 10.
  EXPECT_EQ(FastForwardFrames(u"30", 2), 12);
  EXPECT_EQ(FastForwardFrames(u"30", 4), 24);
  EXPECT_EQ(FastForwardFrames(u"30", 32), 192);
  EXPECT_EQ(FastForwardFrames(u"25", 2), 10);
  EXPECT_EQ(FastForwardFrames(u"", 8), 0);           // before the scan: the picture stands still
  // 290 + 12 = 302 runs past the last frame 300, so playback restarts at frame 0. 288 + 12 lands
  // exactly on 300, which is kept.
  EXPECT_EQ(NextFastForwardFrame(290, 12, 300), 0);  // past the end: from the start
  EXPECT_EQ(NextFastForwardFrame(288, 12, 300), 300);
}

TEST(SpeedLadder, LeadingInteger) {
  // Leading blanks are skipped and one sign is taken. Text that does not start with a digit after
  // that gives 0, and so does empty text.
  EXPECT_EQ(LeadingInteger(u"  -12abc"), -12);
  EXPECT_EQ(LeadingInteger(u"+7"), 7);
  EXPECT_EQ(LeadingInteger(u"x5"), 0);
  EXPECT_EQ(LeadingInteger(u""), 0);
  // Only the sign of an overflowing number is pinned here, not its value.
  EXPECT_GT(LeadingInteger(u"99999999999999999999999"), 0);
}

TEST(PicturePlacement, OpeningPlacements) {
  struct Case {
    int w, h;
    PicturePlacement expected;
  };
  // The opening frame is 640 x 480 and the picture is centred in it. 1280 x 720 is halved to 640 x
  // 360, so y = (480 − 360) / 2 = 60. 720 wide sits at x = (640 − 720) / 2 = −40.
  for (const Case& c : {Case{1280, 720, {0, 60, 640, 360}}, Case{320, 240, {160, 120, 320, 240}},
                        Case{720, 480, {-40, 0, 720, 480}}, Case{640, 480, {0, 0, 640, 480}}}) {
    EXPECT_EQ(PlacePicture(c.w, c.h, OpeningZoomFactor(c.w)), c.expected) << c.w;
  }
}

TEST(PicturePlacement, ZoomLadders) {
  auto ladder = [](double zoom, int width, int presses) {
    std::vector<double> seen;
    for (int i = 0; i < presses; ++i) seen.push_back(zoom = NextZoomFactor(zoom, width));
    return seen;
  };
  // A 1280-wide clip cycles 0.5, 0.75, 1.0. A 720-wide clip goes from 1.0 to 0.5. 640 steps by
  // 0.25 up to 2.0 and then wraps to 0.5, while 320 wraps from 2.0 to 0.75.
  EXPECT_EQ(ladder(0.5, 1280, 4), (std::vector<double>{0.75, 1.0, 0.5, 0.75}));
  EXPECT_EQ(ladder(1.0, 720, 1), (std::vector<double>{0.5}));
  EXPECT_EQ(ladder(1.0, 640, 6), (std::vector<double>{1.25, 1.5, 1.75, 2.0, 0.5, 0.75}));
  EXPECT_EQ(ladder(1.0, 320, 5), (std::vector<double>{1.25, 1.5, 1.75, 2.0, 0.75}));
}

TEST(PicturePlacement, ZoomedPictureGetsCentredPanBars) {
  // At 1.25 the picture is 800 x 600, which overhangs by 160 x 120. The bars span that overhang
  // and start in the middle, at 80 and 60.
  const PicturePlacement placed = PlacePicture(640, 480, 1.25);
  EXPECT_EQ(placed, (PicturePlacement{-80, -60, 800, 600}));
  EXPECT_EQ(PanBarsFor(placed, 640, 480, 1.25), (PanBars{true, 160, 120, 80, 60}));
}

// The window grown to 1200 x 900: the template's area (638 x 485) is 296 x 281 larger.
TEST(PicturePlacement, ZoomInALargerAreaIsCentredInItsGrownFrame) {
  // The frame is 640 x 480 grown by the same 296 x 281 as the area.
  const PictureFrame frame = FrameOfArea(638 + 296, 485 + 281, 638, 485);
  EXPECT_EQ(frame, (PictureFrame{936, 761}));
  // An area smaller than the template gives an empty frame.
  EXPECT_EQ(FrameOfArea(600, 400, 638, 485), PictureFrame{});  // never below the template
  struct Case {
    const char* what;
    double zoom;
    PicturePlacement placed;
    PanBars bars;
  };
  for (const Case& c : {
           // (936 − 640) / 2 = 148 and (761 − 480) / 2 = 140.5, which becomes 140. At 200 %, (761
           // − 960) / 2 = −99.5 becomes −99, so the vertical bar range is 199 and its position is
           // 99.
           Case{"100 %", 1.0, {148, 140, 640, 480}, {}},
           Case{"125 % still fits", 1.25, {68, 80, 800, 600}, {}},
           Case{"200 % pans", 2.0, {-172, -99, 1280, 960}, {true, 344, 199, 172, 99}},
       }) {
    const PicturePlacement placed = PlacePicture(640, 480, c.zoom, frame);
    EXPECT_EQ(placed, c.placed) << c.what;
    EXPECT_EQ(PanBarsFor(placed, 640, 480, c.zoom, frame), c.bars) << c.what;
  }
}

TEST(PicturePlacement, FullScreenFitsThePictureWithItsAspect) {
  struct Case {
    const char* what;
    int w, h, screenW, screenH;
    PicturePlacement expected;
  };
  for (const Case& c : {
           // The picture is scaled to the limiting side. For 720 x 480 on 1366 x 768 the height
           // limits, the width is 720 × 768 / 480 = 1152, and x = (1366 − 1152) / 2 = 107.
           Case{"4:3 on 5:4", 640, 480, 1280, 1024, {0, 32, 1280, 960}},
           Case{"4:3 on 16:9", 640, 480, 1920, 1080, {240, 0, 1440, 1080}},
           Case{"16:9 on 4:3", 1280, 720, 1024, 768, {0, 96, 1024, 576}},
           Case{"same shape", 320, 240, 800, 600, {0, 0, 800, 600}},
           Case{"odd sizes round down", 720, 480, 1366, 768, {107, 0, 1152, 768}},
           Case{"no picture", 0, 0, 1280, 1024, {}},
       }) {
    EXPECT_EQ(FitPicture(c.w, c.h, c.screenW, c.screenH), c.expected) << c.what;
  }
}

TEST(PicturePlacement, PanOffsets) {
  // Thumb codes take the track position 42, Top gives 0 and Bottom the maximum 160. Every other
  // code keeps the current 10.
  EXPECT_EQ(PanOffset(ScrollCode::ThumbTrack, 10, 42, 160), 42);
  EXPECT_EQ(PanOffset(ScrollCode::ThumbPosition, 10, 42, 160), 42);
  EXPECT_EQ(PanOffset(ScrollCode::Top, 10, 42, 160), 0);
  EXPECT_EQ(PanOffset(ScrollCode::Bottom, 10, 42, 160), 160);
  for (auto code : {ScrollCode::LineUp, ScrollCode::LineDown, ScrollCode::PageUp,
                    ScrollCode::PageDown, ScrollCode::EndScroll}) {
    EXPECT_EQ(PanOffset(code, 10, 42, 160), 10);
  }
}

TEST(TimeLabels, OpeningLabels) {
  // A clip under an hour gets a minutes:seconds total and a padded elapsed label. Past an hour the
  // total shows hours and there is no opening elapsed label. 3725 s is 1 h 2 min 5 s, and the
  // extra 5 ticks are dropped.
  const OpeningTimeLabels shortClip = OpeningLabels(65 * kTicksPerSecond);
  EXPECT_EQ(shortClip.total, u"/ 01:05");
  EXPECT_EQ(shortClip.elapsed, u"     00:00");
  const OpeningTimeLabels longClip = OpeningLabels(3725 * kTicksPerSecond + 5);
  EXPECT_EQ(longClip.total, u"/01:02:05");
  EXPECT_FALSE(longClip.elapsed);
}

TEST(TimeLabels, ElapsedCountsTheWholeSecondsOfThePicture) {
  const int64_t d = 65 * kTicksPerSecond;
  // The scale runs 0 to 10000: 30 / 65 × 10000 = 4615.38 becomes 4615.
  EXPECT_EQ(*SeekScalePosition(30 * kTicksPerSecond, d), 4615);
  // Frame 300 at 30 fps starts at 10 s: the label says 10 as the time of day does.
  EXPECT_EQ(ElapsedLabelAt(10 * kTicksPerSecond, 7), u"   00:10");
  // One tick short of 10 s still shows 09, so seconds are truncated, not rounded.
  EXPECT_EQ(ElapsedLabelAt(10 * kTicksPerSecond - 1, 7), u"   00:09");
  EXPECT_EQ(ElapsedLabelAt(0, 7), u"   00:00");
  EXPECT_EQ(ElapsedLabelAt(3665 * kTicksPerSecond, 9), u"01:01:05");
  // A zero duration yields no scale position at all.
  EXPECT_FALSE(SeekScalePosition(5, 0));
  // Half the scale of 65 s is 32.5 s, which comes out as 325,000,000 ticks, that is 10,000,000
  // ticks per second.
  EXPECT_EQ(MediaPositionOfSeek(5000, 65 * kTicksPerSecond), 325'000'000);
}

}  // namespace
}  // namespace halvo
