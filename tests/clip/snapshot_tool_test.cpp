// halvo-snapshot on a made clip, run without any display: frames sought exactly and written
// in the asked format, one JSON line each.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/media/gst_media_graph.h"
#include "support/b_frame_clips.h"
#include "support/exif_date.h"
#include "support/json_lines.h"
#include "support/made_clips.h"
#include "support/picture_compare.h"

namespace halvo {
namespace {

class SnapshotTool : public ::testing::Test {
 protected:
  // Runs once before the first test and makes a 30-frame 160 x 120 clip that every test shares. If
  // the maker fails, clip_ stays empty, and SetUp then stops each test with "clip maker failed"
  // instead of letting it run against no clip.
  static void SetUpTestSuite() {
    clips_ = new MadeClips;
    // The object moves on every frame, so each frame's picture is its own.
    clip_ = clips_->Make(
        "walk.avi", {"--frames", "30", "--width", "160", "--height", "120", "--motion", "0:29"});
  }
  // Frees the MadeClips object made in SetUpTestSuite. Every clip it made, including plain.avi
  // from a later test, was made through this one object.
  static void TearDownTestSuite() { delete clips_; }
  void SetUp() override { ASSERT_FALSE(clip_.empty()) << "clip maker failed"; }

  // The picture the player's media graph shows at the frame.
  static QImage GraphPicture(int64_t frame) {
    // Builds a new graph on each call, so no earlier Open or Seek can affect the picture. The
    // graph runs with fakeAudio set in its options.
    GstMediaGraph graph(nullptr, GstMediaGraphOptions{.fakeAudio = true});
    graph.Open(clip_);
    // The graph waits until it settles once after Open and again after the frame seek.
    // CurrentImage is therefore read only after the graph has reached the asked frame.
    graph.WaitUntilSettled(std::chrono::seconds(5));
    graph.Seek(frame, MediaUnit::kFrames);
    graph.WaitUntilSettled(std::chrono::seconds(5));
    return ImageOfDib(graph.CurrentImage().value);
  }

  // Runs the tool with no display to reach.
  static ToolRun Snapshot(const std::string& arguments) {
    return RunHeadless("snapshot/halvo-snapshot", arguments);
  }

  // Lists only the names directly inside the folder, not the files below them. Tests compare this
  // set with the exact names they expect, so any stray file the tool writes makes the check fail.
  static std::set<std::string> Listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // static inline lets every test in the fixture share the maker and the clip path without a
  // separate definition outside the class.
  static inline MadeClips* clips_ = nullptr;
  static inline std::string clip_;
  // Each test gets its own TempFolder, so Listing sees only the files written by that test.
  TempFolder out_;
};

TEST_F(SnapshotTool, WritesTheRequestedFramesPixelForPixel) {
  const ToolRun run = Snapshot(clip_ + " 3 17 --out-dir " + out_.path() + " --format png");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<nlohmann::json> lines = JsonLines(run.out);
  // The tool writes one JSON line for each asked frame, and both frames here exist.
  ASSERT_EQ(lines.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const int64_t frame = i == 0 ? 3 : 17;
    SCOPED_TRACE(frame);
    // The name is built from the tens digit and the units digit of the frame. For frame 17 that
    // gives "walk_0000" + "1" + "7" = walk_000017.png. This only yields six digits for frames
    // below 100.
    const std::string file =
        out_ / ("walk_0000" + std::to_string(frame / 10) + std::to_string(frame % 10) + ".png");
    EXPECT_EQ(lines[i]["file"], file);
    EXPECT_EQ(lines[i]["frame"], frame);
    // For frame 17 the expected time is 17 / 30.0, about 0.56667 seconds, within 1e-6.
    EXPECT_NEAR(lines[i]["seconds"].get<double>(), frame / 30.0, 1e-6);
    EXPECT_EQ(lines[i]["width"], 160);
    EXPECT_EQ(lines[i]["height"], 120);
    // The clip's record name: 2012_06_22_15_30_45.
    EXPECT_EQ(lines[i]["recordedAt"], "2012-06-22T15:30:45");
    // PNG keeps every pixel, so the file must equal the graph's picture exactly.
    EXPECT_EQ(LoadedImage(file), GraphPicture(frame));
  }
  // Shows that the pixel checks above can fail: the two frames really differ.
  EXPECT_NE(GraphPicture(3), GraphPicture(17));
  EXPECT_EQ(Listing(out_.path()), (std::set<std::string>{"walk_000003.png", "walk_000017.png"}));
}

TEST_F(SnapshotTool, AFramePastTheEndIsReportedAndTheOthersAreStillWrittenAsJpeg) {
  // No --format is given, and the listing shows that JPEG is written. Frame 30 does not exist,
  // because the clip's frames run from 0 to 29.
  const ToolRun run = Snapshot(clip_ + " 5 30 2 --out-dir " + out_.path());
  // The tool exits with status 2 even though it still writes the other frames.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("frame 30 is past the end"), std::string::npos) << run.err;
  EXPECT_EQ(JsonLines(run.out).size(), 2u);
  EXPECT_EQ(Listing(out_.path()), (std::set<std::string>{"walk_000002.jpg", "walk_000005.jpg"}));
  // JPEG loses detail, so the picture is checked by PSNR instead of exact equality. A PSNR under
  // 30 against frame 2 shows that this file holds frame 5 and not just a similar picture.
  EXPECT_GE(Psnr(GraphPicture(5), LoadedImage(out_ / "walk_000005.jpg")), 30.0);
  EXPECT_LT(Psnr(GraphPicture(2), LoadedImage(out_ / "walk_000005.jpg")), 30.0);
  // The EXIF date is written with colons, and it holds the same record time that the JSON gives as
  // 2012-06-22T15:30:45.
  EXPECT_EQ(ExifDateTimeOriginal(out_ / "walk_000005.jpg"), "2012:06:22 15:30:45");
}

TEST_F(SnapshotTool, AClipWithoutATimeGivesNoneAndUsageErrorsExitWith2) {
  const std::string plain = clips_->Make(
      "plain.avi", {"--frames", "5", "--width", "160", "--height", "120", "--no-record-name"});
  ASSERT_FALSE(plain.empty());
  const ToolRun run = Snapshot(plain + " 1 --out-dir " + out_.path());
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(JsonLines(run.out).size(), 1u);
  // A clip without a record time leaves the recordedAt key out of the line altogether, not set to
  // null.
  EXPECT_FALSE(JsonLines(run.out)[0].contains("recordedAt"));
  EXPECT_EQ(ExifDateTimeOriginal(out_ / "plain_000001.jpg"), std::nullopt);

  // Both runs are usage errors with status 2: one asks for a format the tool does not take, and
  // the other names no frame.
  EXPECT_EQ(Snapshot(plain + " 1 --format tif").status, 2);
  EXPECT_EQ(Snapshot(plain).status, 2);
}

TEST_F(SnapshotTool, AClipThatCannotBePlayedWritesNothing) {
  const std::string notes = out_ / "notes.avi";
  // The file has a clip's name but holds 4096 'x' bytes, so it cannot be played.
  WriteBytes(notes, std::vector<uint8_t>(4096, 'x'));
  const ToolRun run = Snapshot(notes + " 0 1 --out-dir " + out_.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot be played"), std::string::npos) << run.err;
  // Nothing at all is written to standard output, not even lines for the other frame.
  EXPECT_TRUE(run.out.empty());
  // Only the input file is left in the folder, so no picture was written.
  EXPECT_EQ(Listing(out_.path()), std::set<std::string>{"notes.avi"});
}

}  // namespace
}  // namespace halvo

namespace halvo {
namespace {

// H.264 in AVI needs the H.264 parser before the decoder: with every GStreamer plug-in but the
// one holding the parser, the tool names the package that brings it.
TEST(SnapshotToolPackages, AMissingParserNamesItsPackage) {
  const std::filesystem::path plugins = "/usr/lib/x86_64-linux-gnu/gstreamer-1.0";
  // The check looks in this fixed plug-in folder; without ffmpeg or the parser plug-in there the
  // case cannot be set up.
  if (!std::filesystem::exists("/usr/bin/ffmpeg") ||
      !std::filesystem::exists(plugins / "libgstvideoparsersbad.so")) {
    GTEST_SKIP() << "needs ffmpeg and gstreamer1.0-plugins-bad (scripts/setup installs them)";
  }
  TempFolder dir;
  const std::string clip = dir / "h264.avi";
  // ffmpeg writes five 64 x 48 frames of its test pattern at 25 fps, encoded as H.264 in an AVI
  // file.
  ASSERT_EQ(RunTool("ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -frames:v 5 "
                    "-c:v libx264 " +
                    clip)
                .status,
            0);
  const std::filesystem::path without = dir / "plugins";
  std::filesystem::create_directory(without);
  // The new folder gets a link to every plug-in except the parser's, so GStreamer sees the full
  // set minus the parser.
  for (const auto& plugin : std::filesystem::directory_iterator(plugins)) {
    if (plugin.path().filename() != "libgstvideoparsersbad.so") {
      std::filesystem::create_symlink(plugin.path(), without / plugin.path().filename());
    }
  }
  // env -u DISPLAY removes the display. The separate GST_REGISTRY keeps GStreamer from reusing a
  // registry built from the full plug-in folder, and GST_PLUGIN_SYSTEM_PATH points it at the
  // reduced folder.
  const ToolRun run =
      RunTool("env -u DISPLAY GST_REGISTRY=" + (dir / "registry.bin") +
              " GST_PLUGIN_SYSTEM_PATH=" + without.string() + " " +
              ToolPath("snapshot/halvo-snapshot") + " " + clip + " 0 --out-dir " + dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot be played"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("gstreamer1.0-plugins-bad"), std::string::npos) << run.err;
  // The decoder's plug-in is still present, so its package must not be named.
  EXPECT_EQ(run.err.find("gstreamer1.0-libav"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace halvo

namespace halvo {
namespace {

class SnapshotOfBFrames : public testing::TestWithParam<BFrameEncoder> {};

// Pictures come out of the decoder in another order than their chunks lie in the file; a frame
// is the one ffmpeg counts, asked alone or among others. The scene changes wholly every frame.
TEST_P(SnapshotOfBFrames, FrameNIsFfmpegsFrameNAloneAndInABatch) {
  if (!FfmpegInstalled()) GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
  TempFolder dir;
  const std::string clip = MakeBFrameClip(dir, GetParam());
  ASSERT_FALSE(clip.empty());
  const std::string batch = dir / "batch";
  std::filesystem::create_directory(batch);
  // The frames are asked out of order (10, 50, 49, 51, 27), so the tool must go back as well as
  // forward through a clip whose decode order differs from its display order.
  ASSERT_EQ(RunHeadless("snapshot/halvo-snapshot",
                        clip + " 10 50 49 51 27 --format png --out-dir " + batch)
                .status,
            0);
  const ToolRun alone =
      RunHeadless("snapshot/halvo-snapshot", clip + " 49 --format png --out-dir " + dir.path());
  ASSERT_EQ(alone.status, 0) << alone.err;
  // The time is 49 / kBFrameClipRate within 1e-6, so the frame is counted the same way as ffmpeg
  // counts it.
  EXPECT_NEAR(JsonLines(alone.out).at(0)["seconds"].get<double>(), 49.0 / kBFrameClipRate, 1e-6);

  // Frame 10 is only asked, to make the tool seek; its picture is not compared.
  for (const int64_t frame : {27, 49, 50, 51}) {
    SCOPED_TRACE(frame);
    // The name "b_0000" plus the frame number only works for two-digit frames, for example 27
    // gives b_000027.png.
    const QImage shown = LoadedImage(batch + "/b_0000" + std::to_string(frame) + ".png");
    // The two decoders convert colours a little differently; neighbours differ wholly.
    EXPECT_GT(Psnr(FfmpegFrame(dir, frame), shown), 35.0);
    EXPECT_LT(Psnr(FfmpegFrame(dir, frame - 1), shown), 30.0);
    EXPECT_LT(Psnr(FfmpegFrame(dir, frame + 1), shown), 30.0);
  }
  // PNG keeps every pixel, so frame 49 written alone and frame 49 written in the batch must be
  // identical.
  EXPECT_EQ(LoadedImage(dir / "b_000049.png"), LoadedImage(batch + "/b_000049.png"));
}

// Runs the test once for each encoder in kBFrameEncoders and names each run with
// BFrameEncoderName.
INSTANTIATE_TEST_SUITE_P(Encoders, SnapshotOfBFrames, testing::ValuesIn(kBFrameEncoders),
                         BFrameEncoderName());

}  // namespace
}  // namespace halvo
