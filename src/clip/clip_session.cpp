/*
 * Holds the state of the one open clip: its path, probed info, record start and the scan result it
 * took. Open either takes a result offered earlier for that path or starts a background scan; both
 * arrive on a queued call and are taken only if they still belong to the current clip. Take then
 * stores the result and emits scanDone, and the motion queries and frameIndex answer empty until a
 * result is taken.
 */
#include "clip/clip_session.h"

#include "clip/motion_events.h"
#include "clip/recorded_order.h"

namespace halvo {

ClipSession::ClipSession(QObject* parent) : QObject(parent) {}

ClipSession::~ClipSession() { workers_.CancelAll(); }

void ClipSession::Forget() {
  // A scan of the previous clip hands nothing over to this one.
  workers_.CancelAll();
  // Queued takes of offered results compare against serial_, so bumping it drops those made for
  // the previous clip.
  ++serial_;
  path_.clear();
  info_ = ClipInfo();
  recordStart_.reset();
  result_.reset();
}

void ClipSession::Open(const std::string& path) {
  Forget();
  path_ = path;
  // keyframeIndex is set here before the scan starts, as both the scan and the motion queries read
  // it.
  ProbeIndexKind(path_, info_);
  recordStart_ = ClipRecordTime(path_);
  if (const auto offered = offered_.find(path_); offered != offered_.end()) {
    // Taken on the next turn, as a worker's result would be.
    QMetaObject::invokeMethod(
        this,
        [this, serial = serial_, result = offered->second] {
          // A result taken by Offer in the meantime wins over this one.
          if (serial == serial_ && result_ == nullptr) Take(result);
        },
        Qt::QueuedConnection);
    return;
  }
  // Qt drops calls queued to a session that is gone, and the destructor joins the workers, so
  // a result never reaches freed state.
  workers_.Start(path_, info_.keyframeIndex, [this](uint64_t scan, ScanResult result) {
    QMetaObject::invokeMethod(
        this,
        [this, scan, result = std::make_shared<const ScanResult>(std::move(result))] {
          // A scan cancelled or superseded after this call was queued is no longer the latest and
          // is dropped.
          if (workers_.IsLatest(scan)) Take(result);
        },
        Qt::QueuedConnection);
  });
}

void ClipSession::Close() { Forget(); }

void ClipSession::Rescan() {
  workers_.CancelAll();
  // With no clip the scan says it cannot open one.
  Take(std::make_shared<const ScanResult>(ScanClip(path_, info_.keyframeIndex)));
}

void ClipSession::Offer(const std::string& path, std::shared_ptr<const ScanResult> scan) {
  offered_[path] = scan;
  // The offer is stored for later opens of that path, and it is taken now only for the open clip
  // before any other result.
  if (path != path_ || result_ != nullptr) return;
  workers_.CancelAll();
  Take(std::move(scan));
}

void ClipSession::ForgetOffers() { offered_.clear(); }

void ClipSession::Keep(std::shared_ptr<const ScanResult> result) {
  result_ = std::move(result);
  if (result_->opened) ApplyScanResult(*result_, info_);
}

void ClipSession::Take(std::shared_ptr<const ScanResult> result) {
  Keep(std::move(result));
  emit scanDone();
}

const FrameIndex& ClipSession::frameIndex() const {
  static const FrameIndex kNone;
  return scanned() ? result_->frameIndex : kNone;
}

std::vector<int64_t> ClipSession::MotionEvents(int64_t frames, std::u16string_view level) const {
  if (!scanned() || frames <= 0) return {};
  return halvo::MotionEvents(result_->frameIndex, info_.keyframeIndex, frames, level);
}

std::optional<MotionSearchOutcome> ClipSession::SearchMotion(bool forward, int64_t position,
                                                             int64_t frames,
                                                             std::u16string_view level) const {
  if (!scanned()) return std::nullopt;
  return halvo::SearchMotion(result_->frameIndex, {.keyframeIndex = info_.keyframeIndex,
                                                   .forward = forward,
                                                   .duration = frames,
                                                   .position = position,
                                                   .levelText = level});
}

std::optional<RecordClock> ClipSession::TimeOfDayAt(int64_t ticks) const {
  if (!recordStart_) return std::nullopt;
  return RecordedAt(*recordStart_, ticks);
}

}  // namespace halvo
