// Runs the built halvo-settings the way a script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "recorder_config/settings_record.h"
#include "support/special_files.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace halvo {
namespace {

// Each test runs the built tool as a separate process through RunTool and judges it only by its
// exit status, its output streams and the files it leaves.
class SettingsToolTest : public ::testing::Test {
 protected:
  // Joins the tool's path and the arguments into one shell string, so a caller must quote any
  // value the shell would split or interpret, as the invalid-value test does.
  static ToolRun Tool(const std::string& arguments) {
    return RunTool(ToolPath("settings/halvo-settings") + " " + arguments);
  }

  // A fresh temporary folder for each test, so each test's settings.ini starts out absent.
  TempFolder folder;
};

TEST_F(SettingsToolTest, WriteWithDefaultsIsTheDialogsRecordAtTheGivenTime) {
  const std::string out = folder / "settings.ini";
  // Fills the target with 1000 bytes first, so the byte comparison below also proves that the tool
  // replaces the whole file rather than writing over its start.
  WriteBytes(out, std::vector<uint8_t>(1000, 1));
  const ToolRun run = Tool("write --out " + out + " --time 2010-03-17T14:05:09");
  ASSERT_EQ(run.status, 0) << run.err;
  // Pins the clock to the instant given with --time, so the expected record is encoded at the same
  // time as the tool's.
  const LocalTimeSource clock = [] {
    return std::optional<LocalTime>(LocalTime{2010, 3, 17, 14, 5, 9, 3});
  };
  // With no field options the tool must produce the record of a default CameraSettings; the
  // dereference assumes that encoding succeeds.
  const SettingsRecord expected = *EncodeSettings(CameraSettings{}, clock);
  EXPECT_EQ(ReadBytes(out), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST_F(SettingsToolTest, DumpGivesBackTheWrittenFields) {
  // Only the keys listed in each case are checked; fields.at throws on a key the dump lacks, and
  // gtest reports that as a failure of this test.
  struct Case {
    std::string options;
    nlohmann::json fields;
  };
  // The second case omits --record-mode and expects mjpeg, and it shows --mute-recording
  // overriding --mic-volume 9 (micVolume 0). The first shows a lower-case id code being
  // upper-cased. In both, the fields of the frame-rate mode not chosen dump as null.
  const Case cases[] = {
      {"--record-mode mpeg4 --record-resolution 320x240 --frames-per-second 30 --clip 30:05 "
       "--mic-volume 3 --looping --timestamp --banding-filter 50 --lcd-light less "
       "--schedule-record --schedule-start 6:15 --schedule-stop 22:45 --rotate-record "
       "--parking-record --backlight-off --id-code ab12 --window-film no --tv-out pal "
       "--motion-detection --time 2024-02-29T23:59:58",
       {{"recordMode", "mpeg4"},
        {"recordResolution", "320x240"},
        {"frameRateMode", "fps"},
        {"framesPerSecond", 30},
        {"clipMinutes", 30},
        {"clipSeconds", 5},
        {"frameIntervalMinutes", nullptr},
        {"micVolume", 3},
        {"looping", true},
        {"timestamp", true},
        {"bandingFilter", "50"},
        {"lcdLight", "less"},
        {"scheduleRecord", true},
        {"scheduleStartHour", 6},
        {"scheduleStartMinute", 15},
        {"scheduleStopHour", 22},
        {"scheduleStopMinute", 45},
        {"rotateRecord", true},
        {"parkingRecord", true},
        {"backlightOff", true},
        {"idCode", "AB12"},
        {"windowFilm", "no"},
        {"tvOutSystem", "pal"},
        {"motionDetection", true},
        {"estimateDays", nullptr},
        {"clock",
         {{"year", 2024},
          {"month", 2},
          {"day", 29},
          {"hour", 23},
          {"minute", 59},
          {"second", 58},
          {"weekday", 5}}}}},
      {"--frame-rate-mode tpf --record-resolution 1280x960 --frame-interval 10:00 "
       "--estimate 17:18:40 --mute-recording --mic-volume 9 --banding-filter auto "
       "--lcd-light mid",
       {{"recordMode", "mjpeg"},
        {"recordResolution", "1280x960"},
        {"frameRateMode", "tpf"},
        {"frameIntervalMinutes", 10},
        {"frameIntervalSeconds", 0},
        {"framesPerSecond", nullptr},
        {"clipMinutes", nullptr},
        {"estimateDays", 17},
        {"estimateHours", 18},
        {"estimateMinutes", 40},
        {"micVolume", 0},
        {"bandingFilter", "auto"},
        {"lcdLight", "mid"},
        {"scheduleRecord", false},
        {"scheduleStart", nullptr},
        {"scheduleStartHour", nullptr},
        {"idCode", ""}}},
  };
  for (const Case& c : cases) {
    // Both cases write to the same path, so the second write replaces the first; the size check
    // shows that every write produces a whole record.
    const std::string out = folder / "settings.ini";
    const ToolRun write = Tool("write --out " + out + " " + c.options);
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(std::filesystem::file_size(out), kSettingsRecordSize);
    const ToolRun dump = Tool("dump " + out);
    ASSERT_EQ(dump.status, 0) << dump.err;
    // parse throws on output that is not JSON, which fails the test.
    const auto fields = nlohmann::json::parse(dump.out);
    for (const auto& [key, value] : c.fields.items()) {
      EXPECT_EQ(fields.at(key), value) << key << " after " << c.options;
    }
  }
}

TEST_F(SettingsToolTest, InvalidValuesNameTheOptionAndWriteNothing) {
  // Each value is rejected with no other option present, so the option named in stderr can only be
  // the one under test.
  const char* const cases[][2] = {
      {"--record-mode", "h264"},
      {"--record-resolution", "800x600"},
      {"--frame-rate-mode", "slow"},
      {"--frames-per-second", "31"},
      {"--frames-per-second", "x"},
      {"--frame-interval", "10:01"},
      {"--frame-interval", "0:00"},
      {"--frame-interval", "1"},
      {"--clip", "0:00"},
      {"--clip", "5:60"},
      {"--mic-volume", "11"},
      {"--banding-filter", "55"},
      {"--lcd-light", "max"},
      {"--schedule-start", "24:00"},
      {"--schedule-stop", "7:60"},
      {"--id-code", "TOOLONGID"},
      {"--id-code", "\xC3\xA9T\xC3\xA9"},
      {"--window-film", "maybe"},
      {"--tv-out", "secam"},
      {"--estimate", "1:24:0"},
      {"--estimate", "-1:0:0"},
      {"--clip", "-1:30"},
      {"--clip", "+1:30"},
      {"--schedule-start", "-3:-4"},
      {"--frame-interval", "-5:0"},
      {"--frames-per-second", "-5"},
      {"--mic-volume", "-1"},
      {"--time", "2010-02-30T10:00:00"},
      {"--time", "yesterday"},
  };
  // A rejected write never creates the file, so each case's existence check cannot be masked by an
  // earlier case.
  const std::string out = folder / "settings.ini";
  for (const auto& [option, value] : cases) {
    // Single quotes keep each value a single shell argument, including values that start with a
    // minus or a plus sign.
    const ToolRun run = Tool("write --out " + out + " " + option + " '" + value + "'");
    // Exit status 2 marks a bad value, kept apart from status 1, which the tests below use for
    // files that cannot be written or read.
    EXPECT_EQ(run.status, 2) << option << " " << value;
    EXPECT_NE(run.err.find(option), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out)) << option << " " << value;
  }
}

TEST_F(SettingsToolTest, CombinationsTheDialogNeverMakesNeedForce) {
  // Each combination passes every per-option check but breaks a rule between fields; rule is the
  // exact text the refusal must quote.
  const struct {
    const char* options;
    const char* rule;
  } cases[] = {
      {"--record-mode mpeg4 --frame-rate-mode tpf", "time per frame exists only for Motion JPEG"},
      {"--clip 40:01", "the longest Motion JPEG clip at 640x480 is 40:00"},
      {"--record-mode mpeg4 --record-resolution 1280x960", "MPEG4 does not record at 1280x960"},
  };
  const std::string out = folder / "settings.ini";
  for (const auto& c : cases) {
    const ToolRun refused = Tool("write --out " + out + " " + c.options);
    // A refusal shares exit status 2 with invalid values and, like them, writes nothing.
    EXPECT_EQ(refused.status, 2) << c.options;
    EXPECT_EQ(refused.err, "halvo-settings: refusing to write " + out + ": " + c.rule +
                               " (--force writes it anyway)\n");
    EXPECT_FALSE(std::filesystem::exists(out));
    // With --force the same options give exit 0 and a full-size record.
    const ToolRun forced = Tool("write --force --out " + out + " " + c.options);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(std::filesystem::file_size(out), kSettingsRecordSize);
    // Removed so that the next case's refusal starts without a file.
    std::filesystem::remove(out);
  }
}

TEST_F(SettingsToolTest, LongEstimatesSaturateAtTheLargestHourCount) {
  const std::string out = folder / "settings.ini";
  // 3000 days is more than the record can hold, yet the write still succeeds and the value
  // saturates instead of failing.
  ASSERT_EQ(Tool("write --out " + out + " --frame-rate-mode tpf --estimate 3000:5:0").status, 0);
  const auto fields = nlohmann::json::parse(Tool("dump " + out).out);
  // 2730 days and 15 hours is 2730 × 24 + 15 = 65535 hours, the largest hour count the record's
  // estimate keeps.
  EXPECT_EQ(fields.at("estimateDays"), 2730);
  EXPECT_EQ(fields.at("estimateHours"), 15);
}

TEST_F(SettingsToolTest, WriteReplacesOnlyARegularFile) {
  // For each kind of special file the tool must refuse before touching it; only a device node is
  // allowed to be impossible to create here, and that kind is then skipped.
  for (const SpecialFile kind : kSpecialFiles) {
    const SpecialTarget target(kind);
    if (!target.made()) {
      EXPECT_EQ(kind, SpecialFile::Device) << "cannot make a " << Name(kind);
      continue;
    }
    const ToolRun run = Tool("write --out " + target.path());
    // Exit status 1 rather than 2, because the options are valid and only the destination is not.
    EXPECT_EQ(run.status, 1) << Name(kind);
    EXPECT_EQ(run.err, "halvo-settings: " + target.path() +
                           " is not a regular file; it was left as it is and nothing was "
                           "written.\n");
    EXPECT_TRUE(target.Untouched()) << Name(kind);
  }
  // A missing parent folder is not created; the message ends with the system's error text.
  const ToolRun noFolder = Tool("write --out " + folder / "missing/settings.ini");
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err, "halvo-settings: can not create " + folder / "missing/settings.ini" +
                              ": No such file or directory\n");
}

// A FIFO without a writer would block a plain open forever; `timeout` turns a hang into 124.
TEST_F(SettingsToolTest, DumpNamesTheFileAndWhyItCanNotBeRead) {
  const std::string fifo = folder / "fifo";
  ASSERT_TRUE(MakeSpecialFile(SpecialFile::Fifo, fifo, ""));
  const std::string subfolder = folder / "card";
  std::filesystem::create_directory(subfolder);
  // The reason is the tool's own wording for the FIFO and the system's error text for the
  // directory and the missing file.
  const std::string cases[][2] = {
      {fifo, "not a regular file"},
      {subfolder, "Is a directory"},
      {folder / "missing.ini", "No such file or directory"},
  };
  for (const auto& [path, reason] : cases) {
    const ToolRun run =
        RunTool("timeout 20 " + ToolPath("settings/halvo-settings") + " dump " + path);
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_EQ(run.err, "halvo-settings: can not read " + path + ": " + reason + "\n");
  }
}

TEST_F(SettingsToolTest, UsageErrorsExitWithTwo) {
  // The empty argument string, an unknown command, write or dump without its path, an unknown
  // option and a negative size all count as usage errors.
  for (const char* arguments :
       {"", "bogus", "write", "dump", "write --out x --no-such-option", "estimate --free-mib -5"}) {
    const ToolRun run = Tool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_FALSE(run.err.empty()) << arguments;
  }
  // Help exits with 0, unlike the usage errors above.
  EXPECT_EQ(Tool("--help").status, 0);
}

TEST_F(SettingsToolTest, DumpRefusesWhatIsNotARecord) {
  const std::string out = folder / "settings.ini";
  ASSERT_EQ(Tool("write --out " + out).status, 0);
  // Builds three near-records from a valid one: first byte changed, one byte short, one byte
  // extra. bytes is re-read from out each time because the previous change altered it.
  std::vector<uint8_t> bytes = ReadBytes(out);
  const std::string wrongMagic = folder / "magic.ini";
  bytes[0] = 'X';
  WriteBytes(wrongMagic, bytes);
  const std::string shorter = folder / "short.ini";
  bytes = ReadBytes(out);
  bytes.pop_back();
  WriteBytes(shorter, bytes);
  const std::string longer = folder / "long.ini";
  bytes = ReadBytes(out);
  bytes.push_back(0);
  WriteBytes(longer, bytes);
  for (const std::string& path : {wrongMagic, shorter, longer}) {
    const ToolRun run = Tool("dump " + path);
    EXPECT_EQ(run.status, 2) << path;
    // Exit 2 with the reason on stderr, and stdout stays empty, so no partial JSON is printed.
    EXPECT_NE(run.err.find("is not a settings record"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST_F(SettingsToolTest, EstimateExamples) {
  // Output is days / hours / minutes with two digits each; the second case gives the same 17 / 18
  // / 40 that the dump test wrote with --estimate.
  const char* const cases[][2] = {
      {"--free-mib 1000 --record-resolution 640x480 --frame-interval 0:30", "09 / 21 / 02\n"},
      {"--free-mib 300 --record-resolution 1280x960 --frame-interval 10:00", "17 / 18 / 40\n"},
      {"--free-mib 300 --record-resolution 640x480 --frame-interval 0:01", "00 / 02 / 22\n"},
  };
  for (const auto& [options, text] : cases) {
    const ToolRun run = Tool(std::string("estimate ") + options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, text) << options;
  }
  // 11:00 is above the largest frame interval of 10:00, so it is rejected with usage status 2.
  EXPECT_EQ(Tool("estimate --free-mib 300 --frame-interval 11:00").status, 2);
  // Negative parts fail the M:S parse itself, with an exact message and nothing on stdout.
  const ToolRun negative = Tool("estimate --free-mib 300 --frame-interval -5:0");
  EXPECT_EQ(negative.status, 2);
  EXPECT_EQ(negative.err,
            "halvo-settings: invalid value '-5:0' for --frame-interval: expected M:S\n");
  EXPECT_TRUE(negative.out.empty());
}

TEST_F(SettingsToolTest, FormatPlanBoundaries) {
  struct Case {
    int megabytes;
    const char* plan;  // file system and cluster lines
    const char* mkfs;
  };
  // Boundaries in MiB: 800 to 1000 give 16 sectors of 512 bytes (8192-byte clusters), 1001 to 2000
  // give 32 sectors (16384), and above 2000 give 64 sectors (32768). 799 leaves both choices to
  // mkfs.fat, and 0 gets the same plan as the largest cards.
  const Case cases[] = {
      {0, "file system: FAT32\ncluster size: 32768 bytes\n", "mkfs.fat -F 32 -S 512 -s 64"},
      {799, "file system: mkfs.fat default\ncluster size: mkfs.fat default\n", "mkfs.fat"},
      {800, "file system: FAT32\ncluster size: 8192 bytes\n", "mkfs.fat -F 32 -S 512 -s 16"},
      {1000, "file system: FAT32\ncluster size: 8192 bytes\n", "mkfs.fat -F 32 -S 512 -s 16"},
      {1001, "file system: FAT32\ncluster size: 16384 bytes\n", "mkfs.fat -F 32 -S 512 -s 32"},
      {2000, "file system: FAT32\ncluster size: 16384 bytes\n", "mkfs.fat -F 32 -S 512 -s 32"},
      {2001, "file system: FAT32\ncluster size: 32768 bytes\n", "mkfs.fat -F 32 -S 512 -s 64"},
  };
  for (const Case& c : cases) {
    const std::string size = "format-plan --size-mib " + std::to_string(c.megabytes);
    // A quick format prints the placeholder DEVICE; with --device the plan becomes a full format
    // and adds -c before the device path.
    EXPECT_EQ(Tool(size + " --quick").out,
              std::string(c.plan) + "format: quick\n" + c.mkfs + " DEVICE\n");
    EXPECT_EQ(Tool(size + " --device /dev/sdb1").out,
              std::string(c.plan) + "format: full\n" + c.mkfs + " -c /dev/sdb1\n");
  }
  // A negative size is a usage error.
  EXPECT_EQ(Tool("format-plan --size-mib -5").status, 2);
}

}  // namespace
}  // namespace halvo
