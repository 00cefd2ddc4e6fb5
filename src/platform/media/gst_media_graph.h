#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/media/gst_frame_delivery.h"
#include "platform/media/media_graph.h"

namespace halvo {

class GstClipPipeline;

struct GstMediaGraphOptions {
  // Send the sound to a fake sink (tests, machines without sound). Also forced by the
  // environment variable HALVO_FAKE_AUDIO=1.
  bool fakeAudio = false;
};

// MediaGraph on a GStreamer playbin (GstClipPipeline): pictures to the frame sink, pipeline
// messages tagged with the pipeline's generation to the event handler.
class GstMediaGraph final : public MediaGraph {
 public:
  explicit GstMediaGraph(FrameSink* sink = nullptr, GstMediaGraphOptions options = {});
  ~GstMediaGraph() override;
  GstMediaGraph(const GstMediaGraph&) = delete;
  GstMediaGraph& operator=(const GstMediaGraph&) = delete;

  void SetEventHandler(EventHandler handler) override;
  void SetFrameSink(FrameSink* sink) override;

  MediaResult Open(const std::string& path) override;
  void Close() override;
  bool IsOpen() const override;
  uint64_t Generation() const override;

  MediaResult Run() override;
  MediaResult Pause() override;

  MediaValue<int64_t> Duration(MediaUnit unit) override;
  MediaValue<int64_t> Position(MediaUnit unit) override;
  MediaValue<FrameRate> VideoFrameRate() override;
  MediaResult Seek(int64_t position, MediaUnit unit) override;
  MediaResult SeekAndStep(int64_t frame, int64_t pictures) override;
  MediaResult SetRate(double rate) override;
  MediaResult StepOneFrame() override;

  MediaValue<PictureSize> VideoSize() override;
  MediaValue<std::vector<uint8_t>> CurrentImage() override;

  bool PlaysSound() override;
  void SetVolume(double volume) override;
  void SetMuted(bool muted) override;

  // Blocks until the last open or seek (stepped seeks included) has its picture, at most limit:
  // for tools that read pictures away from any window, never for the UI thread.
  MediaResult WaitUntilSettled(std::chrono::milliseconds limit);

 private:
  MediaResult SetPipelineState(int state);
  MediaValue<int64_t> ToNanoseconds(int64_t position, MediaUnit unit);
  MediaValue<int64_t> FromNanoseconds(int64_t ns, MediaUnit unit);
  MediaValue<int64_t> PipelinePositionNs();
  MediaResult SeekNs(int64_t ns, double rate);
  MediaResult SendStep(int64_t pictures);
  bool SteppedSeekPending();
  void ApplyVolume();

  GstMediaGraphOptions options_;
  FrameRoute route_;
  MediaEventRelay events_;
  std::unique_ptr<GstClipPipeline> pipeline_;
  uint64_t generation_ = 0;
  bool running_ = false;
  double rate_ = 1.0;
  double volume_ = 1.0;
  bool muted_ = false;
  bool stepped_ = false;      // frames stepped since the last seek: audio needs a resync
  bool seekPending_ = false;  // a seek not yet prerolled: its target is the position
  int64_t seekTargetNs_ = 0;
  // The last SeekAndStep that steps; pending until its step is done. A step sent meanwhile would
  // cut its steps short, so that one is added to them instead.
  struct SteppedSeek {
    int64_t frame = 0;
    int64_t pictures = 0;
    uint64_t stepsDoneBefore = 0;
  };
  std::optional<SteppedSeek> steppedSeek_;
};

}  // namespace halvo
