#pragma once

#include <QObject>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clip/clip_info.h"
#include "clip/clip_scan_workers.h"
#include "clip/clip_scanner.h"
#include "clip/frame_index.h"
#include "clip/motion_search.h"
#include "clip/record_time.h"

namespace halvo {

// The open clip's scan: its frame index, frame rate and record date, read on a worker or taken
// from the card scan when that has read the clip already, and what the window asks of them.
// Lives on the UI thread; scanDone says when the scan's result is in.
class ClipSession : public QObject {
  Q_OBJECT

 public:
  explicit ClipSession(QObject* parent = nullptr);
  ~ClipSession() override;  // cancels and joins the scan workers

  // A clip that plays: nothing of the last one stays. Its scan starts on a worker, unless the
  // card scan's result for it is in.
  void Open(const std::string& path);
  // A clip that failed: nothing of it stays.
  void Close();
  // Reads the open clip again on this thread (the Enter key).
  void Rescan();
  // The card scan's result of one of its clips; taken at once when it is the open clip's and
  // that one's own scan has not finished.
  void Offer(const std::string& path, std::shared_ptr<const ScanResult> scan);
  // A new card: the results of the last one no longer stand.
  void ForgetOffers();

  const std::string& path() const { return path_; }
  bool keyframeIndex() const { return info_.keyframeIndex; }
  // The texts of the scan; empty until it is in.
  const ClipInfo& info() const { return info_; }
  // The scan's result, or nothing while it runs.
  const ScanResult* result() const { return result_.get(); }
  // The clip's index has been read (an empty one when the clip has no index data).
  bool scanned() const { return result_ != nullptr && result_->opened; }
  const FrameIndex& frameIndex() const;

  // The frames where forward searches from the start stop, at the level; none until scanned.
  std::vector<int64_t> MotionEvents(int64_t frames, std::u16string_view level) const;
  // The next (forward) or previous place where the picture changes, from frame `position`.
  std::optional<MotionSearchOutcome> SearchMotion(bool forward, int64_t position, int64_t frames,
                                                  std::u16string_view level) const;
  // The wall-clock time of the picture at media time `ticks` (100 ns units), when the clip's
  // record name or path carries its start. Known from the opening on; the second it falls in,
  // the same whole seconds the elapsed label counts.
  std::optional<RecordClock> TimeOfDayAt(int64_t ticks) const;

 signals:
  void scanDone();

 private:
  void Keep(std::shared_ptr<const ScanResult> result);
  void Take(std::shared_ptr<const ScanResult> result);  // keeps it and says so
  void Forget();

  ClipScanWorkers workers_;
  std::string path_;
  ClipInfo info_;
  std::optional<RecordClock> recordStart_;
  std::shared_ptr<const ScanResult> result_;
  std::map<std::string, std::shared_ptr<const ScanResult>> offered_;
  uint64_t serial_ = 0;  // of the open clip: a result for an earlier one is dropped
};

}  // namespace halvo
