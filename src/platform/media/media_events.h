#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "platform/media/media_result.h"

namespace halvo {

// A message of the pipeline, tagged with the generation of the pipeline that sent it.
struct MediaEvent {
  // kPrerolled: the clip's first picture is ready and its facts can be read.
  // kMissingDecoder: the chain needs a plug-in that is not installed.
  // kSettled: a later seek or step has put its picture in place.
  enum class Kind { kPrerolled, kEndOfStream, kError, kMissingDecoder, kSettled };
  Kind kind = Kind::kEndOfStream;
  uint64_t generation = 0;
  MediaCode code = kMediaOk;  // kError only
  // kError: the pipeline's own description; kMissingDecoder: GStreamer's description of the
  // missing plug-in ("H.264 decoder").
  std::string text;
  std::string mediaType;  // kMissingDecoder: what it would decode ("video/x-h264")
};

// Hands pipeline messages from the streaming threads to the graph's event handler. Only
// messages of the current generation pass: one from a pipeline already replaced by the next
// clip is dropped.
class MediaEventRelay {
 public:
  void SetHandler(std::function<void(MediaEvent)> handler);
  // A new pipeline starts: forget the previous one's failure.
  void BeginGeneration(uint64_t generation);
  // Any thread.
  void Post(MediaEvent event);
  // The code of the first error of the current generation, kMediaOk when none.
  MediaCode FailureCode() const;

 private:
  mutable std::mutex mutex_;
  std::function<void(MediaEvent)> handler_;
  uint64_t generation_ = 0;
  MediaCode failure_ = kMediaOk;
};

}  // namespace halvo
