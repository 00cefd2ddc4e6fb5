// halvo-snapshot on a made clip, run without any display: frames sought exactly and written
// in the asked format, one JSON line each.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/media/gst_media_graph.h"
#include "support/exif_date.h"
#include "support/json_lines.h"
#include "support/made_clips.h"
#include "support/picture_compare.h"

namespace halvo {
namespace {

class SnapshotTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    clips_ = new MadeClips;
    // The object moves on every frame, so each frame's picture is its own.
    clip_ = clips_->Make(
        "walk.avi", {"--frames", "30", "--width", "160", "--height", "120", "--motion", "0:29"});
  }
  static void TearDownTestSuite() { delete clips_; }
  void SetUp() override { ASSERT_FALSE(clip_.empty()) << "clip maker failed"; }

  // The picture the player's media graph shows at the frame.
  static QImage GraphPicture(int64_t frame) {
    GstMediaGraph graph(nullptr, GstMediaGraphOptions{.fakeAudio = true});
    graph.Open(clip_);
    graph.WaitUntilSettled(std::chrono::seconds(5));
    graph.Seek(frame, MediaUnit::kFrames);
    graph.WaitUntilSettled(std::chrono::seconds(5));
    return ImageOfDib(graph.CurrentImage().value);
  }

  // Runs the tool with no display to reach.
  static ToolRun Snapshot(const std::string& arguments) {
    return RunHeadless("snapshot/halvo-snapshot", arguments);
  }

  static std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  static inline MadeClips* clips_ = nullptr;
  static inline std::string clip_;
  TempFolder out_;
};

TEST_F(SnapshotTool, WritesTheRequestedFramesPixelForPixel) {
  const ToolRun run = Snapshot(clip_ + " 3 17 --out-dir " + out_.path() + " --format png");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const int64_t frame = i == 0 ? 3 : 17;
    SCOPED_TRACE(frame);
    const std::string file =
        out_ / ("walk_0000" + std::to_string(frame / 10) + std::to_string(frame % 10) + ".png");
    EXPECT_EQ(lines[i]["file"], file);
    EXPECT_EQ(lines[i]["frame"], frame);
    EXPECT_NEAR(lines[i]["seconds"].get<double>(), frame / 30.0, 1e-6);
    EXPECT_EQ(lines[i]["width"], 160);
    EXPECT_EQ(lines[i]["height"], 120);
    // The clip's record name: 2012_06_22_15_30_45.
    EXPECT_EQ(lines[i]["recordedAt"], "2012-06-22T15:30:45");
    EXPECT_EQ(LoadedImage(file), GraphPicture(frame));
  }
  EXPECT_NE(GraphPicture(3), GraphPicture(17));
  EXPECT_EQ(Listing(out_.path()), (std::set<std::string>{"walk_000003.png", "walk_000017.png"}));
}

TEST_F(SnapshotTool, AFramePastTheEndIsReportedAndTheOthersAreStillWrittenAsJpeg) {
  const ToolRun run = Snapshot(clip_ + " 5 30 2 --out-dir " + out_.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("frame 30 is past the end"), std::string::npos) << run.err;
  EXPECT_EQ(JsonLines(run.out).size(), 2u);
  EXPECT_EQ(Listing(out_.path()), (std::set<std::string>{"walk_000002.jpg", "walk_000005.jpg"}));
  EXPECT_GE(Psnr(GraphPicture(5), LoadedImage(out_ / "walk_000005.jpg")), 30.0);
  EXPECT_LT(Psnr(GraphPicture(2), LoadedImage(out_ / "walk_000005.jpg")), 30.0);
  EXPECT_EQ(ExifDateTimeOriginal(out_ / "walk_000005.jpg"), "2012:06:22 15:30:45");
}

TEST_F(SnapshotTool, AClipWithoutATimeGivesNoneAndUsageErrorsExitWith2) {
  const std::string plain = clips_->Make(
      "plain.avi", {"--frames", "5", "--width", "160", "--height", "120", "--no-record-name"});
  ASSERT_FALSE(plain.empty());
  const ToolRun run = Snapshot(plain + " 1 --out-dir " + out_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(JsonLines(run.out).size(), 1u);
  EXPECT_FALSE(JsonLines(run.out)[0].contains("recordedAt"));
  EXPECT_EQ(ExifDateTimeOriginal(out_ / "plain_000001.jpg"), std::nullopt);

  EXPECT_EQ(Snapshot(plain + " 1 --format tif").status, 2);
  EXPECT_EQ(Snapshot(plain).status, 2);
}

TEST_F(SnapshotTool, AClipThatCannotBePlayedWritesNothing) {
  const std::string notes = out_ / "notes.avi";
  WriteBytes(notes, std::vector<uint8_t>(4096, 'x'));
  const ToolRun run = Snapshot(notes + " 0 1 --out-dir " + out_.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot be played"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(Listing(out_.path()), std::set<std::string>{"notes.avi"});
}

}  // namespace
}  // namespace halvo
