// halvo-export on made clips: what ffmpeg and GStreamer find in the written file against the
// source frames, repaired copies, and a file left alone or replaced as asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "clip/clip_length.h"
#include "clip/clip_scanner.h"
#include "language/text.h"
#include "support/frame_md5s.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

using nlohmann::json;

bool HaveFfmpeg() {
  return std::filesystem::exists("/usr/bin/ffmpeg") && std::filesystem::exists("/usr/bin/ffprobe");
}

ToolRun Export(const std::string& arguments) {
  return RunTool(ToolPath("export/halvo-export") + " " + arguments);
}

// Both bounds are clamped to the list, so a span past the end gives a shorter list: for 90
// entries, first 80 and end 120 give entries 80 to 89; first must not exceed end.
std::vector<std::string> Slice(const std::vector<std::string>& all, size_t first, size_t end) {
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())),
          all.begin() + static_cast<std::ptrdiff_t>(std::min(end, all.size()))};
}

// Played to its end by the player's kind of graph, as fast as it decodes.
bool PlaysInGStreamer(const std::string& file) {
  // Fake sinks decode without showing anything; timeout stops a hang after 120 seconds, which ends
  // with a nonzero status and so counts as not playing.
  return RunTool("timeout 120 gst-launch-1.0 -q playbin uri=file://" + file +
                 " video-sink=fakesink audio-sink=fakesink")
             .status == 0;
}

// Sorting makes the listing independent of the directory's order, so two listings compare equal
// only when the same names are there.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct SpanCase {
  const char* name;
  std::vector<std::vector<std::string>> clips;  // clip maker options, one clip each
  std::string span;                             // halvo-export's span options
  // Frame numbers run over the clips in order, end exclusive: 80 to 120 is 40 frames.
  size_t first = 0;                             // the frames expected, over the clips
  size_t end = 0;
  // The name expected in the report, and from which the first frame's time of day is read back.
  std::string recordName;
};

void PrintTo(const SpanCase& c, std::ostream* out) { *out << c.name; }

class ExportSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(ExportSpan, HoldsTheSourceFramesAndPlays) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
  const SpanCase& c = GetParam();
  MadeClips made;
  std::vector<std::string> clips;
  std::string sources;
  for (const std::vector<std::string>& options : c.clips) {
    // Clips are named c0.avi, c1.avi and so on; each source is followed by a space so that "--out"
    // can follow directly.
    clips.push_back(made.Make("c" + std::to_string(clips.size()) + ".avi", options));
    ASSERT_FALSE(clips.back().empty());
    sources += clips.back() + " ";
  }
  const std::string out = made.PathOf("out.avi");

  const ToolRun run = Export(sources + "--out " + out + " " + c.span);

  ASSERT_EQ(run.status, 0) << run.err;
  const json report = json::parse(run.out);
  EXPECT_EQ(report["frames"], c.end - c.first);
  EXPECT_EQ(report["recordName"], c.recordName);
  const std::vector<std::string> written = FrameMd5s({out});
  EXPECT_EQ(written.size(), c.end - c.first);
  EXPECT_EQ(written, Slice(FrameMd5s(clips), c.first, c.end));
  EXPECT_TRUE(PlaysInGStreamer(out));
  // The player reads the time of day of the first frame back from the record name.
  std::string recordDate = c.recordName;
  // The name "2012_06_22_15_30_46" becomes "2012.06.22.15.30.46" and is compared with the first 19
  // characters of the scanned record date, so anything after the seconds is ignored.
  std::replace(recordDate.begin(), recordDate.end(), '_', '.');
  EXPECT_EQ(ToUtf8(ScanClip(out, false).recordDateText.value_or(u"")).substr(0, 19), recordDate);
}

const std::vector<std::string> kSound{"--frames", "90", "--audio", "--motion", "20:40"};

// The cases expect a clip without a record name to start at 15:30:45 at 30 frames a second: frame
// 31 falls in 15:30:46, frame 80 in 15:30:47, and 15:30:46 to 15:30:47 gives frames 30 to 60.
INSTANTIATE_TEST_SUITE_P(
    Clips, ExportSpan,
    ::testing::Values(
        SpanCase{"SpanOfOneClip", {kSound}, "--frames 31:75", 31, 75, "2012_06_22_15_30_46"},
        SpanCase{"AcrossTwoClips",
                 {kSound, {"--frames", "60", "--audio", "--record-name", "2012_06_22_15_30_48"}},
                 "--frames 80:120",
                 80,
                 120,
                 "2012_06_22_15_30_47"},
        SpanCase{"WholeClipsWithoutASpan",
                 {{"--frames", "40"}, {"--frames", "30", "--record-name", "2012_06_22_15_30_47"}},
                 "",
                 0,
                 70,
                 "2012_06_22_15_30_45"},
        SpanCase{"ByTimeOfDay",
                 {kSound},
                 "--from 15:30:46 --to 15:30:47",
                 30,
                 60,
                 "2012_06_22_15_30_46"},
        // Frame 30 depends on key frame 25: the export starts there, so that it decodes.
        SpanCase{
            "KeyFrameCodecFromTheKeyFrameBefore",
            {{"--kind", "mpeg4", "--frames", "90", "--keyframe-every", "25", "--motion", "10:50"}},
            "--frames 30:70",
            25,
            70,
            "2012_06_22_15_30_45"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportTool, ARepairedCopyOfACutClipReadsBackAsWhole) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
  MadeClips made;
  const std::string whole = made.Make("whole.avi", {"--frames", "90", "--audio"});
  const std::string cut =
      made.Make("cut.avi", {"--frames", "90", "--audio", "--truncate", "300000"});
  ASSERT_FALSE(cut.empty());
  const std::string out = made.PathOf("repaired.avi");

  const ToolRun run = Export(cut + " --out " + out);

  ASSERT_EQ(run.status, 0) << run.err;
  // The cut is reported on stderr while the export still succeeds.
  EXPECT_NE(run.err.find("cut short"), std::string::npos) << run.err;
  const size_t kept = json::parse(run.out)["frames"];
  EXPECT_GT(kept, 40u);
  EXPECT_LT(kept, 90u);
  // The repaired copy holds exactly the whole clip's first `kept` frames.
  EXPECT_EQ(FrameMd5s({out}), Slice(FrameMd5s({whole}), 0, kept));
  // Whole: the headers count every frame, the RIFF size is the file's, the index lists them all.
  EXPECT_EQ(ReadClipLength(out)->frames, static_cast<int64_t>(kept));
  std::ifstream file(out, std::ios::binary);
  uint32_t riffSize = 0;
  // The RIFF size at offset 4 counts the bytes after its own 8 byte header, so adding 8 must give
  // the file's length.
  file.seekg(4).read(reinterpret_cast<char*>(&riffSize), 4);
  EXPECT_EQ(riffSize + 8u, std::filesystem::file_size(out));
  EXPECT_EQ(ScanClip(out, false).frameIndex.size(), static_cast<int>(kept));
  // ffprobe's nb_frames comes from the headers and nb_read_packets from reading every packet; both
  // must equal the kept count.
  EXPECT_EQ(RunTool("ffprobe -v error -count_packets -select_streams v:0 -show_entries "
                    "stream=nb_frames,nb_read_packets -of csv=p=0 " +
                    out)
                .out,
            std::to_string(kept) + "," + std::to_string(kept) + "\n");
}

TEST(ExportTool, AnExistingFileIsReplacedOnlyWithForceAndAForeignClipIsNamed) {
  MadeClips made;
  const std::string a = made.Make("a.avi", {"--frames", "30"});
  const std::string small = made.Make("small.avi", {"--frames", "30", "--width", "320"});
  ASSERT_FALSE(small.empty());
  const std::string out = made.PathOf("out.avi");
  std::ofstream(out) << "kept";
  const std::vector<std::string> before = FolderEntries(made.PathOf(""));

  const ToolRun refused = Export(a + " --out " + out);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("exists (--force replaces it)"), std::string::npos) << refused.err;
  // Even with --force a clip of another format is refused, and the message names that clip.
  const ToolRun foreign = Export(a + " " + small + " --out " + out + " --force");
  EXPECT_EQ(foreign.status, 2);
  EXPECT_NE(foreign.err.find(small + ": its format (MJPG 320x480"), std::string::npos)
      << foreign.err;
  // An end of 31 lies past a 30 frame clip.
  const ToolRun outside = Export(a + " --out " + out + " --force --frames 10:31");
  EXPECT_EQ(outside.status, 2);
  EXPECT_NE(outside.err.find("the 30 frames"), std::string::npos) << outside.err;
  const ToolRun itself = Export(a + " --out " + a + " --force");
  EXPECT_EQ(itself.status, 2);
  std::stringstream kept;
  kept << std::ifstream(out).rdbuf();
  EXPECT_EQ(kept.str(), "kept");
  // The refused runs leave no file behind.
  EXPECT_EQ(FolderEntries(made.PathOf("")), before) << "nothing left behind";

  const ToolRun forced = Export(a + " --out " + out + " --force");
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(ReadClipLength(out)->frames, 30);
  // The listing matches again because out.avi was already there and is replaced, not added beside.
  EXPECT_EQ(FolderEntries(made.PathOf("")), before);
}

}  // namespace
}  // namespace halvo
