// A card read as one day: its clips in recorded order, their lengths and indexes, and a motion
// search across them.
#include "timeline/card_scan.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "clip/motion_events.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

using namespace std::chrono;

TEST(CardScan, ReadsTheCardInRecordedOrderAndSearchesIntoTheNextClip) {
  MadeClips clips;
  // Name order clip2, clip9, clip10; recorded order clip10, clip9, then clip2 without a time.
  const std::string nine = clips.Make(
      "clip9.avi", {"--frames", "90", "--motion", "30:59", "--record-name", "2024_05_10_08_05_00"});
  const std::string ten =
      clips.Make("clip10.avi", {"--frames", "90", "--record-name", "2024_05_10_08_00_00"});
  const std::string two = clips.Make("clip2.avi", {"--frames", "90", "--no-record-name"});
  ASSERT_FALSE(nine.empty() || ten.empty() || two.empty());

  std::mutex mutex;
  std::condition_variable changed;
  std::optional<CardLayout> layout;
  std::vector<CardClipIndex> indexes;
  {
    CardScan scan(
        {two, nine, ten},
        [&](CardLayout l) {
          std::lock_guard lock(mutex);
          layout = std::move(l);
          changed.notify_all();
        },
        [&](CardClipIndex i) {
          std::lock_guard lock(mutex);
          indexes.push_back(std::move(i));
          changed.notify_all();
        });
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, seconds(20), [&] { return indexes.size() == 3; }));
  }

  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->clips.size(), 3u);
  EXPECT_EQ(layout->clips[0].path, ten);
  EXPECT_EQ(layout->clips[1].path, nine);
  EXPECT_EQ(layout->clips[2].path, two);
  const CardTimeline timeline(layout->timing);
  EXPECT_EQ(timeline.Clip(0).to - timeline.Clip(0).from, seconds(3));
  EXPECT_EQ(CardTimeText(timeline.Clip(2).from, false), "08:05:03");  // follows clip9

  std::vector<ClipMotionIndex> motion;
  std::vector<std::vector<int64_t>> events;
  for (const CardClipIndex& scanned : indexes) {
    EXPECT_EQ(scanned.clip, motion.size());
    EXPECT_EQ(scanned.frameIndex->size(), 90);
    motion.push_back(MotionIndexOf(scanned, layout->timing[scanned.clip]));
    events.push_back(MotionEvents(*scanned.frameIndex, false, 90, u"5"));
  }
  // From the start of the still clip, the search stops at the motion in the next one.
  EXPECT_EQ(SearchCardMotion(motion, {0, 0}, true, u"5"), (CardSearchOutcome{{1, 30}, false}));
  const std::vector<CardTime> marks = MarkTimes(timeline, events);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(CardTimeText(marks[0], false), "08:05:01");
}

}  // namespace
}  // namespace halvo
