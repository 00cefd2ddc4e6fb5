// Motion-only play: the stretches with motion and a second around each, across the card.
#include "timeline/motion_only_plan.h"

#include <gtest/gtest.h>

#include "clip/recorded_order.h"

namespace halvo {
namespace {

using Kind = MotionOnlyPlan::Step::Kind;

CardTime T(const char* name) { return CardTime(*RecordTimeOfPath(name)); }

TEST(StretchesOfEvents, NearEventsJoin) {
  const std::vector<int64_t> events{10, 40, 100, 400, 410};
  EXPECT_EQ(StretchesOfEvents(events, 60), (std::vector<FrameStretch>{{10, 100}, {400, 410}}));
  EXPECT_TRUE(StretchesOfEvents({}, 60).empty());
}

class MotionOnly : public ::testing::Test {
 protected:
  // 08:00-08:01 and 08:01-08:02 back to back, then 08:10-08:11 (30 fps).
  CardTimeline timeline{{{RecordTimeOfPath("2024_05_10_08_00_00"), 1800, 30},
                         {RecordTimeOfPath("2024_05_10_08_01_00"), 1800, 30},
                         {RecordTimeOfPath("2024_05_10_08_10_00"), 1800, 30}}};
  // Motion at 08:00:10-08:00:11, at the very end of the first clip and the start of the second
  // (merged over the clip boundary), none in the third clip... and one at 08:10:30.
  std::vector<std::vector<FrameStretch>> stretches{
      {{300, 329}, {1785, 1799}}, {{0, 14}}, {{900, 929}}};
  MotionOnlyPlan plan{timeline, stretches};
};

TEST_F(MotionOnly, PlaysEachStretchWithASecondAroundItMergedAcrossClips) {
  EXPECT_EQ(plan.played(), (std::vector<TimeSpan>{
                               {T("2024_05_10_08_00_09"), T("2024_05_10_08_00_12")},
                               {T("2024_05_10_08_00_58") + std::chrono::milliseconds(500),
                                T("2024_05_10_08_01_01") + std::chrono::milliseconds(500)},
                               {T("2024_05_10_08_10_29"), T("2024_05_10_08_10_32")},
                           }));
  const std::vector<TimeSpan> skipped = plan.Skipped();
  ASSERT_EQ(skipped.size(), 4u);
  EXPECT_EQ(skipped.front().from, T("2024_05_10_08_00_00"));
  EXPECT_EQ(skipped.back().to, T("2024_05_10_08_11_00"));
}

TEST_F(MotionOnly, JumpsOverStillStretchesBothWays) {
  EXPECT_EQ(plan.Next(T("2024_05_10_08_00_00"), true),
            (MotionOnlyPlan::Step{Kind::Jump, T("2024_05_10_08_00_09")}));
  EXPECT_EQ(plan.Next(T("2024_05_10_08_00_10"), true).kind, Kind::Stay);
  // Past the second stretch: over the gap to the third.
  EXPECT_EQ(plan.Next(T("2024_05_10_08_01_30"), true),
            (MotionOnlyPlan::Step{Kind::Jump, T("2024_05_10_08_10_29")}));
  EXPECT_EQ(plan.Next(T("2024_05_10_08_10_32"), true).kind, Kind::End);
  // Backward: into the end of the stretch before.
  EXPECT_EQ(
      plan.Next(T("2024_05_10_08_00_30"), false),
      (MotionOnlyPlan::Step{Kind::Jump, T("2024_05_10_08_00_12") - std::chrono::microseconds(1)}));
  EXPECT_EQ(plan.Next(T("2024_05_10_08_00_05"), false).kind, Kind::End);
}

TEST(MotionOnlyPlan, ACardWithoutMotionSkipsEverything) {
  const CardTimeline timeline({{RecordTimeOfPath("2024_05_10_08_00_00"), 1800, 30}});
  const MotionOnlyPlan plan(timeline, std::vector<std::vector<FrameStretch>>{{}});
  EXPECT_TRUE(plan.played().empty());
  EXPECT_EQ(plan.Skipped(), (std::vector<TimeSpan>{timeline.span()}));
  EXPECT_EQ(plan.Next(timeline.span().from, true).kind, Kind::End);
}

}  // namespace
}  // namespace halvo
