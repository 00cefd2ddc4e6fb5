// The card's clips on the wall clock: blocks, gaps, times to frames and back, the strip's view.
#include "timeline/card_timeline.h"

#include <gtest/gtest.h>

#include "clip/recorded_order.h"
#include "timeline/timeline_view.h"

namespace halvo {
namespace {

using namespace std::chrono;

RecordClock At(const char* name) { return *RecordTimeOfPath(name); }
CardTime T(const char* name) { return CardTime(At(name)); }

// 08:00:00-08:05:00 and 08:10:00-08:15:00 at 30 fps, then a clip without a time (1 minute).
CardTimeline TwoClipsAndAnUntimedOne() {
  return CardTimeline({{At("2024_05_10_08_00_00"), 9000, 30},
                       {At("2024_05_10_08_10_00"), 9000, 30},
                       {std::nullopt, 1800, 30}});
}

TEST(CardTimeline, BlocksGapsAndSpan) {
  const CardTimeline timeline = TwoClipsAndAnUntimedOne();
  EXPECT_EQ(timeline.Clip(0), (TimeSpan{T("2024_05_10_08_00_00"), T("2024_05_10_08_05_00")}));
  // The clip without a time follows the one before it.
  EXPECT_EQ(timeline.Clip(2), (TimeSpan{T("2024_05_10_08_15_00"), T("2024_05_10_08_16_00")}));
  EXPECT_FALSE(timeline.timed(2));
  EXPECT_EQ(timeline.span(), (TimeSpan{T("2024_05_10_08_00_00"), T("2024_05_10_08_16_00")}));
  EXPECT_EQ(timeline.Gaps(),
            (std::vector<TimeSpan>{{T("2024_05_10_08_05_00"), T("2024_05_10_08_10_00")}}));
  EXPECT_EQ(timeline.Days().size(), 1u);
}

TEST(CardTimeline, TimesToFramesAndBack) {
  const CardTimeline timeline = TwoClipsAndAnUntimedOne();
  EXPECT_EQ(timeline.At(T("2024_05_10_08_00_00")), (TimeTarget{{0, 0}, false}));
  EXPECT_EQ(timeline.At(T("2024_05_10_08_02_00")), (TimeTarget{{0, 3600}, false}));
  EXPECT_EQ(timeline.At(T("2024_05_10_08_04_59") + milliseconds(999)),
            (TimeTarget{{0, 8999}, false}));
  // In the gap, and before the card: the next clip's start, said so.
  EXPECT_EQ(timeline.At(T("2024_05_10_08_07_00")), (TimeTarget{{1, 0}, true}));
  EXPECT_EQ(timeline.At(T("2024_05_10_07_00_00")), (TimeTarget{{0, 0}, true}));
  EXPECT_FALSE(timeline.At(T("2024_05_10_08_16_00")));
  // Every frame comes back as itself, across clips.
  for (const CardPosition p :
       {CardPosition{0, 1}, CardPosition{0, 8999}, CardPosition{1, 4321}, CardPosition{2, 1799}}) {
    EXPECT_EQ(timeline.At(timeline.TimeOf(p)), (TimeTarget{p, false}));
  }
}

TEST(CardTimeline, OverlappingClipsGiveTheTimeToTheLaterClip) {
  const CardTimeline timeline(
      {{At("2024_05_10_08_00_00"), 9000, 30}, {At("2024_05_10_08_04_00"), 9000, 30}});
  EXPECT_EQ(timeline.At(T("2024_05_10_08_04_30")), (TimeTarget{{1, 900}, false}));
  EXPECT_TRUE(timeline.Gaps().empty());
}

TEST(CardTimeline, ACardOverMidnightHasTwoDaysAndMarksInPlace) {
  const CardTimeline timeline(
      {{At("2024_05_10_23_58_00"), 3600, 30}, {At("2024_05_11_00_30_00"), 3600, 30}});
  const std::vector<local_days> days = timeline.Days();
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[1] - days[0], std::chrono::days(1));
  const std::vector<std::vector<int64_t>> events{{300}, {0, 60}};
  EXPECT_EQ(MarkTimes(timeline, events),
            (std::vector<CardTime>{T("2024_05_10_23_58_10"), T("2024_05_11_00_30_00"),
                                   T("2024_05_11_00_30_02")}));
}

TEST(InOutPoints, SpanAcrossClipsAndPointsThatCrossDropTheOther) {
  InOutPoints points;
  const std::vector<int64_t> frames{100, 50, 80};
  EXPECT_FALSE(points.Pieces(frames));
  points.SetIn({0, 90});
  points.SetOut({2, 9});
  EXPECT_EQ(*points.Pieces(frames), (std::vector<ClipPiece>{{0, 90, 99}, {1, 0, 49}, {2, 0, 9}}));
  points.SetIn({2, 20});  // past the out point
  EXPECT_FALSE(points.out());
  points.SetOut({2, 30});
  EXPECT_EQ(*points.Pieces(frames), (std::vector<ClipPiece>{{2, 20, 30}}));
  points.SetOut({1, 0});  // before the in point
  EXPECT_FALSE(points.in());
}

TEST(TimelineView, ZoomsFromTheWholeDayDownToAMinuteAroundTheCursor) {
  TimelineView view;
  view.SetSpan({T("2024_05_10_00_00_00"), T("2024_05_11_00_00_00")});
  view.SetWidth(1440);  // a minute a pixel
  EXPECT_EQ(view.TimeAtX(480), T("2024_05_10_08_00_00"));
  EXPECT_DOUBLE_EQ(view.XOf(T("2024_05_10_12_00_00")), 720);

  for (int i = 0; i < 40; ++i) view.Zoom(0.5, 480);
  EXPECT_EQ(view.visible().to - view.visible().from, TimelineView::kNarrowest);
  // The time under the cursor stays under it.
  EXPECT_NEAR(view.XOf(T("2024_05_10_08_00_00")), 480, 1);

  for (int i = 0; i < 40; ++i) view.Zoom(2, 100);
  EXPECT_EQ(view.visible(), view.whole());
}

TEST(TimelineView, DraggingPansInsideTheCard) {
  TimelineView view;
  view.SetSpan({T("2024_05_10_00_00_00"), T("2024_05_11_00_00_00")});
  view.SetWidth(600);
  view.Zoom(1.0 / 24, 0);  // the first hour
  view.DragBy(-300);       // half the strip to the left: half an hour later
  EXPECT_EQ(view.visible().from, T("2024_05_10_00_30_00"));
  view.DragBy(10000);  // far to the right: stops at the card's start
  EXPECT_EQ(view.visible().from, T("2024_05_10_00_00_00"));
  view.DragBy(-1e9);
  EXPECT_EQ(view.visible().to, T("2024_05_11_00_00_00"));
}

}  // namespace
}  // namespace halvo
