/*
 * Wraps a GstMediaGraph made with fake audio and passes each MediaGraph call straight to it, with
 * one exception. PlaysSound always answers true instead of asking the wrapped graph, so the code
 * above it treats the sound as audible. The volume and mute calls are still forwarded, which lets
 * tests drive those controls against the real pipeline. The wrapped graph is held by value, so it
 * lives and dies with this object and needs no separate cleanup.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/gst_media_graph.h"

namespace halvo {

// The real media graph (sound to a fake sink) that says its sound reaches a device, so the
// volume controls are usable on a machine without a sound card.
class SoundingGraph final : public MediaGraph {
 public:
  void SetEventHandler(EventHandler handler) override {
    graph_.SetEventHandler(std::move(handler));
  }
  void SetFrameSink(FrameSink* sink) override { graph_.SetFrameSink(sink); }
  MediaResult Open(const std::string& path) override { return graph_.Open(path); }
  void Close() override { graph_.Close(); }
  bool IsOpen() const override { return graph_.IsOpen(); }
  uint64_t Generation() const override { return graph_.Generation(); }
  MediaResult Run() override { return graph_.Run(); }
  MediaResult Pause() override { return graph_.Pause(); }
  MediaValue<int64_t> Duration(MediaUnit unit) override { return graph_.Duration(unit); }
  MediaValue<int64_t> Position(MediaUnit unit) override { return graph_.Position(unit); }
  MediaValue<FrameRate> VideoFrameRate() override { return graph_.VideoFrameRate(); }
  MediaResult Seek(int64_t position, MediaUnit unit) override {
    return graph_.Seek(position, unit);
  }
  MediaResult SeekAndStep(int64_t frame, int64_t pictures) override {
    return graph_.SeekAndStep(frame, pictures);
  }
  MediaResult SetRate(double rate) override { return graph_.SetRate(rate); }
  MediaResult StepOneFrame() override { return graph_.StepOneFrame(); }
  MediaValue<PictureSize> VideoSize() override { return graph_.VideoSize(); }
  MediaValue<std::vector<uint8_t>> CurrentImage() override { return graph_.CurrentImage(); }
  // Answers true whatever the opened file holds; the wrapped graph is never asked.
  bool PlaysSound() override { return true; }
  void SetVolume(double volume) override { graph_.SetVolume(volume); }
  void SetMuted(bool muted) override { graph_.SetMuted(muted); }

 private:
  // Built with the fake audio option, so playback runs with no audio device present.
  GstMediaGraph graph_{nullptr, GstMediaGraphOptions{.fakeAudio = true}};
};

}  // namespace halvo
