// The time of day a clip was recorded, from its record date text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clip/record_time.h"

namespace halvo {
namespace {

// One text and the start it must give; name only labels the test.
struct StartCase {
  const char* name;
  std::u16string text;
  std::optional<std::string> start;  // ISO form, nothing when the text carries no time
};

// Prints the case by its name so failing parameters read plainly.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class RecordStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(RecordStart, ReadsTheTimeOrNothing) {
  const std::optional<RecordClock> start = RecordStartTime(GetParam().text);
  ASSERT_EQ(start.has_value(), GetParam().start.has_value());
  if (start) {
    EXPECT_EQ(IsoRecordText(*start), *GetParam().start);
  }
}

// These texts parse: the dotted recorder form with or without seconds, trailing NULs ignored, or a
// file name with HHMM or HHMMSS after the date. These give nothing: off-calendar dates,
// out-of-range fields, a one-digit hour, other names, cut text and a character that is not an
// ASCII digit.
const StartCase kStartCases[] = {
    {"Recorder", u"2012.06.22.15.30.45", "2012-06-22T15:30:45"},
    {"RecorderNulPadded", std::u16string(u"2024.05.10.08.00.00") + std::u16string(9, u'\0'),
     "2024-05-10T08:00:00"},
    {"RecorderNoSeconds", u"2024.05.10.08.05", "2024-05-10T08:05:00"},
    {"FileNameHourMinute", u"2012.06.22.1530.avi", "2012-06-22T15:30:00"},
    {"FileNameWithSeconds", u"2012.06.22.153059.avi", "2012-06-22T15:30:59"},
    {"FileNameBare", u"2012.06.22.0000", "2012-06-22T00:00:00"},
    {"LeapDay", u"2024.02.29.23.59.59", "2024-02-29T23:59:59"},
    {"DateOnly", u"2012.06.22.avi", std::nullopt},
    {"NoLeapDay", u"2023.02.29.10.00.00", std::nullopt},
    {"Month13", u"2012.13.01.10.00.00", std::nullopt},
    {"Hour24", u"2012.06.22.24.00.00", std::nullopt},
    {"Minute60", u"2012.06.22.1260.avi", std::nullopt},
    {"Second60", u"2012.06.22.12.00.60", std::nullopt},
    {"ShortHour", u"2012.06.22.9.30.00", std::nullopt},
    {"OtherName", u"clip0001.avi", std::nullopt},
    {"CutShort", u"2012.06.2", std::nullopt},
    {"Empty", u"", std::nullopt},
    {"WideBytes", u"2012.06.22.\uFF9015.30", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, RecordStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Positions count ten million units per second, as 20'000'000 moving 23:59:58 to 00:00:00 shows. A
// part second is dropped, so 9'999'999 stays at :58. 2024 is a leap year, so the next day is March
// 1.
TEST(RecordedAt, PositionsCountWholeSecondsOnAcrossMidnightAndMonthEnds) {
  const RecordClock start = *RecordStartTime(u"2024.02.29.23.59.58");
  EXPECT_EQ(IsoRecordText(RecordedAt(start, 0)), "2024-02-29T23:59:58");
  EXPECT_EQ(IsoRecordText(RecordedAt(start, 9'999'999)), "2024-02-29T23:59:58");
  EXPECT_EQ(IsoRecordText(RecordedAt(start, 20'000'000)), "2024-03-01T00:00:00");
  EXPECT_EQ(IsoRecordText(RecordedAt(start, int64_t{5} * 3600 * 10'000'000)),
            "2024-03-01T04:59:58");
  // Frame 239 at 30 fps is 7.97 s in: still the 7th second.
  const RecordClock eight = *RecordStartTime(u"2024.05.10.08.00.00");
  EXPECT_EQ(IsoRecordText(RecordedAtFrame(eight, 239, 30.0)), "2024-05-10T08:00:07");
  // Exactly 240 / 30 = 8 s moves on to the next second.
  EXPECT_EQ(IsoRecordText(RecordedAtFrame(eight, 240, 30.0)), "2024-05-10T08:00:08");
}

// The same instant in clock, ISO and EXIF form; EXIF puts colons in the date and a space before
// the time.
TEST(RecordedAt, FormsOfTheTime) {
  const RecordClock time = *RecordStartTime(u"2024.05.10.08.00.07");
  EXPECT_EQ(TimeOfDayText(time), "08:00:07");
  EXPECT_EQ(IsoRecordText(time), "2024-05-10T08:00:07");
  EXPECT_EQ(ExifDateTimeText(time), "2024:05:10 08:00:07");
}

}  // namespace
}  // namespace halvo
