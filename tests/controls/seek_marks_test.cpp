#include "controls/seek_marks.h"

#include <QStyle>

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(SeekScaleMarksTest, FramesTruncateToTheScaleOnceEachInsideTheClip) {
  const std::vector<int64_t> frames{-1, 0, 30, 60, 89, 90, 1000};
  EXPECT_EQ(SeekScaleMarks(frames, 90, 10000), (std::vector<int32_t>{0, 3333, 6666, 9888}));
  // Two frames on one scale step give one mark.
  const std::vector<int64_t> close{100000, 100001, 100099, 100100};
  EXPECT_EQ(SeekScaleMarks(close, 1000000, 10000), (std::vector<int32_t>{1000, 1001}));
  EXPECT_TRUE(SeekScaleMarks(frames, 0, 10000).empty());
  // A clip as long as any file can hold: no overflow.
  const std::vector<int64_t> last{(int64_t{1} << 40) - 1};
  EXPECT_EQ(SeekScaleMarks(last, int64_t{1} << 40, 10000), (std::vector<int32_t>{9999}));
}

TEST(MarkColumnsTest, ColumnsRoundAsTheSliderPlacesItsThumb) {
  struct Case {
    int32_t maximum;
    int span;
  };
  // A range wider than the bar, one narrower, one that does not divide it.
  for (const Case c : {Case{10000, 520}, Case{100, 520}, Case{7, 33}}) {
    std::vector<int32_t> values;
    for (int32_t v = 0; v <= c.maximum; v += std::max(1, c.maximum / 97)) values.push_back(v);
    const std::vector<int> columns = MarkColumns(values, c.maximum, 5, c.span);
    std::vector<int> expected;
    for (const int32_t v : values) {
      const int column = 5 + QStyle::sliderPositionFromValue(0, c.maximum, v, c.span);
      if (expected.empty() || expected.back() != column) expected.push_back(column);
    }
    EXPECT_EQ(columns, expected) << c.maximum << " over " << c.span;
  }
}

TEST(MarkColumnsTest, ValuesOutsideTheRangeAndEmptyBarsGiveNoColumn) {
  const std::vector<int32_t> values{-1, 0, 10000, 10001};
  EXPECT_EQ(MarkColumns(values, 10000, 5, 500), (std::vector<int>{5, 505}));
  EXPECT_TRUE(MarkColumns(values, 0, 5, 500).empty());
  EXPECT_TRUE(MarkColumns(values, 10000, 5, 0).empty());
}

}  // namespace
}  // namespace halvo
