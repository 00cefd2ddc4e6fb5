// Motion search that goes on into the next and previous clips in recorded order.
#include "timeline/card_motion_search.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

// 100 frames of a still scene (1000 bytes a frame) with motion (5000 bytes) in first..last.
FrameIndex ClipWithMotion(int first, int last) {
  std::vector<int32_t> sizes(100, 1000);
  for (int f = first; f <= last; ++f) sizes[static_cast<size_t>(f)] = 5000;
  return FrameIndex(std::move(sizes));
}

class CardMotionSearch : public ::testing::Test {
 protected:
  FrameIndex still = ClipWithMotion(1, 0);
  FrameIndex middle = ClipWithMotion(40, 50);
  FrameIndex early = ClipWithMotion(10, 20);
  // The third clip's scan has not handed its index over yet.
  std::vector<ClipMotionIndex> clips{
      {&still, false, 100}, {&middle, false, 100}, {nullptr, false, 100}, {&early, false, 100}};

  CardSearchOutcome Search(CardPosition from, bool forward) {
    return SearchCardMotion(clips, from, forward, u"5");
  }
};

TEST_F(CardMotionSearch, ForwardGoesOnIntoLaterClipsAndFinishesAtTheCardsEnd) {
  EXPECT_EQ(Search({0, 0}, true), (CardSearchOutcome{{1, 40}, false}));
  EXPECT_EQ(Search({1, 40}, true), (CardSearchOutcome{{1, 51}, false}));
  EXPECT_EQ(Search({1, 51}, true), (CardSearchOutcome{{3, 10}, false}));
  EXPECT_EQ(Search({3, 21}, true), (CardSearchOutcome{{3, 100}, true}));
}

TEST_F(CardMotionSearch, BackwardGoesOnIntoEarlierClipsAndFinishesAtTheCardsStart) {
  EXPECT_EQ(Search({3, 5}, false), (CardSearchOutcome{{1, 50}, false}));
  EXPECT_EQ(Search({1, 30}, false), (CardSearchOutcome{{0, 0}, true}));
}

TEST_F(CardMotionSearch, AnEmptyCardIsFinishedAtOnce) {
  EXPECT_TRUE(SearchCardMotion({}, {0, 0}, true, u"5").finished);
}

}  // namespace
}  // namespace halvo
