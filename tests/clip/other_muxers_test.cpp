// AVIs laid out by other muxers: the frame sizes the player reads are the packet sizes ffprobe
// lists, and halvo-motion works on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/made_clips.h"

namespace halvo {
namespace {

constexpr int kFrames = 30;

struct Muxer {
  const char* name;
  // Writes a clip of kFrames frames at 25 fps to the path appended to it.
  std::string command;
};

void PrintTo(const Muxer& muxer, std::ostream* out) { *out << muxer.name; }

std::vector<int64_t> FfprobeSizes(const std::string& path) {
  const ToolRun run = RunTool(
      "ffprobe -v error -select_streams v:0 -show_entries packet=size "
      "-of csv=p=0 " +
      path);
  std::vector<int64_t> sizes;
  std::istringstream in(run.out);
  for (int64_t size = 0; in >> size;) sizes.push_back(size);
  return sizes;
}

class OtherMuxers : public testing::TestWithParam<Muxer> {};

TEST_P(OtherMuxers, SizesAreFfprobesPacketSizesAndMotionEventsRun) {
  if (!std::filesystem::exists("/usr/bin/ffprobe") || !std::filesystem::exists("/usr/bin/ffmpeg")) {
    GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
  }
  TempFolder dir;
  const std::string path = dir / "2021_07_08_0910.avi";
  ASSERT_EQ(RunTool(GetParam().command + path).status, 0);

  const ToolRun info = RunTool(ToolPath("clipinfo/halvo-clipinfo") + " --sizes " + path);
  ASSERT_EQ(info.status, 0) << info.err;
  const nlohmann::json clip = nlohmann::json::parse(info.out);
  EXPECT_EQ(clip["frameRateText"], "25");
  EXPECT_EQ(clip["recordDateText"], "2021.07.08.0910.avi");
  EXPECT_EQ(clip["entries"], kFrames);
  EXPECT_EQ(clip["sizes"].get<std::vector<int64_t>>(), FfprobeSizes(path));

  const ToolRun events = RunTool(ToolPath("motion/halvo-motion") + " events " + path);
  ASSERT_EQ(events.status, 0) << events.out;
  const nlohmann::json motion = nlohmann::json::parse(events.out);
  EXPECT_EQ(motion["frames"], kFrames);
  EXPECT_EQ(motion["recordDate"], "2021.07.08");
}

const std::string kFrameCount = std::to_string(kFrames);

INSTANTIATE_TEST_SUITE_P(
    Muxers, OtherMuxers,
    testing::Values(
        // The movie list past the first 1024 bytes, video chunks "00dc".
        Muxer{"Ffmpeg", "ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=25 -frames:v " +
                            kFrameCount + " -c:v mjpeg "},
        // The movie list within 1024 bytes, but "00dc" chunks where the recorder writes "00db".
        Muxer{"GstreamerAvimux", "gst-launch-1.0 -q videotestsrc num-buffers=" + kFrameCount +
                                     " ! video/x-raw,width=64,height=48,framerate=25/1 ! jpegenc "
                                     "! avimux ! filesink location="},
        // OpenDML: three RIFF lists, standard indexes only.
        Muxer{"ClipMakerOpenDml", ToolPath("clip_maker/halvo-make-clip") + " --frames " +
                                      kFrameCount +
                                      " --rate 25 --width 64 --height 48 --motion 5:9 "
                                      "--no-record-name --opendml 12 "}),
    [](const testing::TestParamInfo<Muxer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace halvo
