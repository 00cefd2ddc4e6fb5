/*
 * Exercises GstMediaGraph on AVI clips generated once per suite. It covers opening and preroll,
 * size and duration in nanoseconds and frames, bitmap snapshots, seeking and frame stepping, rate,
 * end of stream, error codes for unplayable paths, per-generation event filtering and object
 * leaks. The fixture routes graph events from streaming threads into a mutex-guarded EventLog, and
 * decoded frames into a RecordingFrameSink. Tests wait on generation-tagged events, sink frame
 * counts and WaitUntilSettled rather than fixed sleeps, so results don't depend on timing.
 */
#include "platform/media/gst_media_graph.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/media/gst_decoder_check.h"
#include "platform/media/packed_dib.h"
#include "platform_media/recording_frame_sink.h"
#include "support/fifo_unblocker.h"
#include "support/made_clips.h"
#include "support/media_leak_check.h"

namespace halvo {
namespace {

using namespace std::chrono_literals;

// Polls a condition until it holds or the deadline passes.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = 5s) {
  // The steady clock is used so that wall-clock changes cannot cut or stretch the wait. The
  // condition is checked before the deadline on each pass, so a condition that already holds
  // returns true even with a zero limit.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The last byte is widened to uint32_t before the 24-bit shift. A uint8_t promotes to int, and a
// high bit shifted there would overflow a signed int.
uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

// The graph's events as they arrive on the streaming threads.
class EventLog {
 public:
  void Add(MediaEvent event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  // Swapping with an empty vector returns every event and clears the log under one lock.
  std::vector<MediaEvent> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }
  // Waits for an event of the kind and generation; true when it came (and was taken).
  bool WaitFor(MediaEvent::Kind kind, uint64_t generation, std::chrono::milliseconds limit = 5s) {
    return halvo::WaitFor(
        [&] {
          std::lock_guard lock(mutex_);
          // Removes every matching event, not just one, and reports true if any was removed;
          // events of other kinds or generations stay for Take.
          return std::erase_if(events_, [&](const MediaEvent& e) {
                   return e.kind == kind && e.generation == generation;
                 }) > 0;
        },
        limit);
  }

 private:
  std::mutex mutex_;
  std::vector<MediaEvent> events_;
};

class GstMediaGraphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The clips are made once and shared by all tests in the suite. gst_init must run before any
    // graph is built.
    gst_init(nullptr, nullptr);
    clips_ = new MadeClips;
    // 2 s at 30 fps with sound; the object moves throughout, so every frame differs.
    moving_ = clips_->Make("moving.avi", {"--frames", "60", "--motion", "0:59", "--audio"});
    // 45 frames at 15 fps is 3 s at 352 × 288, again matching the Facts table.
    mpeg4_ = clips_->Make("mpeg4.avi",
                          {"--frames", "45", "--rate", "15", "--width", "352", "--height", "288",
                           "--kind", "mpeg4", "--motion", "0:44", "--keyframe-every", "10"});
  }
  static void TearDownTestSuite() { delete clips_; }

  void SetUp() override {
    // Checked in each test, because a failure in SetUpTestSuite cannot fail the test itself.
    ASSERT_FALSE(moving_.empty()) << "clip maker failed";
    // The handler is set before any Open, so no event of the first pipeline is lost.
    graph_.SetEventHandler([this](MediaEvent event) { log_.Add(std::move(event)); });
  }

  // Opens the clip and waits until it is prerolled.
  void OpenReady(const std::string& path) {
    ASSERT_TRUE(graph_.Open(path).ok());
    // Waiting on the current generation ignores preroll events left over from an earlier clip.
    ASSERT_TRUE(log_.WaitFor(MediaEvent::Kind::kPrerolled, graph_.Generation()));
  }

  // Seeks to the frame and waits for the picture there.
  void SeekAndSettle(int64_t frame) {
    // The frame count is read before the seek, so the wait is for a new frame and not for the one
    // already shown.
    const int seen = sink_.count();
    ASSERT_TRUE(graph_.Seek(frame, MediaUnit::kFrames).ok());
    ASSERT_TRUE(sink_.WaitForFrameAfter(seen));
    // Settling after the frame arrives makes Position and CurrentImage reflect the seek.
    ASSERT_TRUE(graph_.WaitUntilSettled(5s).ok());
  }

  bool WaitForEnd(std::chrono::milliseconds limit = 5s) {
    return log_.WaitFor(MediaEvent::Kind::kEndOfStream, graph_.Generation(), limit);
  }

  std::vector<uint8_t> Image() {
    const MediaValue<std::vector<uint8_t>> image = graph_.CurrentImage();
    EXPECT_TRUE(image.ok()) << std::hex << image.code;
    return image.value;
  }

  int64_t Position(MediaUnit unit = MediaUnit::kNanoseconds) {
    const MediaValue<int64_t> position = graph_.Position(unit);
    EXPECT_TRUE(position.ok()) << std::hex << position.code;
    return position.value;
  }

  static inline MadeClips* clips_ = nullptr;
  static inline std::string moving_;
  static inline std::string mpeg4_;
  EventLog log_;
  RecordingFrameSink sink_;
  // Fake audio means no sound device is needed, and PlaysSound then reports false.
  GstMediaGraph graph_{&sink_, GstMediaGraphOptions{.fakeAudio = true}};
};

TEST_F(GstMediaGraphTest, OpensWithoutWaitingAndPrerollsTheFirstPicture) {
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(graph_.Open(moving_).ok());
  // Open returns before preroll, so the first picture is waited for separately.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_TRUE(graph_.IsOpen());
  // Open resets the sink exactly once, with the new generation.
  EXPECT_EQ(sink_.resets(), std::vector<uint64_t>{graph_.Generation()});
  ASSERT_TRUE(log_.WaitFor(MediaEvent::Kind::kPrerolled, graph_.Generation()));
  ASSERT_TRUE(sink_.WaitForFrameAfter(0));
  const VideoFrame frame = sink_.newest();
  EXPECT_EQ(frame.generation, graph_.Generation());
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.height, 480);
  // Rows may be padded, so only a lower bound of 4 bytes per pixel is checked.
  EXPECT_GE(frame.stride, 640 * 4);
  EXPECT_EQ(Position(), 0);
  EXPECT_FALSE(graph_.PlaysSound());  // the fake sink is no device
}

struct Facts {
  const std::string* path;
  int width, height;
  int64_t ns, frames;
};

TEST_F(GstMediaGraphTest, ReportsDurationAndPictureSizeInEitherUnit) {
  for (const Facts& clip : {Facts{&moving_, 640, 480, 2'000'000'000, 60},
                            Facts{&mpeg4_, 352, 288, 3'000'000'000, 45}}) {
    SCOPED_TRACE(*clip.path);
    OpenReady(*clip.path);
    const MediaValue<PictureSize> size = graph_.VideoSize();
    ASSERT_TRUE(size.ok());
    EXPECT_EQ(size.value.width, clip.width);
    EXPECT_EQ(size.value.height, clip.height);
    EXPECT_EQ(graph_.Duration(MediaUnit::kNanoseconds).value, clip.ns);
    EXPECT_EQ(graph_.Duration(MediaUnit::kFrames).value, clip.frames);
  }
}

TEST_F(GstMediaGraphTest, CurrentImageIsAPackedBitmapOfThePicture) {
  OpenReady(moving_);
  const std::vector<uint8_t> dib = Image();
  // A 40-byte info header followed by 640 × 480 pixels of 4 bytes each.
  ASSERT_EQ(dib.size(), size_t{kDibHeaderSize} + 640 * 480 * 4);
  // The standard BITMAPINFOHEADER fields: header size, width, height, bit count at offset 14,
  // compression at 16 and image size at 20.
  EXPECT_EQ(Le32(dib, 0), 40u);
  EXPECT_EQ(Le32(dib, 4), 640u);
  EXPECT_EQ(Le32(dib, 8), 480u);  // positive: rows bottom-up
  EXPECT_EQ(dib[14], 32);
  EXPECT_EQ(Le32(dib, 16), 0u);
  EXPECT_EQ(Le32(dib, 20), 640u * 480 * 4);
  // The last row of the bitmap is the top row of the frame handed to the sink.
  const VideoFrame frame = sink_.newest();
  const uint8_t* top = frame.pixels.get();
  // Row 479 of the bottom-up bitmap is the frame's top row. Only the three colour bytes are
  // compared.
  const uint8_t* lastRow = dib.data() + kDibHeaderSize + size_t{479} * 640 * 4;
  for (int x = 0; x < 640; x += 37) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(lastRow[x * 4 + c], top[x * 4 + c]);
  }
}

TEST_F(GstMediaGraphTest, SeekAndStepMoveThePausedPictureFrameByFrame) {
  for (const std::string* clip : {&moving_, &mpeg4_}) {
    SCOPED_TRACE(*clip);
    OpenReady(*clip);
    const std::vector<uint8_t> first = Image();

    // The picture after stepping from 20 is the one a seek to 21 shows, and so on.
    std::vector<std::vector<uint8_t>> sought;
    // Seeks to 20, 21 and 22 first, to get reference pictures for the stepping checks below.
    for (int64_t frame : {20, 21, 22}) {
      SeekAndSettle(frame);
      EXPECT_EQ(Position(MediaUnit::kFrames), frame);
      sought.push_back(Image());
    }
    // The object moves in every frame, so these pictures must differ.
    EXPECT_NE(sought[0], first);
    EXPECT_NE(sought[1], sought[0]);

    // Back at 20, each step must show the picture a seek gave, at index frame − 20.
    SeekAndSettle(20);
    for (int64_t frame : {21, 22}) {
      const int seen = sink_.count();
      ASSERT_TRUE(graph_.StepOneFrame().ok());
      ASSERT_TRUE(sink_.WaitForFrameAfter(seen));
      ASSERT_TRUE(graph_.WaitUntilSettled(5s).ok());
      EXPECT_EQ(Position(MediaUnit::kFrames), frame);
      EXPECT_EQ(Image(), sought[frame - 20]) << "frame " << frame;
    }
  }
}

TEST_F(GstMediaGraphTest, PauseAndSeekToTheStartShowTheFirstPicture) {
  OpenReady(moving_);
  const std::vector<uint8_t> first = Image();
  ASSERT_TRUE(graph_.Run().ok());
  // 0.3 s is about 9 frames at 30 fps, so by then the running picture has moved away from the
  // first.
  ASSERT_TRUE(WaitFor([&] { return Position() > 300'000'000; }));
  ASSERT_TRUE(graph_.Pause().ok());
  SeekAndSettle(0);
  EXPECT_EQ(Position(), 0);
  EXPECT_EQ(Image(), first);
}

TEST_F(GstMediaGraphTest, HalfRatePlaysAtHalfTheClockSpeed) {
  OpenReady(moving_);
  ASSERT_TRUE(graph_.SetRate(0.5).ok());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(graph_.Run().ok());
  // 400,000,000 ns is 12 frames at 30 fps.
  ASSERT_TRUE(WaitFor([&] { return Position() >= 400'000'000; }));  // 0.4 s of media
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // 0.4 s of media at half speed takes 0.8 s (1.0 would take 0.4 s).
  EXPECT_GT(wall, 0.7);
}

TEST_F(GstMediaGraphTest, TheEndOfStreamIsPushedWhenPlayingReachesIt) {
  OpenReady(moving_);
  // Paused past the end (as fast-forward stepping can leave it): no end is reported.
  ASSERT_TRUE(graph_.Seek(70, MediaUnit::kFrames).ok());
  // The 300 ms limit only bounds how long the test waits for the end not to come.
  EXPECT_FALSE(WaitForEnd(300ms));
  // Running from there the end comes.
  ASSERT_TRUE(graph_.Run().ok());
  EXPECT_TRUE(WaitForEnd());
  // Playing the last frames to the end.
  ASSERT_TRUE(graph_.Pause().ok());
  // Frame 55 leaves five frames to play before the end.
  SeekAndSettle(55);
  ASSERT_TRUE(graph_.Run().ok());
  EXPECT_TRUE(WaitForEnd());
}

TEST_F(GstMediaGraphTest, FileThatCannotBePlayedReportsAnErrorWithACode) {
  // A regular file of plain text reaches GStreamer and fails there, so any GStreamer error code is
  // accepted.
  const std::string text = clips_->PathOf("notes.avi");
  std::ofstream(text) << "not a clip at all\n";
  FifoUnblocker fifo(clips_->PathOf("fifo.avi"));
  ASSERT_TRUE(fifo.made());
  struct Case {
    std::string path;
    bool pipelineBuilt;  // only regular files reach GStreamer
    MediaCode code;      // 0: any GStreamer error
  };
  const Case cases[] = {
      {text, true, 0},
      {clips_->PathOf("missing.avi"), false, MediaErrorCode(3, GST_RESOURCE_ERROR_NOT_FOUND)},
      {fifo.path(), false, MediaErrorCode(3, GST_RESOURCE_ERROR_OPEN_READ)},
      {"/dev/zero", false, MediaErrorCode(3, GST_RESOURCE_ERROR_OPEN_READ)},
      {clips_->PathOf(""), false, MediaErrorCode(3, GST_RESOURCE_ERROR_OPEN_READ)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto start = std::chrono::steady_clock::now();
    // Open succeeds even for unplayable paths. The failure shows up later, as a duration code and
    // an error event.
    EXPECT_TRUE(graph_.Open(c.path).ok());  // only the fixed elements count here
    // Every case, including the FIFO and /dev/zero, must return within 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(graph_.IsOpen(), c.pipelineBuilt);
    // kMediaQueryFailed is polled past until the duration query yields the graph's final code.
    ASSERT_TRUE(WaitFor(
        [&] { return graph_.Duration(MediaUnit::kNanoseconds).code != kMediaQueryFailed; }));
    const MediaValue<int64_t> duration = graph_.Duration(MediaUnit::kNanoseconds);
    EXPECT_FALSE(duration.ok());
    // The mask keeps the top three hex digits, so the code must start with 0x800. For example,
    // MediaErrorCode with domain 3 gives 0x8003xxxx.
    EXPECT_EQ(duration.code & 0xFFF00000u, 0x80000000u) << std::hex << duration.code;
    if (c.code != 0) {
      EXPECT_EQ(duration.code, c.code) << std::hex << duration.code;
    }
    // A failed path still counts as opened, so the code is never kMediaNotOpen before Close.
    EXPECT_NE(duration.code, kMediaNotOpen);
    EXPECT_FALSE(graph_.VideoSize().ok());
    ASSERT_TRUE(log_.WaitFor(MediaEvent::Kind::kError, graph_.Generation()));
    // Clears this case's events before the next path is opened.
    log_.Take();
  }
  graph_.Close();
  // Only Close makes queries report kMediaNotOpen.
  EXPECT_EQ(graph_.Duration(MediaUnit::kNanoseconds).code, kMediaNotOpen);
  // The graph goes on with a good clip.
  OpenReady(moving_);
  EXPECT_TRUE(graph_.Duration(MediaUnit::kNanoseconds).ok());
}

TEST_F(GstMediaGraphTest, MessagesOfAReplacedPipelineAreDropped) {
  OpenReady(moving_);
  const uint64_t first = graph_.Generation();
  // Frame 58 is near the end, so the first clip's end of stream may race with the next Open.
  SeekAndSettle(58);
  ASSERT_TRUE(graph_.Run().ok());
  log_.Take();          // the first clip's own events so far
  graph_.Open(mpeg4_);  // the first clip's end may come meanwhile
  EXPECT_GT(graph_.Generation(), first);
  ASSERT_TRUE(log_.WaitFor(MediaEvent::Kind::kPrerolled, graph_.Generation()));
  ASSERT_TRUE(sink_.WaitForFrameAfter(0));
  for (const MediaEvent& event : log_.Take()) EXPECT_EQ(event.generation, graph_.Generation());
  EXPECT_EQ(sink_.newest().generation, graph_.Generation());
  // Replacing a clip resets the sink to 0 between the old and new generations.
  EXPECT_EQ(sink_.resets(), (std::vector<uint64_t>{first, 0, graph_.Generation()}));

  graph_.Close();
  EXPECT_FALSE(graph_.IsOpen());
  EXPECT_EQ(sink_.resets().back(), 0u);
  // With no pipeline, Run refuses with kMediaNotOpen.
  EXPECT_EQ(graph_.Run().code, kMediaNotOpen);
}

TEST_F(GstMediaGraphTest, ClosedPipelinesAndTheirMessagesAreFreed) {
  MediaObjectTally tally;
  // The tally depends on the GStreamer leaks tracer being active.
  ASSERT_TRUE(tally.active()) << "the leaks tracer is off";
  for (const std::string& clip : {moving_, mpeg4_}) {
    OpenReady(clip);
    SeekAndSettle(40);
    ASSERT_TRUE(graph_.Run().ok());
    ASSERT_TRUE(WaitForEnd());
  }
  // After two opens only one playbin is alive, because the replaced one was freed.
  EXPECT_EQ(tally.NetGain("GstPlayBin"), 1);
  graph_.Close();
  EXPECT_EQ(tally.NetGain("GstPlayBin"), 0);
  // No message objects outlive the closed pipeline.
  EXPECT_EQ(tally.NetGain("GstMessage"), 0);
}

TEST(GstDecoderCheckTest, FindsTheInstalledDecoders) {
  gst_init(nullptr, nullptr);
  // nullopt means every decoder that was checked is installed.
  EXPECT_EQ(CheckDecoders(), std::nullopt);
}

}  // namespace
}  // namespace halvo
