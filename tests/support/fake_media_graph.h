#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/media/media_graph.h"

namespace halvo {

// A media graph without a pipeline: clips are lengths in frames at 30 fps, the position moves
// only when the test says so, and events go out when the test sends them.
class FakeMediaGraph final : public MediaGraph {
 public:
  struct Clip {
    int64_t frames = 300;
    bool sound = true;
  };
  // The clips this graph can open by path; any other path opens as the default clip.
  std::map<std::string, Clip> clips;
  FrameRate rate{30, 1};

  // What the controller did.
  std::vector<std::string> opened;
  bool running = false;
  double playRate = 1.0;
  int64_t frame = 0;  // the shown picture
  double volume = 1.0;
  bool muted = false;
  int seeks = 0;

  // The test's side of the pipeline.
  void Send(MediaEvent::Kind kind, MediaCode code = kMediaOk) {
    if (handler_) handler_({kind, generation_, code, {}, {}});
  }
  void Preroll() { Send(MediaEvent::Kind::kPrerolled); }
  void Advance(int64_t frames) { frame += frames; }

  void SetEventHandler(EventHandler handler) override { handler_ = std::move(handler); }
  void SetFrameSink(FrameSink*) override {}
  MediaResult Open(const std::string& path) override {
    ++generation_;
    opened.push_back(path);
    current_ = clips.contains(path) ? clips[path] : Clip{};
    open_ = true;
    running = false;
    frame = 0;
    return {};
  }
  void Close() override {
    open_ = false;
    running = false;
  }
  bool IsOpen() const override { return open_; }
  uint64_t Generation() const override { return generation_; }
  MediaResult Run() override {
    running = true;
    return {};
  }
  MediaResult Pause() override {
    running = false;
    return {};
  }
  MediaValue<int64_t> Duration(MediaUnit unit) override {
    return MediaValue<int64_t>::Success(
        unit == MediaUnit::kFrames ? current_.frames : NanosecondsFromFrame(current_.frames, rate));
  }
  MediaValue<int64_t> Position(MediaUnit unit) override {
    return MediaValue<int64_t>::Success(
        unit == MediaUnit::kFrames ? frame : NanosecondsFromFrame(frame, rate));
  }
  MediaValue<FrameRate> VideoFrameRate() override { return MediaValue<FrameRate>::Success(rate); }
  MediaResult Seek(int64_t position, MediaUnit unit) override {
    ++seeks;
    frame = unit == MediaUnit::kFrames ? position : FrameFromNanoseconds(position, rate);
    return {};
  }
  MediaResult SeekAndStep(int64_t stamp, int64_t pictures) override {
    ++seeks;
    frame = stamp + pictures;
    return {};
  }
  MediaResult SetRate(double r) override {
    playRate = r;
    return {};
  }
  MediaResult StepOneFrame() override {
    running = false;
    ++frame;
    return {};
  }
  MediaValue<PictureSize> VideoSize() override {
    return MediaValue<PictureSize>::Success({640, 480});
  }
  MediaValue<std::vector<uint8_t>> CurrentImage() override {
    return MediaValue<std::vector<uint8_t>>::Failure(kMediaNoPicture);
  }
  bool PlaysSound() override { return current_.sound; }
  void SetVolume(double v) override { volume = v; }
  void SetMuted(bool m) override { muted = m; }

 private:
  EventHandler handler_;
  uint64_t generation_ = 0;
  bool open_ = false;
  Clip current_;
};

}  // namespace halvo
