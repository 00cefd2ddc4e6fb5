// halvo-clipinfo on made clips and on a file that cannot be opened.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/json_lines.h"
#include "support/made_clips.h"
#include "support/special_files.h"

namespace halvo {
namespace {

// One run covers three paths in order: a good clip, a missing file and a second good clip. The
// missing path must not stop the run. Each good clip still prints one JSON line, in argument
// order, and the failure shows only on stderr. The exit status becomes 2 because one file failed.
TEST(ClipInfoTool, PrintsOneObjectPerClipAndFailsOnUnopenable) {
  MadeClips clips;
  const std::string mjpeg =
      clips.Make("a.avi", {"--frames", "4", "--width", "64", "--height", "48"});
  // This clip puts its movie list at 1024 and has no record name. The name field therefore falls
  // back to the file name "b.avi", and the one expected message is raised.
  const std::string full = clips.Make("b.avi", {"--frames", "4", "--width", "64", "--height", "48",
                                                "--movi-at", "1024", "--no-record-name"});
  ASSERT_FALSE(mjpeg.empty());
  ASSERT_FALSE(full.empty());

  // "--sizes" adds the per-frame "sizes" array to each object. Without it that key is absent, as
  // the record-name test checks.
  const auto run = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " --sizes " + mjpeg + " " +
                           clips.PathOf("missing.avi") + " " + full);

  EXPECT_EQ(run.status, 2);
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json& a = lines[0];
  EXPECT_EQ(a["file"], mjpeg);
  EXPECT_EQ(a["keyframeIndex"], false);
  EXPECT_EQ(a["frameRateText"], "30");
  // The tool cuts the record text at its first NUL. The scanner itself keeps the NUL padding, as
  // kRecorderDate in the scanner tests shows.
  EXPECT_EQ(a["recordDateText"], "2012.06.22.15.30.45") << "up to the first NUL";
  EXPECT_EQ(a["entries"], 4);
  EXPECT_EQ(a["messages"], nlohmann::json::array());
  ASSERT_EQ(a["sizes"].size(), 4u);
  // Any real frame of a 64x48 clip is above 100 bytes, so this shows that the array holds chunk
  // sizes and not zeros or slot numbers.
  EXPECT_GT(a["sizes"][0].get<int>(), 100);
  EXPECT_EQ(lines[1]["recordDateText"], "b.avi");
  EXPECT_EQ(lines[1]["messages"], nlohmann::json::array({"File Format is not match the latest"}));
  // This counts every key of the object. Adding or dropping an output field breaks this line, not
  // only the fields checked above.
  EXPECT_EQ(a.size(), 17u);

  // Each failure takes one stderr line of the form "Failed !! Error code:1001 <path>: <reason>\n",
  // where the reason is the system's error text for the failed open.
  EXPECT_EQ(run.err, "Failed !! Error code:1001 " + clips.PathOf("missing.avi") +
                         ": No such file or directory\n");
}

// The size array is written without the JSON library: every line must still be exactly what
// the library writes for the same object, on clips of several shapes (an index cut short, a
// single frame cut short and so no frame at all, key-frame records, OpenDML indexes).
TEST(ClipInfoTool, SizesAreWrittenExactlyAsTheJsonWriterWould) {
  MadeClips clips;
  // The five shapes are, in order: 300 frames with motion, a cut index, a single frame cut so far
  // that no frame is left, mpeg4 with key-frame records, and OpenDML indexes. Their order fixes
  // the indexes checked in counts.
  const std::vector<std::string> made = {
      clips.Make("many.avi",
                 {"--frames", "300", "--width", "32", "--height", "32", "--motion", "100:199"}),
      clips.Make("cut.avi",
                 {"--frames", "8", "--width", "32", "--height", "32", "--truncate", "20"}),
      clips.Make("bare.avi",
                 {"--frames", "1", "--width", "32", "--height", "32", "--truncate", "100"}),
      clips.Make("mpeg4.avi", {"--frames", "60", "--width", "32", "--height", "32", "--kind",
                               "mpeg4", "--record-name", "AB"}),
      clips.Make("opendml.avi",
                 {"--frames", "50", "--width", "16", "--height", "16", "--opendml", "20"}),
  };
  std::string files;
  for (const std::string& clip : made) {
    ASSERT_FALSE(clip.empty());
    files += " " + clip;
  }
  const auto run = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " --sizes" + files);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream in(run.out);
  std::vector<size_t> counts;
  for (std::string line; std::getline(in, line);) {
    // An ordered_json keeps the keys in file order. Re-dumping compactly (indent -1, invalid UTF-8
    // replaced) and comparing the text means key order, spacing and escaping must all match byte
    // for byte.
    const auto parsed = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(line, parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // The hand-written array must have exactly as many elements as the "entries" field claims.
    EXPECT_EQ(parsed["sizes"].size(), parsed["entries"].get<size_t>());
    counts.push_back(parsed["sizes"].size());
  }
  ASSERT_EQ(counts.size(), made.size());
  EXPECT_EQ(counts[0], 300u);
  // counts[2] is bare.avi. With its only frame cut away it must print "[]", not drop the key.
  EXPECT_EQ(counts[2], 0u) << "an empty array";
}

// A FIFO without a writer, a folder and a device are not clips: refused at once with the
// reason, never waited on (`timeout` turns a hang into status 124).
TEST(ClipInfoTool, RefusesWhatIsNotARegularFileWithoutBlocking) {
  MadeClips clips;
  const std::string fifo = clips.PathOf("fifo.avi");
  ASSERT_TRUE(MakeSpecialFile(SpecialFile::Fifo, fifo, ""));
  const std::string folder = clips.PathOf("folder.avi");
  ASSERT_TRUE(MakeSpecialFile(SpecialFile::Folder, folder, ""));
  // A plain open of a FIFO with no writer would block. If the tool hangs, `timeout` kills it and
  // the status becomes 124 rather than 2.
  const auto run = RunTool("timeout 20 " + ToolPath("clipinfo/halvo-clipinfo") + " " + fifo + " " +
                           folder + " /dev/zero");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.empty());
  // The folder's reason comes from the failed open ("Is a directory"). The FIFO and the device get
  // the tool's own "not a regular file". All three are reported in argument order, and nothing
  // reaches stdout.
  EXPECT_EQ(run.err, "Failed !! Error code:1001 " + fifo +
                         ": not a regular file\nFailed !! Error code:1001 " + folder +
                         ": Is a directory\nFailed !! Error code:1001 /dev/zero: not a regular "
                         "file\n");
}

TEST(ClipInfoTool, UsageErrorsExitWithTwo) {
  // The three command lines are: no arguments, an unknown option before a file, and an option with
  // no file after it. Each must exit 2 with text on stderr.
  for (const char* arguments : {"", "--no-such-option x.avi", "--sizes"}) {
    const auto run = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " " + arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_FALSE(run.err.empty());
  }
}

// The command line is read by hand: help, and a file name after "--" that looks like an option.
TEST(ClipInfoTool, AnswersHelpAndTakesFilesAfterTheEndOfOptions) {
  // Help is honoured even after another option, exits 0 and prints to stdout.
  const auto help = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " --sizes --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: halvo-clipinfo [OPTIONS] FILE...\n"), std::string::npos);
  EXPECT_NE(help.out.find("\n  --sizes "), std::string::npos);

  MadeClips clips;
  // The clip file is literally named "--sizes", so a parser that took it as the option would print
  // nothing.
  const std::string clip =
      clips.Make("--sizes", {"--frames", "3", "--width", "16", "--height", "16"});
  ASSERT_FALSE(clip.empty());
  // The run changes into the clip folder so the bare name resolves. The first "--sizes" is the
  // option, and the one after "--" must be read as a file.
  const auto run = RunTool("cd " + clips.PathOf("") + " && " + ToolPath("clipinfo/halvo-clipinfo") +
                           " --sizes -- --sizes");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["file"], "--sizes");
  EXPECT_EQ(lines[0]["sizes"].size(), 3u);
}

TEST(ClipInfoTool, RecordNameEndsAtItsFirstNul) {
  MadeClips clips;
  // A one-frame clip whose stored record name is "AB". The run passes no --sizes, so the output
  // must also lack the "sizes" key.
  const std::string clip = clips.Make(
      "a.avi", {"--frames", "1", "--width", "64", "--height", "48", "--record-name", "AB"});
  ASSERT_FALSE(clip.empty());
  const auto run = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " " + clip);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(R"("recordDateText":"AB",)"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("sizes"), std::string::npos);
}

}  // namespace
}  // namespace halvo
