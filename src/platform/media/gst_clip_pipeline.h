#pragma once

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/media/gst_frame_delivery.h"
#include "platform/media/media_events.h"

namespace halvo {

// One clip's playbin: video to an appsink that hands pictures to the frame route, sound to the
// system's sink (or a fake one), bus messages tagged with the generation to the event relay.
// Destroying it stops the streaming threads before it returns.
class GstClipPipeline {
 public:
  // Takes over clipFd, an open regular file. nullptr when a fixed element is missing.
  static std::unique_ptr<GstClipPipeline> Build(int clipFd, uint64_t generation, bool fakeAudio,
                                                FrameRoute& route, MediaEventRelay& events);
  ~GstClipPipeline();
  GstClipPipeline(const GstClipPipeline&) = delete;
  GstClipPipeline& operator=(const GstClipPipeline&) = delete;

  GstElement* playbin() const { return playbin_; }
  GstElement* appsink() const { return appsink_; }
  // The sound goes to a device, not to the fake sink.
  bool soundDevice() const { return soundDevice_; }
  // Steps finished so far.
  uint64_t stepsDone();
  // Waits at most limit for a step to finish after the first `seen`; false when none did.
  bool WaitForStepDoneAfter(uint64_t seen, std::chrono::nanoseconds limit);

  // A file's length does not change while it plays; asking the whole chain every tick does cost.
  std::optional<int64_t> durationNs;

 private:
  GstClipPipeline() = default;
  static GstFlowReturn OnPreroll(GstElement* sink, gpointer self);
  static GstFlowReturn OnSample(GstElement* sink, gpointer self);
  static GstBusSyncReply OnBusMessage(GstBus* bus, GstMessage* message, gpointer self);

  GstElement* playbin_ = nullptr;  // owned
  GstElement* appsink_ = nullptr;  // owned by playbin
  int clipFd_ = -1;                // owned
  bool soundDevice_ = false;
  uint64_t generation_ = 0;
  FrameRoute* route_ = nullptr;
  MediaEventRelay* events_ = nullptr;
  std::atomic<bool> prerolled_{false};
  std::mutex stepLock_;
  std::condition_variable stepDone_;
  uint64_t stepsDone_ = 0;
};

}  // namespace halvo
