// The go-to-time box's reading of what was typed.
#include "timeline/go_to_time.h"

#include <gtest/gtest.h>

#include "clip/recorded_order.h"
#include "language/timeline_texts.h"
#include "timeline/clip_summary.h"

namespace halvo {
namespace {

using Problem = GoToTimeReading::Problem;

// One typed input and the reading it must give. target is compared only when problem is None, so
// the rejected rows leave it default-built.
struct TypedCase {
  const char* name;
  const char* text;
  Problem problem;
  TimeTarget target;
};

// gtest prints a failing parameter through this overload, so a failure names the row rather than
// dumping its fields.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class GoToTime : public ::testing::TestWithParam<TypedCase> {};

TEST_P(GoToTime, FindsTheFrameOrSaysWhy) {
  // 08:00-08:05 on the 10th, 00:10-00:15 on the 11th, at 30 fps.
  const CardTimeline timeline({{RecordTimeOfPath("2024_05_10_08_00_00"), 9000, 30},
                               {RecordTimeOfPath("2024_05_11_00_10_00"), 9000, 30}});
  // Midnight on the 10th, the day that a typed time without a date belongs to. "08:02:00" is then
  // 120 s into clip 0: 120 × 30 = frame 3600.
  const auto tenth =
      std::chrono::floor<std::chrono::days>(*RecordTimeOfPath("2024_05_10_00_00_00"));
  const GoToTimeReading reading = ReadGoToTime(GetParam().text, tenth, timeline);
  EXPECT_EQ(reading.problem, GetParam().problem);
  if (reading.problem == Problem::None) {
    EXPECT_EQ(reading.target, GetParam().target);
  }
}

// 23:00 on the 10th falls in the gap before the 00:10 clip, so it gives clip 1 frame 0, flagged.
// 00:10:01 is one second into clip 1: frame 30.
const TypedCase kTypedCases[] = {
    {"TimeOnTheDay", "08:02:00", Problem::None, {{0, 3600}, false}},
    {"ShortHourNoSeconds", " 8:02 ", Problem::None, {{0, 3600}, false}},
    {"BeforeTheFirstClip", "07:00:00", Problem::None, {{0, 0}, true}},
    {"DateAndTime", "2024-05-11 00:10:01", Problem::None, {{1, 30}, false}},
    {"IsoForm", "2024-05-11T00:10:01", Problem::None, {{1, 30}, false}},
    {"BetweenDays", "2024/05/10 23:00:00", Problem::None, {{1, 0}, true}},
    {"AfterTheEnd", "2024-05-11 01:00:00", Problem::AfterCardEnd, {}},
    {"Hour24", "24:00:00", Problem::NotATime, {}},
    {"OneMinuteDigit", "08:2:00", Problem::NotATime, {}},
    {"Words", "noon", Problem::NotATime, {}},
    {"NoCalendarDate", "2024-02-30 08:00:00", Problem::NotATime, {}},
    {"Empty", "", Problem::NotATime, {}},
};

// Each instance is named after its row, such as Typed/GoToTime.FindsTheFrameOrSaysWhy/IsoForm.
INSTANTIATE_TEST_SUITE_P(Typed, GoToTime, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimelineTexts, EveryLanguageHasEveryTextWithItsPlaceholders) {
  // Covers the values from 0 through Cancel; a text placed after Cancel in the enum would go
  // unchecked.
  for (int t = 0; t <= static_cast<int>(TimelineText::Cancel); ++t) {
    const auto text = static_cast<TimelineText>(t);
    const std::u16string_view english = TimelineTextFor(LanguageId::English, text);
    for (int l = 0; l < kLanguageCount; ++l) {
      const std::u16string_view shown = TimelineTextFor(static_cast<LanguageId>(l), text);
      EXPECT_FALSE(shown.empty()) << t << "/" << l;
      // A translation must hold %1 and %2 exactly when the English text does, or the filled text
      // loses or gains an argument.
      for (const std::u16string_view mark : {u"%1", u"%2"}) {
        EXPECT_EQ(english.find(mark) == english.npos, shown.find(mark) == shown.npos)
            << t << "/" << l;
      }
    }
  }
  EXPECT_EQ(
      FilledTimelineText(LanguageId::English, TimelineText::BetweenClips, u"08:07:00", u"08:10:00"),
      u"Nothing was recorded at 08:07:00: showing the next clip, from 08:10:00.");
}

TEST(ClipSummary, StartLengthAndMotionEventsOnceKnown) {
  const CardClip clip{RecordTimeOfPath("2024_05_10_08_15_30"), 9000, 30};
  // 9000 frames at 30 fps give a length of 5:00. Passing true adds the date, and a motion count
  // adds the count at the end.
  EXPECT_EQ(ClipSummaryText(LanguageId::English, clip, false, std::nullopt), u"08:15:30  5:00");
  EXPECT_EQ(ClipSummaryText(LanguageId::Korean, clip, true, 3),
            u"2024-05-10 08:15:30  5:00  움직임 3건");
  // A clip with no time and no frames shows only its motion count.
  EXPECT_EQ(ClipSummaryText(LanguageId::English, {std::nullopt, 0, 0}, false, 0), u"0 motion");
  // 3723 s = 1 h 2 min 3 s.
  EXPECT_EQ(LengthText(std::chrono::seconds(3723)), "1:02:03");
}

}  // namespace
}  // namespace halvo
