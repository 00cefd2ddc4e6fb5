// Clips in the order they were recorded: the record time of a clip's name, natural name order
// for the others.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clip/recorded_order.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

struct NameCase {
  const char* name;
  const char* path;
  std::optional<std::string> start;  // ISO form; nothing when the path carries no time
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PathTime : public ::testing::TestWithParam<NameCase> {};

TEST_P(PathTime, ReadsTheRecordTimeOrNothing) {
  // The time is read from the whole path, folders included.
  const std::optional<RecordClock> start = RecordTimeOfPath(GetParam().path);
  ASSERT_EQ(start.has_value(), GetParam().start.has_value());
  if (start) {
    EXPECT_EQ(IsoRecordText(*start), *GetParam().start);
  }
}

// Accepted: date and time in the file name with underscores, dashes or compact digits, with a
// prefix or suffix, or the date in the parent folder and the time in the file. Rejected: a time
// with no date folder, a counter, fourteen digits run together, mixed date separators, and
// impossible dates or hours.
const NameCase kNameCases[] = {
    {"Underscores", "/card/2024_05_10_08_15_30.avi", "2024-05-10T08:15:30"},
    {"Compact", "/card/20240510_081530.avi", "2024-05-10T08:15:30"},
    {"Dashes", "/card/2024-05-10_08-15-30.avi", "2024-05-10T08:15:30"},
    {"Prefix", "/card/CAM_2024_05_10_08_15_30.avi", "2024-05-10T08:15:30"},
    {"PrefixWithDigits", "/card/CAM2_20240510_081530.AVI", "2024-05-10T08:15:30"},
    {"RecorderFileName", "/card/2012.06.22.1530.avi", "2012-06-22T15:30:00"},
    {"SuffixAfterTime", "/card/2024-05-10_08-15-30_001.avi", "2024-05-10T08:15:30"},
    {"TimeInDateFolder", "/card/2024-05-10/08_15_30.avi", "2024-05-10T08:15:30"},
    {"CompactTimeInCompactFolder", "/card/20240510/CAM_081530.avi", "2024-05-10T08:15:30"},
    {"TimeInPrefixedFolder", "/card/DAY_2024_05_10/08-15-30.avi", "2024-05-10T08:15:30"},
    {"TimeOutsideDateFolder", "/card/clips/08_15_30.avi", std::nullopt},
    {"CounterInDateFolder", "/card/2024-05-10/clip0815.avi", std::nullopt},
    {"DateRunIntoTime", "/card/20240510081530.avi", std::nullopt},
    {"MixedDateSeparators", "/card/2024-05_10_08_15_30.avi", std::nullopt},
    {"NoCalendarDate", "/card/2023_02_29_08_15_30.avi", std::nullopt},
    {"Hour24", "/card/2024_05_10_24_00_00.avi", std::nullopt},
    {"DateOnly", "/card/2024_05_10.avi", std::nullopt},
    {"PlainName", "/card/clip9.avi", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Names, PathTime, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NaturalOrder, NumbersByValueLettersWithoutCase) {
  // Digit runs compare by value, so 9 comes before 10.
  EXPECT_TRUE(NaturalLess("clip9.avi", "clip10.avi"));
  EXPECT_FALSE(NaturalLess("clip10.avi", "clip9.avi"));
  // Letters compare without case, so the numbers decide: 2 before 10.
  EXPECT_TRUE(NaturalLess("Clip2.avi", "clip10.avi"));
  // Folders compare before names, so a/ comes first even though 2 > 1.
  EXPECT_TRUE(NaturalLess("a/clip2.avi", "b/clip1.avi"));
  // Equal by value and case: still a strict order.
  EXPECT_NE(NaturalLess("clip09.avi", "clip9.avi"), NaturalLess("clip9.avi", "clip09.avi"));
  // Irreflexive: a path is never less than itself.
  EXPECT_FALSE(NaturalLess("clip9.avi", "clip9.avi"));
}

TEST(RecordedOrder, TimedClipsByTimeThenTheOthersByNaturalName) {
  // A bare name with no folder or extension still parses.
  const RecordClock eight = *RecordTimeOfPath("2024_05_10_08_00_00");
  std::vector<RecordedClip> clips{
      {"/c/clip10.avi", std::nullopt},
      {"/c/b.avi", eight + std::chrono::minutes(5)},
      {"/c/clip9.avi", std::nullopt},
      {"/c/z.avi", eight},
      {"/c/a.avi", eight + std::chrono::minutes(5)},
  };
  // Timed clips lead by time: z at eight, then a and b, tied at 8:05 and ordered by natural name.
  // The untimed clips follow, clip9 before clip10.
  SortInRecordedOrder(clips);
  std::vector<std::string> paths;
  for (const RecordedClip& clip : clips) paths.push_back(clip.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/c/z.avi", "/c/a.avi", "/c/b.avi", "/c/clip9.avi",
                                             "/c/clip10.avi"}));
}

TEST(RecordedOrder, TheRecordersRecordNameComesBeforeTheFileName) {
  TempFolder folder;
  // The record name says nine o'clock, the file name eight: the recorder's name wins.
  std::string head(64, '\0');
  // The recorder's name sits 16 bytes into the file head; the rest of the head is zeros.
  head.replace(16, 24, "REC\\2024_05_10_09_00_00");
  const std::string named = folder / "CAM_2024_05_10_08_00_00.avi";
  WriteBytes(named, std::vector<uint8_t>(head.begin(), head.end()));
  const std::string plain = folder / "CAM_2024_05_10_08_30_00.avi";
  // All-zero heads carry no record name, so these two clips fall back to their file names.
  WriteBytes(plain, std::vector<uint8_t>(64, 0));
  const std::string untimed = folder / "clip1.avi";
  WriteBytes(untimed, std::vector<uint8_t>(64, 0));

  // The untimed clip is given first so that sorting shows. plain at 08:30 now leads, named moves
  // to 09:00 from its head, and the untimed clip comes last.
  const std::vector<RecordedClip> clips = InRecordedOrder({untimed, named, plain});
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0].path, plain);
  EXPECT_EQ(clips[1].path, named);
  // The start reported is the head's 09:00, not the file name's 08:00.
  EXPECT_EQ(IsoRecordText(*clips[1].start), "2024-05-10T09:00:00");
  EXPECT_EQ(clips[2].path, untimed);
  EXPECT_FALSE(clips[2].start);
}

}  // namespace
}  // namespace halvo
