/*
 * Builds a card's layout and scans each clip's frame index on one worker thread, in recorded
 * order. The layout is delivered once through its callback, then one index per clip through the
 * other. The `stop_` flag is checked between clips and also handed to `ScanClip`, so the
 * destructor can cut off a walk or a scan in progress before joining.
 */
#include "timeline/card_scan.h"

#include "clip/clip_info.h"
#include "clip/clip_length.h"

namespace halvo {

ClipMotionIndex MotionIndexOf(const CardClipIndex& scanned, const CardClip& timing) {
  // The raw pointer borrows from `scanned.frameIndex` and stays valid only while that
  // `CardClipIndex`, or another owner of the scan, is alive.
  return {scanned.frameIndex.get(), scanned.keyframeIndex, timing.frameCount};
}

CardLayout ReadCardLayout(const std::vector<std::string>& clipPaths) {
  CardLayout layout{InRecordedOrder(clipPaths), {}};
  layout.timing.reserve(layout.clips.size());
  for (const RecordedClip& clip : layout.clips) {
    // A clip whose length cannot be read gets 0 frames at rate 0, which gives it no length on the
    // timeline.
    const ClipLength length = ReadClipLength(clip.path).value_or(ClipLength{});
    layout.timing.push_back({clip.start, length.frames.value_or(0), length.frameRate.value_or(0)});
  }
  return layout;
}

CardScan::CardScan(std::vector<std::string> clipPaths, OnLayout onLayout, OnClip onClip) {
  worker_ = std::thread([this, paths = std::move(clipPaths), onLayout = std::move(onLayout),
                         onClip = std::move(onClip)] {
    CardLayout layout = ReadCardLayout(paths);
    std::vector<std::string> ordered;
    // The paths are copied out before the layout is moved into the callback, so the walk still has
    // them afterwards.
    for (const RecordedClip& clip : layout.clips) ordered.push_back(clip.path);
    onLayout(std::move(layout));
    for (size_t clip = 0; clip < ordered.size() && !stop_.load(std::memory_order_relaxed); ++clip) {
      ClipInfo info;  // a clip that cannot be opened scans as one without index data
      ProbeIndexKind(ordered[clip], info);
      auto scan =
          std::make_shared<const ScanResult>(ScanClip(ordered[clip], info.keyframeIndex, &stop_));
      // A scan cut short by `stop_` is not reported, so no partial index reaches `onClip`.
      if (scan->cancelled) break;
      // The frame index is an aliasing pointer into the shared scan result, so holding either
      // keeps the whole `ScanResult` alive.
      onClip({clip, info.keyframeIndex, std::shared_ptr<const FrameIndex>(scan, &scan->frameIndex),
              scan});
    }
  });
}

CardScan::~CardScan() {
  // Relaxed ordering is enough because `join` below is what orders the worker's last writes before
  // the destructor returns.
  stop_.store(true, std::memory_order_relaxed);
  worker_.join();
}

}  // namespace halvo
