#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/media_result.h"

namespace halvo {

// A message of the pipeline, tagged with the generation of the pipeline that sent it.
struct MediaEvent {
  // kMissingDecoder: the chain needs a plug-in that is not installed.
  enum class Kind { kEndOfStream, kError, kMissingDecoder };
  Kind kind = Kind::kEndOfStream;
  uint64_t generation = 0;
  MediaCode code = kMediaOk;  // kError only
  // kError: the pipeline's own description; kMissingDecoder: GStreamer's description of the
  // missing plug-in ("H.264 decoder").
  std::string text;
  std::string mediaType;  // kMissingDecoder: what it would decode ("video/x-h264")
};

// Carries pipeline messages from the streaming threads to the UI thread. Only messages of the
// current generation count: one from a pipeline already replaced by the next clip is dropped.
class MediaEventQueue {
 public:
  // A new pipeline starts: forget everything of the previous ones.
  void BeginGeneration(uint64_t generation);
  // Any thread.
  void Post(MediaEvent event);
  // The current generation's messages since the last call, oldest first.
  std::vector<MediaEvent> Drain();

  // Playback left the end behind (a seek): the next end has to be reported anew, and an end
  // still queued for Drain is stale, so it goes too.
  void ClearEnd();
  bool EndReached() const;
  // Waits at most limit for the end or a failure of the current generation; true when one came.
  bool WaitForEndOrFailure(std::chrono::milliseconds limit);
  // The code of the first error of the current generation, kMediaOk when none.
  MediaCode FailureCode() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t generation_ = 0;
  std::vector<MediaEvent> pending_;
  bool endReached_ = false;
  MediaCode failure_ = kMediaOk;
};

}  // namespace halvo
