// Clips as they come off a card or out of other programs: cut short, with a damaged index, key
// frames where another muxer put them, and files that are no AVI at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/json_lines.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

using nlohmann::json;

// Both binaries are looked for only at these fixed paths, so a copy installed elsewhere counts as
// absent and every test that calls ffmpeg or ffprobe is skipped rather than failed.
bool HaveFfmpeg() {
  return std::filesystem::exists("/usr/bin/ffprobe") && std::filesystem::exists("/usr/bin/ffmpeg");
}

// With csv=p=0 ffprobe prints one packet size of the first video stream per line, in file order;
// the loop stops at the first token that does not read as an integer, so empty output gives an
// empty list.
std::vector<int64_t> FfprobeSizes(const std::string& path) {
  const ToolRun run =
      RunTool("ffprobe -v error -select_streams v:0 -show_entries packet=size -of csv=p=0 " + path);
  std::vector<int64_t> sizes;
  std::istringstream in(run.out);
  for (int64_t size = 0; in >> size;) sizes.push_back(size);
  return sizes;
}

// A nonzero exit records a failure with the tool's stderr and yields null JSON instead of parsing
// output that may not be JSON; the callers then compare null fields and fail there.
json ClipInfo(const std::string& path) {
  const ToolRun run = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " --sizes " + path);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? json::parse(run.out) : json();
}

// Only the "events" member of the report is returned; on a failed run both streams are shown,
// because the reason may be on either.
json MotionEvents(const std::string& path, const std::string& options = "--level 1") {
  const ToolRun run = RunTool(ToolPath("motion/halvo-motion") + " events " + options + " " + path);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  return run.status == 0 ? json::parse(run.out)["events"] : json();
}

std::string ReadBytes(const std::string& path) {
  std::stringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

// Writing from the string's data and size keeps embedded zero bytes, and trunc drops whatever the
// file held before.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// Least significant byte first, as RIFF stores its numbers: 3 becomes 03 00 00 00 and 0xFFFFFFF0
// becomes F0 FF FF FF; the caller must leave four bytes from `at`, since indexing is unchecked.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The copy of `source` at `copy`, its first `keep` bytes only.
void CopyCut(const std::string& source, const std::string& copy, size_t keep) {
  // substr clamps `keep`, so a count past the end copies the whole file.
  WriteBytes(copy, ReadBytes(source).substr(0, keep));
}

// Cutting the 300 frame file at half its byte length drops its tail, so the tool has to rebuild
// its index from the chunks it can still walk and report the file as truncated.
TEST(DamagedClips, AnFfmpegClipCutInHalfGivesFfprobesSizeForEveryWholeFrame) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
  MadeClips clips;
  const std::string whole = clips.PathOf("whole.avi");
  ASSERT_EQ(RunTool("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -frames:v 300 "
                    "-c:v mjpeg " +
                    whole)
                .status,
            0);
  const std::string half = clips.PathOf("half.avi");
  CopyCut(whole, half, std::filesystem::file_size(whole) / 2);

  const json clip = ClipInfo(half);
  EXPECT_EQ(clip["indexSource"], "rebuilt");
  EXPECT_EQ(clip["truncated"], true);
  const auto sizes = clip["sizes"].get<std::vector<int64_t>>();
  const std::vector<int64_t> probed = FfprobeSizes(half);
  // ffprobe also lists the part of the frame the cut went through.
  ASSERT_GT(sizes.size(), 100u);
  // The two bounds allow ffprobe exactly one extra packet, the frame the cut went through.
  ASSERT_GE(probed.size(), sizes.size());
  ASSERT_LE(probed.size(), sizes.size() + 1);
  // The whole frames must match ffprobe's sizes one for one as a prefix of its list.
  EXPECT_EQ(sizes, std::vector<int64_t>(probed.begin(), probed.begin() + sizes.size()));
  EXPECT_EQ(clip["frames"], sizes.size());
  // The uncut file still reads its own index, so the rebuilt source above comes from the cut.
  EXPECT_EQ(ClipInfo(whole)["indexSource"], "idx1");
}

// The name labels the test case and its printout; a plain function pointer lets each case be a
// lambda without captures.
struct IndexDamage {
  const char* name;
  // Spoils the "idx1" chunk whose code starts at `at`.
  void (*spoil)(std::string& bytes, size_t at);
};

// Without this gtest would print the case as raw bytes.
void PrintTo(const IndexDamage& damage, std::ostream* out) { *out << damage.name; }

class DamagedIndex : public testing::TestWithParam<IndexDamage> {};

TEST_P(DamagedIndex, FallsBackToTheRebuiltIndex) {
  if (!HaveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
  MadeClips clips;
  const std::string whole = clips.PathOf("whole.avi");
  ASSERT_EQ(RunTool("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -frames:v 60 "
                    "-c:v mjpeg " +
                    whole)
                .status,
            0);
  std::string bytes = ReadBytes(whole);
  // The index chunk is expected after the movie list, so the last match of its code is taken.
  const size_t index = bytes.rfind("idx1");
  ASSERT_NE(index, std::string::npos);
  GetParam().spoil(bytes, index);
  const std::string damaged = clips.PathOf("damaged.avi");
  WriteBytes(damaged, bytes);

  const json clip = ClipInfo(damaged);
  EXPECT_EQ(clip["indexSource"], "rebuilt");
  // Whatever the damage, the rebuilt index must find every one of the 60 frames at the sizes
  // ffprobe gives for the undamaged file.
  EXPECT_EQ(clip["sizes"].get<std::vector<int64_t>>(), FfprobeSizes(whole));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedIndex,
    testing::Values(IndexDamage{"Garbage",
                                [](std::string& bytes, size_t at) {
                                  // Everything after the chunk's code and size field, up to the
                                  // end of the file, becomes 0x5A, so no index entry can be read
                                  // while the size field stays as written.
                                  for (size_t i = at + 8; i < bytes.size(); ++i) bytes[i] = '\x5a';
                                }},
                    IndexDamage{"OffsetsOffTheirChunks",
                                [](std::string& bytes, size_t at) {
                                  // Index entries are 16 bytes (id, flags, offset, size) starting
                                  // 8 bytes after the code, so at + 16 is the first offset field;
                                  // each offset is set to 3, which points at no frame chunk.
                                  for (size_t i = at + 8 + 8; i + 8 <= bytes.size(); i += 16) {
                                    PutU32(bytes, i, 3);
                                  }
                                }},
                    IndexDamage{
                        "Oversized",
                        [](std::string& bytes, size_t at) { PutU32(bytes, at + 4, 0xFFFFFFF0u); }}),
    [](const testing::TestParamInfo<IndexDamage>& info) { return std::string(info.param.name); });

// The recorder lost power: the clip ends inside its movie list and has no index. The frames kept
// give the events the whole clip gives for them, in both index modes (key frames found in the
// MPEG-4 pictures themselves).
TEST(DamagedClips, ARecorderClipCutBeforeItsIndexGivesTheWholeClipsEvents) {
  MadeClips clips;
  // Each pass makes the clip anew in one kind, with audio or as MPEG-4 with a key frame every 30
  // frames; kind[0] labels the failures.
  const std::vector<std::vector<std::string>> kinds{{"--audio"},
                                                    {"--kind", "mpeg4", "--keyframe-every", "30"}};
  for (const std::vector<std::string>& kind : kinds) {
    std::vector<std::string> options{"--frames", "300",      "--width", "64",       "--height",
                                     "48",       "--motion", "60:90",   "--motion", "150:180"};
    options.insert(options.end(), kind.begin(), kind.end());
    const std::string whole = clips.Make("whole.avi", options);
    ASSERT_FALSE(whole.empty());
    const std::string cut = clips.PathOf("cut.avi");
    // Keeping three quarters of the bytes cuts the clip inside its movie data, before the index at
    // its end.
    CopyCut(whole, cut, std::filesystem::file_size(whole) * 3 / 4);

    const json info = ClipInfo(cut);
    EXPECT_EQ(info["indexSource"], "rebuilt") << kind[0];
    EXPECT_EQ(info["truncated"], true);
    const int64_t kept = info["frames"];
    // More than 180 frames keeps both motion spans, 60 to 90 and 150 to 180; fewer than 300 shows
    // the cut lost frames.
    EXPECT_GT(kept, 180) << kind[0];
    EXPECT_LT(kept, 300) << kind[0];

    // An event is found one key frame (30 frames) before the change it marks.
    const auto before = [&](const json& events) {
      // Only events before the last 30 kept frames are compared, since a later one may mark a
      // change past the cut; with 225 frames kept, events from frame 195 on are left out.
      json early = json::array();
      for (const json& event : events) {
        if (event["frame"].get<int64_t>() < kept - 30) early.push_back(event);
      }
      return early;
    };
    const json wholeEvents = before(MotionEvents(whole));
    // At least two events keep the comparison from passing on two empty lists.
    EXPECT_GE(wholeEvents.size(), 2u) << kind[0];
    EXPECT_EQ(before(MotionEvents(cut)), wholeEvents) << kind[0];
  }
}

// Another muxer's MPEG-4 clip with key frames 25 apart: events lie at the key frames where the
// motion starts and ends, not at 30 frames a slot.
TEST(DamagedClips, KeyFrames25ApartGiveTheRightEventTimes) {
  MadeClips clips;
  const std::string clip = clips.Make(
      "keys25.avi", {"--frames", "600", "--width", "64", "--height", "48", "--kind", "mpeg4",
                     "--keyframe-every", "25", "--movi-at", "2000", "--motion", "300:450"});
  ASSERT_FALSE(clip.empty());
  // The index is still read from idx1 although the movie list is placed at 2000 and the key frames
  // come every 25 frames.
  EXPECT_EQ(ClipInfo(clip)["indexSource"], "idx1");
  const json events = MotionEvents(clip, "--level 5");
  ASSERT_FALSE(events.empty());
  // The first event falls on frame 300, a key frame where the motion starts; 10.0 seconds means 30
  // frames a second.
  EXPECT_EQ(events[0]["frame"], 300);
  EXPECT_EQ(events[0]["seconds"], 10.0);
  for (const json& event : events) {
    const int64_t frame = event["frame"];
    EXPECT_EQ(frame % 25, 0);
    // Frames 275 to 475 are the motion span 300 to 450 widened by one 25-frame key interval on
    // each side.
    EXPECT_GE(frame, 275);
    EXPECT_LE(frame, 475);
  }
}

TEST(DamagedClips, ClipInfoGivesTheClipsFactsAndFlagsImpossibleSizes) {
  MadeClips clips;
  const std::string clip =
      clips.Make("facts.avi", {"--frames", "30", "--width", "64", "--height", "48", "--audio",
                               "--scale", "1001", "--rate", "30000"});
  ASSERT_FALSE(clip.empty());
  const json facts = ClipInfo(clip);
  EXPECT_EQ(facts["frames"], 30);
  // A scale of 1001 over a rate of 30000 gives 29.97 frames a second, and 30 frames last 30 × 1001
  // / 30000 = 1.001 seconds.
  EXPECT_EQ(facts["durationSeconds"], 1.001);
  EXPECT_EQ(facts["width"], 64);
  EXPECT_EQ(facts["height"], 48);
  EXPECT_EQ(facts["codec"], "MJPG");
  EXPECT_EQ(facts["frameRate"], 29.97);
  EXPECT_EQ(facts["audio"], json({{"format", "PCM"}, {"rate", 8000}, {"channels", 1}}));
  EXPECT_EQ(facts["indexSource"], "recorder");
  EXPECT_EQ(facts["truncated"], false);
  EXPECT_EQ(facts["problems"], json::array());

  // A picture of a million pixels square, and an index record of 0xFFFFFFF0 bytes.
  std::string bytes = ReadBytes(clip);
  // The first "strf" is taken as the video stream's; after its 8 byte header comes a bitmap header
  // whose width and height sit at bytes 4 and 8.
  const size_t format = bytes.find("strf");
  PutU32(bytes, format + 8 + 4, 1000000);
  PutU32(bytes, format + 8 + 8, 1000000);
  // The first "00db" after the index code is the first index entry; 12 bytes on, past id, flags
  // and offset, lies its size field.
  const size_t record = bytes.find("00db", bytes.rfind("idx1"));
  PutU32(bytes, record + 12, 0xFFFFFFF0u);
  const std::string absurd = clips.PathOf("absurd.avi");
  WriteBytes(absurd, bytes);
  const json flagged = ClipInfo(absurd);
  // The impossible size is reported as written, not clamped; 0xFFFFFFF0 is 4294967280, the number
  // the first problem must name.
  EXPECT_EQ(flagged["sizes"][0], 0xFFFFFFF0u);
  ASSERT_EQ(flagged["problems"].size(), 2u) << flagged["problems"];
  EXPECT_NE(flagged["problems"][0].get<std::string>().find("4294967280"), std::string::npos);
  EXPECT_NE(flagged["problems"][1].get<std::string>().find("1000000 x 1000000"), std::string::npos);
}

// Both files are named on stderr, each with its own reason, so the tool goes on past the first bad
// file; nothing is written to stdout and the exit status is 2.
TEST(DamagedClips, AFileThatIsNoRiffAviIsExit2WithItsNameAndReason) {
  MadeClips clips;
  const std::string text = clips.PathOf("notes.avi");
  WriteBytes(text, "These are my notes, not a clip.\n");
  const std::string empty = clips.PathOf("empty.avi");
  WriteBytes(empty, "");
  const ToolRun run = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " " + text + " " + empty);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, text + ": not a RIFF AVI file: not a RIFF file\n" + empty +
                         ": not a RIFF AVI file: an empty file\n");
}

}  // namespace
}  // namespace halvo
