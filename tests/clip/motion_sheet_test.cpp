// halvo-motion sheet on made clips, run without any display: one thumbnail per motion event,
// each the picture halvo-snapshot writes of that frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/json_lines.h"
#include "support/made_clips.h"
#include "support/picture_compare.h"

namespace halvo {
namespace {

using nlohmann::json;

// The frame as halvo-snapshot writes it, scaled as the sheet scales its thumbnails.
QImage SnapshotThumb(const std::string& clip, int64_t frame, const std::string& folder,
                     QSize size) {
  const ToolRun run =
      RunHeadless("snapshot/halvo-snapshot",
                  clip + " " + std::to_string(frame) + " --format png --out-dir " + folder);
  if (run.status != 0) return {};
  return LoadedImage(JsonLines(run.out).at(0)["file"])
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(MotionSheet, OneThumbnailPerEventEachTheRightFrameAndTheBrokenClipNamed) {
  MadeClips clips;
  const std::string card = clips.PathOf("card");
  std::filesystem::create_directories(card);
  const std::vector<std::string> small{"--width", "320", "--height", "240", "--frames", "90"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), small.begin(), small.end());
    return more;
  };
  const std::string a = clips.Make("card/a.avi", with({"--motion", "30:59"}));
  const std::string b = clips.Make("card/b.avi", with({"--motion", "10:39", "--no-record-name"}));
  const std::string still = clips.Make("card/c.avi", small);
  ASSERT_FALSE(a.empty() || b.empty() || still.empty());
  std::ofstream(card + "/broken.avi") << "not a clip";
  const std::string sheet = clips.PathOf("sheet.png");

  const ToolRun run = RunHeadless(
      "motion/halvo-motion", "sheet " + card + " --out " + sheet + " --columns 3 --thumb-width 80");

  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(card + "/broken.avi"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(still + ": no motion event at level 5"), std::string::npos) << run.err;
  const std::vector<json> tiles = JsonLines(run.out);
  // In clip order: a (2012_06_22_15_30_45) at 30 and 60, b (no time) at 10 and 40.
  ASSERT_EQ(tiles.size(), 4u) << run.out << run.err;
  const std::vector<std::pair<std::string, int64_t>> expected{{a, 30}, {a, 60}, {b, 10}, {b, 40}};
  const QImage image = LoadedImage(sheet);
  ASSERT_FALSE(image.isNull());
  std::vector<QImage> thumbs;
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tiles[i]["file"], expected[i].first);
    EXPECT_EQ(tiles[i]["frame"], expected[i].second);
    const QRect place(tiles[i]["x"], tiles[i]["y"], tiles[i]["width"], tiles[i]["height"]);
    EXPECT_EQ(place.size(), QSize(80, 60));
    ASSERT_TRUE(image.rect().contains(place));
    thumbs.push_back(image.copy(place));
    const QImage snapshot =
        SnapshotThumb(expected[i].first, expected[i].second, clips.PathOf(""), place.size());
    EXPECT_GE(Psnr(snapshot, thumbs.back()), 40.0);
  }
  EXPECT_EQ(tiles[0]["recordedAt"], "2012-06-22T15:30:46");
  EXPECT_FALSE(tiles[2].contains("recordedAt"));
  // Three to a row: the fourth starts the second row.
  EXPECT_EQ(tiles[3]["x"], tiles[0]["x"]);
  EXPECT_GT(tiles[3]["y"], tiles[0]["y"]);
  // The object is in the first picture and gone from the second.
  EXPECT_LT(Psnr(thumbs[0], thumbs[1]), 40.0);
}

TEST(MotionSheet, NoEventWritesNothingAndSaysSo) {
  MadeClips clips;
  const std::string still = clips.Make("still.avi", {"--frames", "30"});
  ASSERT_FALSE(still.empty());
  const std::string sheet = clips.PathOf("sheet.jpg");
  const ToolRun run = RunHeadless("motion/halvo-motion", "sheet " + still + " --out " + sheet);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no motion event"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_FALSE(std::filesystem::exists(sheet));
}

}  // namespace
}  // namespace halvo
