/*
 * VideoAreaWidget takes BGRx frames, possibly from another thread, and keeps the newest frame of
 * the generation set by Reset; generation 0 accepts none. It paints that frame over its placement
 * rectangle and black everywhere else. The last test plugs the widget into GstMediaGraph as its
 * frame sink and compares the shown pixels with the graph's packed bitmap.
 */
#include "playback/video_area_widget.h"

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <QImage>
#include <QTest>

#include <thread>

#include "platform/media/gst_media_graph.h"
#include "platform/media/packed_dib.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

// Full alpha, as grabbed widget pixels carry it.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGreen = 0xFF00C000;

// A solid picture in BGRx.
VideoFrame SolidFrame(uint64_t generation, QRgb colour, int width = 8, int height = 6) {
  const int stride = width * 4;
  // Rows are packed at width × 4 bytes. The shared_ptr frees the buffer with the array deleter.
  auto* bytes = new uint8_t[stride * height];
  for (int i = 0; i < width * height; ++i) {
    bytes[i * 4 + 0] = qBlue(colour);
    bytes[i * 4 + 1] = qGreen(colour);
    bytes[i * 4 + 2] = qRed(colour);
    // The unused fourth byte is set to 0xFF.
    bytes[i * 4 + 3] = 0xFF;
  }
  return {generation, width, height, stride,
          std::shared_ptr<const uint8_t>(bytes, std::default_delete<uint8_t[]>())};
}

class VideoAreaWidgetTest : public ::testing::Test {
 protected:
  VideoAreaWidgetTest() {
    area_.resize(640, 480);
    area_.show();
  }
  QImage Shot() { return area_.grab().toImage(); }

  VideoAreaWidget area_;
};

TEST_F(VideoAreaWidgetTest, PaintsTheNewestPictureAtThePlacementClippedWithBlackAround) {
  area_.Reset(3);
  // The placement sticks out 40 px on both sides and covers rows 100 to 299.
  area_.SetPlacement(-40, 100, 720, 200);  // wider than the area, as a 720 x 480 clip
  // The frame arrives from another thread; the wait below runs Qt's event loop until the paint
  // shows.
  std::thread decoder([&] { area_.PresentFrame(SolidFrame(3, kGreen)); });
  decoder.join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shot().pixel(0, 150) == kGreen; }, 5000));
  const QImage shot = Shot();
  // The 8 × 6 frame fills the whole placement: the right edge and row 299 are green, while rows 99
  // and 300, just outside, stay black.
  EXPECT_EQ(shot.pixel(639, 299), kGreen);
  EXPECT_EQ(shot.pixel(320, 99), kBlack);
  EXPECT_EQ(shot.pixel(320, 300), kBlack);
  // Placement returns the rectangle as set, not clipped to the widget.
  EXPECT_EQ(area_.Placement(), QRect(-40, 100, 720, 200));
}

TEST_F(VideoAreaWidgetTest, DropsFramesOfOtherGenerationsAndForgetsThePictureOnReset) {
  area_.Reset(5);
  area_.SetPlacement(0, 0, 640, 480);
  // Generation 4 is not the one Reset chose, so the frame is dropped.
  area_.PresentFrame(SolidFrame(4, kGreen));  // from the pipeline just replaced
  EXPECT_FALSE(area_.HasPicture());
  area_.PresentFrame(SolidFrame(5, kGreen));
  EXPECT_TRUE(area_.HasPicture());

  area_.Reset(0);  // clip closed: black, and nothing is accepted
  EXPECT_FALSE(area_.HasPicture());
  area_.PresentFrame(SolidFrame(5, kGreen));
  EXPECT_FALSE(area_.HasPicture());
  // With no picture, the area is painted black throughout.
  EXPECT_EQ(Shot().pixel(320, 240), kBlack);
}

TEST_F(VideoAreaWidgetTest, ShowsTheGraphsPictureAsDecoded) {
  gst_init(nullptr, nullptr);
  const MadeClips clips;
  const std::string clip = clips.Make("moving.avi", {"--frames", "10", "--motion", "0:9"});
  ASSERT_FALSE(clip.empty());
  // The widget serves as the graph's frame sink, so decoded frames go straight to it.
  GstMediaGraph graph(&area_, {.fakeAudio = true});
  area_.SetPlacement(0, 0, 640, 480);
  ASSERT_TRUE(graph.Open(clip).ok());
  ASSERT_TRUE(graph.WaitUntilSettled(std::chrono::seconds(5)).ok());
  const std::vector<uint8_t> dib = graph.CurrentImage().value;
  ASSERT_EQ(dib.size(), size_t{kDibHeaderSize} + 640 * 480 * 4);

  // The area shows the bitmap's pixels; its rows run bottom-up.
  const auto pixelOfDib = [&](int x, int y) {
    // The bitmap is bottom-up, so screen row y is bitmap row 479 − y, with its bytes in B, G, R
    // order.
    const uint8_t* p = dib.data() + kDibHeaderSize + (size_t(479 - y) * 640 + x) * 4;
    return qRgb(p[2], p[1], p[0]);
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return area_.HasPicture(); }, 5000));
  // Waits first for a frame to arrive, then for its paint to reach the screen.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shot().pixel(5, 5) == pixelOfDib(5, 5); }, 5000));
  const QImage shot = Shot();
  // Steps of 53 and 71 sample a spread grid over the whole area.
  for (int y = 0; y < 480; y += 53) {
    for (int x = 0; x < 640; x += 71)
      ASSERT_EQ(shot.pixel(x, y), pixelOfDib(x, y)) << x << "," << y;
  }

  graph.Close();
  // Closing the graph resets the area, which drops its picture.
  EXPECT_FALSE(area_.HasPicture());
}

}  // namespace
}  // namespace halvo
