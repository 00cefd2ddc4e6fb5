// The motion search walk over FrameIndex, and the forward searches that list a clip's events.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "clip/motion_events.h"
#include "clip/motion_search.h"

namespace halvo {
namespace {

using Slots = std::vector<std::pair<int, int32_t>>;

// An index reaching the last given slot and holding only the given sizes; all others are 0.
class MotionSearchTest : public ::testing::Test {
 protected:
  // Sizes grow to the highest slot listed plus one, and unlisted slots stay 0: {{0, 100}, {8,
  // 5000}} gives 9 slots. An empty list gives an empty index. The order of the pairs does not
  // matter.
  void Fill(const Slots& slots) {
    std::vector<int32_t> sizes;
    for (const auto& [slot, size] : slots) {
      if (sizes.size() <= static_cast<size_t>(slot)) sizes.resize(static_cast<size_t>(slot) + 1);
      sizes[static_cast<size_t>(slot)] = size;
    }
    index_ = FrameIndex(std::move(sizes));
  }

  // Replaced by each Fill, so one test can fill it more than once.
  FrameIndex index_;
};

// One walk: duration is D in frames, position is the start frame P, level is the text as typed,
// and expected is nullopt when no search takes place.
struct WalkCase {
  const char* name;
  bool keyframe;
  bool forward;
  int64_t duration;
  int64_t position;
  const char16_t* level;
  Slots slots;
  std::optional<MotionSearchOutcome> expected;
};

// Keeps CTest names to the case name instead of a byte dump.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

// Names for the bool arguments, so each row of the table reads as words.
constexpr bool kPerFrame = false;
constexpr bool kKeyframe = true;
constexpr bool kForward = true;
constexpr bool kBackward = false;
// The second member is the finished flag: Found leaves it false and Finished sets it.
constexpr MotionSearchOutcome Found(int64_t target) { return {target, false}; }
constexpr MotionSearchOutcome Finished(int64_t target) { return {target, true}; }

// With level 5's per-frame threshold of 1000, slot 2 is the first over it (1100 over slot 0); at
// level 6 (2000) nothing is over it.
const Slots kRising = {{0, 100}, {1, 100}, {2, 1200}, {3, 1300}};
// Differences from slot 0: 150, 4500, 10500.
const Slots kSteps = {{0, 1000}, {1, 1150}, {2, 5500}, {3, 11500}};

// Per-frame level 5 is 1000 and key-frame level 5 is 300 (see BothColumnsOfEveryLevel). In kSteps,
// "x7", "-3" and "" all use level 1's 100, so 150 at slot 1 is a find; "7x" uses 4000 and finds
// 4500; " 12" uses 10000 and finds 10500. ReferenceStaysFixed: the differences from slot 0 are 800
// and then 1600, so slot 2 is found; a moving reference would see only 800 each time. In key-frame
// mode, a find lands on the slot next to the differing one, on the reference's side: from frame 95
// (slot 3), slot 5 differs and frame 120 (slot 4) is the target.
const WalkCase kWalkCases[] = {
    // Per-frame mode.
    {"FirstSizeOverTheThreshold", kPerFrame, kForward, 10, 0, u"5", kRising, Found(2)},
    {"NothingOverTheThresholdEndsAtTheClipEnd", kPerFrame, kForward, 10, 0, u"6", kRising,
     Finished(10)},
    {"FindAtFrameDMinus2AlsoFinishes",
     kPerFrame,
     kForward,
     10,
     0,
     u"5",
     {{0, 100}, {8, 5000}},
     Finished(8)},
    {"FrameDMinus1IsNeverComparedForward",
     kPerFrame,
     kForward,
     10,
     0,
     u"5",
     {{0, 100}, {9, 5000}},
     Finished(10)},
    {"BackwardFindAtFrame0Finishes",
     kPerFrame,
     kBackward,
     10,
     5,
     u"5",
     {{0, 5000}, {5, 100}},
     Finished(0)},
    {"BackwardFindInsideTheClip",
     kPerFrame,
     kBackward,
     10,
     5,
     u"5",
     {{1, 5000}, {2, 100}, {5, 100}},
     Found(1)},
    {"BackwardWithoutChangeEndsAtFrame0",
     kPerFrame,
     kBackward,
     10,
     5,
     u"5",
     {{5, 100}},
     Finished(0)},
    {"ZeroSlotsAreNeitherReferenceNorHit",
     kPerFrame,
     kForward,
     10,
     1,
     u"5",
     {{0, 9000}, {1, 0}, {2, 5000}, {3, 0}, {4, 5000}, {5, 100}},
     Found(5)},
    {"ReferenceStaysFixed",
     kPerFrame,
     kForward,
     10,
     0,
     u"5",
     {{0, 100}, {1, 900}, {2, 1700}, {3, 2500}},
     Found(2)},
    {"LevelTextWithoutNumberIsLevel0", kPerFrame, kForward, 10, 0, u"x7", kSteps, Found(1)},
    {"NegativeLevelIsLevel1", kPerFrame, kForward, 10, 0, u"-3", kSteps, Found(1)},
    {"EmptyLevelIsLevel0", kPerFrame, kForward, 10, 0, u"", kSteps, Found(1)},
    {"LevelTakesTheLeadingNumber", kPerFrame, kForward, 10, 0, u"7x", kSteps, Found(2)},
    {"Level2", kPerFrame, kForward, 10, 0, u"2", kSteps, Found(2)},
    {"LevelAbove10IsLevel10", kPerFrame, kForward, 10, 0, u" 12", kSteps, Found(3)},
    {"PositionAtDMinus1", kPerFrame, kForward, 10, 9, u"5", {{9, 100}}, Finished(10)},
    {"PositionPastTheEnd", kPerFrame, kBackward, 10, 50, u"5", {{50, 100}}, Finished(10)},
    {"EmptyIndexForward", kPerFrame, kForward, 10, 3, u"5", {}, Finished(10)},
    {"EmptyIndexBackward", kPerFrame, kBackward, 10, 3, u"5", {}, Finished(0)},
    {"HitAtTheLastSlot",
     kPerFrame,
     kForward,
     200000,
     99990,
     u"5",
     {{99990, 100}, {99999, 5000}},
     Found(99999)},
    {"WalkPastTheIndexEndsAtTheClipEnd",
     kPerFrame,
     kForward,
     200000,
     99990,
     u"5",
     {{99990, 100}},
     Finished(200000)},
    {"BackwardFromPastTheIndexStartsAtItsLastRecord",
     kPerFrame,
     kBackward,
     200000,
     150000,
     u"5",
     {{90000, 5000}, {99999, 100}},
     Found(90000)},
    {"ForwardFromPastTheIndexEndsAtTheClipEnd",
     kPerFrame,
     kForward,
     200000,
     150000,
     u"5",
     {{99999, 100}},
     Finished(200000)},
    {"HitPastSlot99999",
     kPerFrame,
     kForward,
     200000,
     120000,
     u"5",
     {{120000, 100}, {130000, 5000}},
     Found(130000)},
    {"NoDurationNoSearch", kPerFrame, kForward, 0, 0, u"5", kRising, std::nullopt},
    // Key-frame mode: slot k is frame 30 * k.
    {"KeyframeComparesTwoSlotsOn",
     kKeyframe,
     kForward,
     3000,
     95,
     u"5",
     {{3, 1000}, {4, 5000}, {5, 5000}},
     Found(120)},
    {"KeyframeSlotAfterReferenceIsSkipped",
     kKeyframe,
     kForward,
     3000,
     95,
     u"5",
     {{3, 1000}, {4, 5000}, {5, 1000}, {6, 1000}, {7, 5000}},
     Found(180)},
    {"KeyframeBackwardLandsAfterTheChange",
     kKeyframe,
     kBackward,
     3000,
     300,
     u"5",
     {{8, 5000}, {9, 1000}, {10, 1000}},
     Found(270)},
    {"KeyframeBackwardRunsOutSilently",
     kKeyframe,
     kBackward,
     3000,
     90,
     u"5",
     {{0, 1000}, {1, 1000}, {2, 1000}, {3, 1000}},
     Found(0)},
    {"KeyframeBackwardFromSlot0", kKeyframe, kBackward, 3000, 10, u"5", {{0, 1000}}, Found(0)},
    {"KeyframeBackwardWithoutReference", kKeyframe, kBackward, 3000, 90, u"5", {}, Found(0)},
    {"KeyframeForwardRunsOutToD",
     kKeyframe,
     kForward,
     300,
     0,
     u"5",
     {{0, 1000}, {1, 1000}, {2, 1000}},
     Finished(300)},
    {"KeyframeFinishesWhenTargetReachesDMinus1",
     kKeyframe,
     kForward,
     121,
     0,
     u"5",
     {{0, 1000}, {4, 1000}, {5, 5000}},
     Finished(120)},
    {"KeyframeColumnLevel1", kKeyframe, kForward, 3000, 0, u"1", {{0, 1000}, {2, 1011}}, Found(30)},
    {"KeyframeColumnLevel2",
     kKeyframe,
     kForward,
     3000,
     0,
     u"2",
     {{0, 1000}, {2, 1011}},
     Finished(3000)},
    {"KeyframeWalkPastTheIndex",
     kKeyframe,
     kForward,
     4000000,
     30 * 99998,
     u"5",
     {{99998, 1000}},
     Finished(4000000)},
};

// Gives each parameter case the fixture's Fill and index_.
class MotionSearchWalk : public MotionSearchTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MotionSearchWalk, SeeksAndFinishesAsTheButtonDoes) {
  const WalkCase& c = GetParam();
  Fill(c.slots);
  // Each field of the search's options comes straight from the case; designated initializers keep
  // the pairing visible.
  EXPECT_EQ(SearchMotion(index_, {.keyframeIndex = c.keyframe,
                                  .forward = c.forward,
                                  .duration = c.duration,
                                  .position = c.position,
                                  .levelText = c.level}),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MotionSearchWalk, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Levels below 1 must give level 1's thresholds and levels above 10 level 10's, for both the
// per-frame and the key-frame column.
TEST(MotionThreshold, BothColumnsOfEveryLevel) {
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {100, 10},   {200, 40},   {400, 70},   {500, 100},   {1000, 300},
      {2000, 500}, {4000, 700}, {6000, 900}, {8000, 1200}, {10000, 10000}};
  for (int level = -3; level <= 12; ++level) {
    // expected is listed from level 1, so a level clamped to 1..10 is shifted down by one to index
    // it.
    const auto& [perFrame, keyframe] = expected[std::clamp(level, 1, 10) - 1];
    EXPECT_EQ(MotionThreshold(level, false), perFrame) << level;
    EXPECT_EQ(MotionThreshold(level, true), keyframe) << level;
  }
}

// Events are the targets of forward searches repeated from each find until one finishes.
TEST_F(MotionSearchTest, EventsAreTheForwardButtonPressedUntilTheEnd) {
  // A change at 5, back at 7, then still to the end.
  Fill({{0, 100}, {1, 100}, {5, 3000}, {6, 3000}, {7, 100}, {8, 100}});
  // From 0 the reference is 100, and slot 5's 3000 differs by 2900; from 5 the reference is 3000,
  // and slot 7 differs; from 7 nothing more changes.
  EXPECT_EQ(MotionEvents(index_, false, 10, u"5"), (std::vector<int64_t>{5, 7}));
  // A change at D - 2 is the last event: that search also says "Finished".
  Fill({{0, 100}, {1, 100}, {7, 100}, {8, 3000}});
  // The find at 8 (D - 2) is both the target and the finish, and it is still listed as an event.
  EXPECT_EQ(MotionEvents(index_, false, 10, u"5"), (std::vector<int64_t>{8}));
  // With D of 0 no search runs, so there are no events.
  EXPECT_EQ(MotionEvents(index_, false, 0, u"5"), (std::vector<int64_t>{}));
}

}  // namespace
}  // namespace halvo

namespace halvo {
namespace {

// Another muxer's key frames lie where it put them: 25 apart here, the slots standing for frames
// 0, 25, 50, ... The walk lands on those frames and starts from the slot at or before P.
TEST(KeyFramePositions, TheWalkUsesTheFramesTheSlotsStandFor) {
  // 24 slots standing for frames 0, 25, ..., 575, with the motion in slots 12 to 17 (frames 300 to
  // 425).
  std::vector<int32_t> sizes(24, 1000);
  std::vector<int64_t> frames;
  for (int64_t k = 0; k < 24; ++k) frames.push_back(25 * k);
  for (int slot = 12; slot < 18; ++slot) sizes[slot] = 5000;
  const FrameIndex index(sizes, frames);

  EXPECT_EQ(index.KeySlotOfFrame(0), 0);
  // Frame 49 lies between slot 1's frame 25 and slot 2's frame 50, so it maps to slot 1.
  EXPECT_EQ(index.KeySlotOfFrame(49), 1);
  EXPECT_EQ(index.KeySlotOfFrame(50), 2);
  // A frame past the last key frame maps to the last slot, 23.
  EXPECT_EQ(index.KeySlotOfFrame(100000), 23);
  EXPECT_EQ(index.KeyFrameOfSlot(23), 575);
  EXPECT_EQ(index.KeyFrameOfSlot(24), 605) << "past the last slot, 30 frames a slot";

  // The change at slot 12 lands on slot 11 (frame 275), the change back at slot 18 on slot 17
  // (frame 425); slots 12 and 18 give 300 and 450.
  EXPECT_EQ(MotionEvents(index, true, 600, u"5"), (std::vector<int64_t>{275, 300, 425, 450}));
  EXPECT_EQ(MotionSpans(index, true, 600, u"5"), (std::vector<MotionSpan>{{275, 425}}));
  // The recorder's own clips keep 30 frames a slot.
  EXPECT_EQ(MotionEvents(FrameIndex(sizes), true, 720, u"5"),
            (std::vector<int64_t>{330, 360, 510, 540}));
  EXPECT_EQ(MotionSpans(FrameIndex(sizes), true, 720, u"5"), (std::vector<MotionSpan>{{330, 510}}));
  // From 560 the walk starts at slot 22 (frame 550), the last slot at or before P. Going back, it
  // meets 5000 at slot 17 and lands on slot 18, frame 450.
  const auto back = SearchMotion(index, {.keyframeIndex = true,
                                         .forward = false,
                                         .duration = 600,
                                         .position = 560,
                                         .levelText = u"5"});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->target, 450);
}

}  // namespace
}  // namespace halvo
