#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clip/clip_scanner.h"
#include "clip/frame_index.h"
#include "clip/recorded_order.h"
#include "timeline/card_motion_search.h"

namespace halvo {

// The card's clips in recorded order, each with what the timeline needs of it.
struct CardLayout {
  std::vector<RecordedClip> clips;
  std::vector<CardClip> timing;  // the same order
};

// One clip's index, read by the card scan.
struct CardClipIndex {
  size_t clip = 0;  // in recorded order
  bool keyframeIndex = false;
  std::shared_ptr<const FrameIndex> frameIndex;  // never null; empty without index data
  // The whole scan the index comes from, for the player to take when it opens the clip.
  std::shared_ptr<const ScanResult> scan;
};

// What the motion search reads of a scanned clip.
ClipMotionIndex MotionIndexOf(const CardClipIndex& scanned, const CardClip& timing);

// The card's layout from its clips' first bytes: the recorded order, then each clip's frames and
// frame rate from its headers.
CardLayout ReadCardLayout(const std::vector<std::string>& clipPaths);

// Reads a card on one worker thread: first its layout (quick: each clip's first bytes), then
// every clip's index in recorded order. The callbacks run on the worker thread: post what they
// carry to the UI thread. The destructor stops the walk and joins the worker; no callback runs
// after it returns.
class CardScan {
 public:
  using OnLayout = std::function<void(CardLayout)>;
  using OnClip = std::function<void(CardClipIndex)>;

  CardScan(std::vector<std::string> clipPaths, OnLayout onLayout, OnClip onClip);
  ~CardScan();
  CardScan(const CardScan&) = delete;
  CardScan& operator=(const CardScan&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace halvo
