// halvo-motion on made clips whose only change is an object crossing the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/json_lines.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

using nlohmann::json;

// The command line for halvo-motion with the given arguments, to be run by RunTool.
std::string Motion(const std::string& arguments) {
  return ToolPath("motion/halvo-motion") + " " + arguments;
}

// The frame of each event in one clip's JSON object, in the order the tool wrote them.
std::vector<int64_t> EventFrames(const json& clip) {
  std::vector<int64_t> frames;
  for (const json& event : clip["events"]) frames.push_back(event["frame"]);
  return frames;
}

TEST(MotionTool, EventsOfAFolderListEveryClipAndReportTheBrokenOne) {
  MadeClips clips;
  const std::string folder = clips.PathOf("card");
  // A subfolder, so the run must also list a clip found below the top folder.
  std::filesystem::create_directories(folder + "/later");
  // Per-frame index: the object crosses in frames 30..59 of 90.
  const std::string perFrame = clips.Make("card/a.avi", {"--frames", "90", "--motion", "30:59"});
  // Key-frame index, a key frame every 30 frames: the object crosses in frames 100..199.
  const std::string keyframe =
      clips.Make("card/later/c.AVI", {"--kind", "mpeg4", "--frames", "300", "--motion", "100:199"});
  ASSERT_FALSE(perFrame.empty());
  ASSERT_FALSE(keyframe.empty());
  // An .avi that is not a clip must get an error line; the .txt file is not listed at all, which
  // is why only 3 lines are expected.
  std::ofstream(folder + "/b.avi") << "not a clip";
  std::ofstream(folder + "/notes.txt") << "skipped";

  const auto run = RunTool(Motion("events " + folder));

  // Exit status 2 because one clip could not be read, even though the others were listed.
  EXPECT_EQ(run.status, 2);
  const std::vector<json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  const json& a = lines[0];
  EXPECT_EQ(a["file"], perFrame);
  EXPECT_EQ(a["frames"], 90);
  EXPECT_EQ(a["frameRate"], 30.0);
  EXPECT_EQ(a["recordDate"], "2012.06.22");
  EXPECT_EQ(a["keyframeIndex"], false);
  EXPECT_EQ(a["level"], 5);
  // The object enters at 30 and is gone at 60.
  EXPECT_EQ(EventFrames(a), (std::vector<int64_t>{30, 60}));
  // Frame 30 at 30 frames a second is 1.0 seconds.
  EXPECT_EQ(a["events"][0]["seconds"], 1.0);
  // Recorded from 2012_06_22_15_30_45 on.
  EXPECT_EQ(a["events"][0]["recordedAt"], "2012-06-22T15:30:46");
  EXPECT_EQ(a["events"][1]["recordedAt"], "2012-06-22T15:30:47");

  EXPECT_EQ(lines[1]["file"], folder + "/b.avi");
  // An unreadable clip's line holds only file and error.
  EXPECT_EQ(lines[1].size(), 2u);
  EXPECT_EQ(lines[1]["error"], "not an AVI clip: the file does not start with RIFF AVI");

  const json& c = lines[2];
  EXPECT_EQ(c["file"], keyframe);
  EXPECT_EQ(c["frames"], 300);
  EXPECT_EQ(c["keyframeIndex"], true);
  // Key frames lie 30 frames apart, and a find lands on the one before the slot that differed:
  // the first event comes up to a key frame before the object, the last one after it.
  const std::vector<int64_t> frames = EventFrames(c);
  ASSERT_GE(frames.size(), 2u);
  // Each bound allows for one key frame gap of 30 frames on either side of the object's first and
  // last frame.
  EXPECT_GE(frames.front(), 100 - 30);
  EXPECT_LE(frames.front(), 100);
  EXPECT_GE(frames.back(), 199 - 30);
  EXPECT_LE(frames.back(), 199 + 30);
}

// Each search prints one JSON object naming the clip, its length, the start, the level, the
// direction, the target and whether the search finished.
TEST(MotionTool, SearchIsOneClickOfTheButton) {
  MadeClips clips;
  const std::string clip = clips.Make(
      "a.avi", {"--frames", "90", "--motion", "30:59", "--width", "320", "--height", "240"});
  ASSERT_FALSE(clip.empty());
  struct Case {
    std::string arguments;
    json expected;
  };
  // Backward from 45, inside the motion, the first differing frame is 29, just before the object.
  // With --frames 20 the clip counts as 20 frames long, so the motion at 30 is out of reach and
  // the search finishes at 20.
  const Case cases[] = {
      {"--from 0 --level 5",
       {{"file", clip},
        {"keyframeIndex", false},
        {"frames", 90},
        {"from", 0},
        {"level", 5},
        {"direction", "forward"},
        {"target", 30},
        {"finished", false}}},
      {"--from 45 --level 5 --backward",
       {{"file", clip},
        {"keyframeIndex", false},
        {"frames", 90},
        {"from", 45},
        {"level", 5},
        {"direction", "backward"},
        {"target", 29},
        {"finished", false}}},
      {"--from 0 --level 5 --frames 20",
       {{"file", clip},
        {"keyframeIndex", false},
        {"frames", 20},
        {"from", 0},
        {"level", 5},
        {"direction", "forward"},
        {"target", 20},
        {"finished", true}}},
  };
  for (const Case& c : cases) {
    const auto run = RunTool(Motion("search " + clip + " " + c.arguments));
    EXPECT_EQ(run.status, 0) << c.arguments;
    EXPECT_EQ(json::parse(run.out), c.expected) << c.arguments;
  }
  // A missing file exits with status 2, but its error still goes to standard output as JSON.
  const auto missing =
      RunTool(Motion("search " + clips.PathOf("gone.avi") + " --from 0 --level 5"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(json::parse(missing.out)["error"], "the file cannot be opened for reading");
}

// 150000 frames with one changed frame; --share-stills stores the still picture once.
TEST(MotionTool, SearchesFindMotionPastFrame100000) {
  MadeClips clips;
  // One changed frame at 130000 in a still clip; the still picture is stored once.
  const std::string clip =
      clips.Make("long.avi", {"--frames", "150000", "--width", "160", "--height", "120", "--motion",
                              "130000:130000", "--share-stills"});
  ASSERT_FALSE(clip.empty());
  for (const std::string from : {"--from 120000", "--from 149000 --backward"}) {
    // Level 1, the lowest threshold, and a search from either side must land on 130000 and not
    // finish.
    const auto run = RunTool(Motion("search " + clip + " --level 1 " + from));
    ASSERT_EQ(run.status, 0) << from;
    const json found = json::parse(run.out);
    EXPECT_EQ(found["frames"], 150000);
    EXPECT_EQ(found["target"], 130000) << from;
    EXPECT_EQ(found["finished"], false) << from;
  }
  const auto events = RunTool(Motion("events " + clip + " --level 1"));
  // The changed frame and the frame after it, where the picture is still again.
  EXPECT_EQ(EventFrames(json::parse(events.out)), (std::vector<int64_t>{130000, 130001}));
}

TEST(MotionTool, LevelsOutside1To10AndAStartPastTheClipAreUsageErrors) {
  MadeClips clips;
  const std::string clip = clips.Make("a.avi", {"--frames", "90", "--motion", "30:59"});
  ASSERT_FALSE(clip.empty());
  // The tool rejects a level of 0, 11 or "5x", a start at D (90) or below 0, and a sheet written
  // as .gif. Each is a usage error with status 2, an empty standard output and a message on
  // standard error.
  for (const std::string& arguments :
       {"events " + clip + " --level 0", "events " + clip + " --level 11",
        "events " + clip + " --level 5x", "search " + clip + " --from 90 --level 5",
        "search " + clip + " --from -1 --level 5", "sheet " + clip + " --out a.gif"}) {
    SCOPED_TRACE(arguments);
    const auto run = RunTool(Motion(arguments));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_NE(RunTool(Motion("search " + clip + " --from 90 --level 5")).err.find("past the end"),
            std::string::npos);
  // A start at 89, D - 1, is still allowed, even at the highest level.
  const auto last = RunTool(Motion("search " + clip + " --from 89 --level 10"));
  EXPECT_EQ(last.status, 0) << last.err;
}

// A clip without a record name has no time to add event offsets to, so its events carry no
// recordedAt.
TEST(MotionTool, AClipWithoutATimeHasNoRecordedAt) {
  MadeClips clips;
  const std::string clip =
      clips.Make("a.avi", {"--frames", "90", "--motion", "30:59", "--no-record-name"});
  ASSERT_FALSE(clip.empty());
  const auto run = RunTool(Motion("events " + clip));
  ASSERT_EQ(run.status, 0) << run.err;
  const json events = json::parse(run.out)["events"];
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].contains("recordedAt"));
}

}  // namespace
}  // namespace halvo

namespace halvo {
namespace {

// Two stretches of motion, 100 to 149 and 200 to 260, in a 300-frame clip at 30 frames a second.
TEST(MotionTool, SpansGiveEachStretchOfMotionWithItsStartAndEnd) {
  MadeClips clips;
  const std::string clip =
      clips.Make("a.avi", {"--frames", "300", "--motion", "100:149", "--motion", "200:260"});
  ASSERT_FALSE(clip.empty());

  const auto run = RunTool(Motion("events --spans " + clip));

  ASSERT_EQ(run.status, 0) << run.err;
  const json spans = JsonLines(run.out).at(0)["spans"];
  ASSERT_EQ(spans.size(), 2u) << run.out;
  // A span starts at the first changed frame: frame 100 is 3.333 seconds in, and 15:30:45 plus
  // 3.333 seconds shows as 15:30:48.
  EXPECT_EQ(spans[0]["start"],
            (json{{"frame", 100}, {"seconds", 3.333}, {"recordedAt", "2012-06-22T15:30:48"}}));
  // A span ends at the first frame after the motion, 150, not at its last changed frame.
  EXPECT_EQ(spans[0]["end"]["frame"], 150);
  EXPECT_EQ(spans[1]["start"]["frame"], 200);
  // Frame 261 is 8.7 seconds in, hence 15:30:53.
  EXPECT_EQ(spans[1]["end"],
            (json{{"frame", 261}, {"seconds", 8.7}, {"recordedAt", "2012-06-22T15:30:53"}}));
  // Without --spans the clip's line has no spans key.
  EXPECT_FALSE(JsonLines(RunTool(Motion("events " + clip)).out).at(0).contains("spans"));
}

}  // namespace
}  // namespace halvo
