// Clips from the clip maker: GStreamer plays them and the scanner reads them.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include "clip/clip_bytes.h"
#include "clip/clip_scanner.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

// The outcome of one playback: ended is true only when end of stream arrived within the wait, and
// videoFrames counts the buffers the video sink handed off.
struct Played {
  bool ended = false;  // end of stream, no error
  int videoFrames = 0;
};

// Handoff handler of the video fakesink: the user data is the address of the int counter, so each
// video buffer that reaches the sink adds one.
void CountFrame(GstElement*, GstBuffer*, GstPad*, gpointer frames) { ++*static_cast<int*>(frames); }

// Plays the clip through playbin as fast as it decodes, video and audio into fakesinks.
Played PlayToEnd(const std::string& path) {
  Played played;
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  GstElement* video = gst_element_factory_make("fakesink", nullptr);
  GstElement* audio = gst_element_factory_make("fakesink", nullptr);
  // With sync off the sink never waits on the clock, so a clip plays as fast as it decodes;
  // without signal-handoffs the sink emits no handoff and the count would stay 0.
  g_object_set(video, "sync", FALSE, "signal-handoffs", TRUE, nullptr);
  g_object_set(audio, "sync", FALSE, nullptr);
  // The counter lives in played, which outlasts the pipeline: the pipeline goes to NULL before
  // played is returned, so no handoff can arrive afterwards.
  g_signal_connect(video, "handoff", G_CALLBACK(CountFrame), &played.videoFrames);
  // playbin takes a URI, not a path, so the file path is turned into a file URI first.
  gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
  g_object_set(playbin, "uri", uri, "video-sink", video, "audio-sink", audio, nullptr);
  g_free(uri);
  gst_element_set_state(playbin, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(playbin);
  // Waits at most 60 seconds for end of stream or an error; on a timeout the message is null and
  // ended stays false.
  GstMessage* message = gst_bus_timed_pop_filtered(
      bus, 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  if (message) {
    // An error message also ends the wait, but leaves ended false.
    played.ended = GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    gst_message_unref(message);
  }
  gst_object_unref(bus);
  // The pipeline is brought to NULL before the last unref so that GStreamer releases its
  // resources.
  gst_element_set_state(playbin, GST_STATE_NULL);
  gst_object_unref(playbin);
  return played;
}

// gst_init runs once for the suite, before any test; clips_ is a fresh fixture member for each
// test.
class MadeClip : public testing::Test {
 protected:
  static void SetUpTestSuite() { gst_init(nullptr, nullptr); }
  MadeClips clips_;
};

// A 60-frame clip with an object moving in frames 20 to 39: playbin must decode all 60 frames, and
// the probe must find a per-frame index, not a key-frame one.
TEST_F(MadeClip, MotionJpegPlaysAndScansFramePerFrame) {
  const std::string path = clips_.Make("mjpeg.avi", {"--frames", "60", "--width", "320", "--height",
                                                     "240", "--audio", "--motion", "20:39"});
  ASSERT_FALSE(path.empty());

  const Played played = PlayToEnd(path);
  EXPECT_TRUE(played.ended);
  EXPECT_EQ(played.videoFrames, 60);

  ClipInfo info;
  ASSERT_TRUE(ProbeIndexKind(path, info));
  EXPECT_FALSE(info.keyframeIndex);
  const ScanResult result = ScanClip(path, info.keyframeIndex);
  const FrameIndex& index = result.frameIndex;
  // A frame rate of 30 shows as "30".
  EXPECT_EQ(result.frameRateText, u"30");
  EXPECT_EQ(result.recordDatePane, u"2012.06.22");
  EXPECT_TRUE(result.messages.empty());
  // ASSERT, not EXPECT, so the Get calls below never read past a short index.
  ASSERT_EQ(index.size(), 60);
  // Still frames share one size; frames with the moving object are far larger.
  EXPECT_EQ(index.Get(0), index.Get(19));
  EXPECT_EQ(index.Get(0), index.Get(59));
  // Each frame with the object must exceed the still frame 0 by more than 1000 bytes; f is
  // streamed so a failure names the frame.
  for (int f = 20; f < 40; ++f) EXPECT_GT(index.Get(f) - index.Get(0), 1000) << f;
}

// A key frame every 30 of 90 frames, and a scale of 1001 over a rate of 30000, which is about
// 29.97 frames a second.
TEST_F(MadeClip, Mpeg4PlaysAndScansKeyFrames) {
  const std::string path = clips_.Make(
      "mpeg4.avi", {"--kind", "mpeg4", "--frames", "90", "--keyframe-every", "30", "--scale",
                    "1001", "--rate", "30000", "--audio", "--record-name", "CAM\\2013_01_05_0800"});
  ASSERT_FALSE(path.empty());

  const Played played = PlayToEnd(path);
  EXPECT_TRUE(played.ended);
  EXPECT_EQ(played.videoFrames, 90);

  ClipInfo info;
  ASSERT_TRUE(ProbeIndexKind(path, info));
  EXPECT_TRUE(info.keyframeIndex);
  const ScanResult result = ScanClip(path, info.keyframeIndex);
  // 29.97 shows as "29": the fraction is cut off, not rounded.
  EXPECT_EQ(result.frameRateText, u"29");
  // The underscores of the record name become dots, and the 15 characters are padded with 9 NULs,
  // 24 in all.
  EXPECT_EQ(result.recordDateText, u"2013.01.05.0800" + std::u16string(9, u'\0'));
  // Key frames at 0, 30 and 60 make 3 index entries.
  EXPECT_EQ(result.frameIndex.size(), 3);
}

TEST_F(MadeClip, LayoutOptionsReachTheScanner) {
  struct Case {
    std::vector<std::string> options;
    std::vector<ScanMessage> messages;
    std::u16string recordDatePane;
    int entries;
  };
  // A movie list at offset 1024 raises the limit message and one at 1023 does not, so the two
  // cases pin the boundary; without a record name the date pane falls back to the file name.
  const Case cases[] = {
      {{"--movi-at", "1024"},
       {{std::u16string(kMoviAtLimitText), PromptIcon::None}},
       u"2012.06.22",
       5},
      {{"--movi-at", "1023"}, {}, u"2012.06.22", 5},
      {{"--extra-markers", "--record-name", "2001_02_03"}, {}, u"2001.02.03", 5},
      {{"--no-record-name"}, {}, u"made.avi", 5},
      // The last index record cut: the movie list still holds every frame.
      {{"--truncate", "1"}, {}, u"2012.06.22", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> options{"--frames", "5", "--width", "64", "--height", "48"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const std::string path = clips_.Make("made.avi", options);
    ASSERT_FALSE(path.empty());
    // Every clip here is per-frame, so the scan is asked for no key-frame index.
    const ScanResult result = ScanClip(path, false);
    EXPECT_EQ(result.messages, c.messages);
    EXPECT_EQ(result.recordDatePane, c.recordDatePane);
    EXPECT_EQ(result.frameIndex.size(), c.entries);
  }
}

// A scan that keeps only a rebuilt index's sizes tallies the same index as one that keeps them
// all, and reads the very same sizes (and key frames' frames) again from each kind of index.
TEST_F(MadeClip, SizesReadAgainAreTheSizesAScanKeeps) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    IndexSource source;
  };
  const std::vector<std::string> keyFrames = {"--kind", "mpeg4", "--keyframe-every", "7"};
  // Takes options by value, so each call appends to its own copy and keyFrames is left unchanged.
  const auto with = [](std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
  };
  const Case cases[] = {
      {"recorder", {"--frames", "40"}, IndexSource::Recorder},
      {"recorder, key frames", with({"--frames", "90"}, keyFrames), IndexSource::Recorder},
      {"idx1", {"--frames", "40", "--movi-at", "2048"}, IndexSource::Idx1},
      {"idx1, key frames", with({"--frames", "90", "--movi-at", "2048"}, keyFrames),
       IndexSource::Idx1},
      {"opendml", {"--frames", "35", "--opendml", "10"}, IndexSource::OpenDml},
      {"opendml, key frames", with({"--frames", "35", "--opendml", "10"}, keyFrames),
       IndexSource::OpenDml},
      {"rebuilt", {"--frames", "40", "--truncate", "2000"}, IndexSource::Rebuilt},
      {"rebuilt, key frames", with({"--frames", "90", "--truncate", "2000"}, keyFrames),
       IndexSource::Rebuilt},
  };
  // Collects each size read back with its key frame's frame, or with -1 when the sink gets no
  // frames.
  struct Taken final : IndexSink {
    std::vector<std::pair<int32_t, int64_t>> records;
    void Take(std::span<const int32_t> sizes, std::span<const int64_t> frames) override {
      for (size_t i = 0; i < sizes.size(); ++i) {
        // frames is either empty or as long as sizes, so frames[i] is read only when it is there.
        records.emplace_back(sizes[i], frames.empty() ? -1 : frames[i]);
      }
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path =
        clips_.Make("sizes.avi", with({"--width", "16", "--height", "16"}, c.options));
    ASSERT_FALSE(path.empty());
    ClipInfo info;
    ASSERT_TRUE(ProbeIndexKind(path, info));
    const ScanResult kept = ScanClip(path, info.keyframeIndex);
    // A scan asked to keep only a rebuilt index's sizes; it must still tally the same source,
    // frame count and sizes as a full scan.
    const ScanResult left = ScanClip(path, info.keyframeIndex, nullptr, KeptSizes::Rebuilt);
    EXPECT_EQ(kept.indexSource, c.source);
    EXPECT_EQ(left.indexSource, c.source);
    EXPECT_EQ(left.videoFrames, kept.videoFrames);
    EXPECT_EQ(left.sizes, kept.sizes);
    EXPECT_EQ(kept.sizes.entries, kept.frameIndex.size());
    // That scan keeps a frame index only when the index was rebuilt; for the recorder, idx1 and
    // OpenDML sources it leaves it empty.
    EXPECT_EQ(left.frameIndex.empty(), c.source != IndexSource::Rebuilt);

    Taken again;
    // Reads the sizes again from the file, guided by the lean scan's result, and must yield
    // exactly what the full scan's index holds.
    ASSERT_TRUE(VisitTakenSizes(path, left, again));
    std::vector<std::pair<int32_t, int64_t>> expected;
    const FrameIndex& index = kept.frameIndex;
    for (int slot = 0; slot < index.size(); ++slot) {
      expected.emplace_back(index.Get(slot),
                            index.hasKeyFrames() ? index.KeyFrameOfSlot(slot) : -1);
    }
    EXPECT_EQ(again.records, expected);
    // More than one record, so an empty or single-entry read cannot pass by chance.
    EXPECT_GT(expected.size(), 1u);
  }
}

}  // namespace
}  // namespace halvo
