#include "platform/media/media_events.h"

#include <utility>

namespace halvo {

void MediaEventRelay::SetHandler(std::function<void(MediaEvent)> handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void MediaEventRelay::BeginGeneration(uint64_t generation) {
  std::lock_guard lock(mutex_);
  generation_ = generation;
  failure_ = kMediaOk;
}

void MediaEventRelay::Post(MediaEvent event) {
  // Handed on under the lock, so a generation change never overtakes a message of the old one.
  std::lock_guard lock(mutex_);
  if (event.generation != generation_) return;
  if (event.kind == MediaEvent::Kind::kError && failure_ == kMediaOk) failure_ = event.code;
  if (handler_) handler_(std::move(event));
}

MediaCode MediaEventRelay::FailureCode() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

}  // namespace halvo
