#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "clip/record_time.h"

namespace halvo {

// A moment on a card's timeline: the recorder's local wall clock, to the microsecond so that
// every frame has its own time.
using CardTime = std::chrono::local_time<std::chrono::microseconds>;

// What the timeline needs of one clip, in recorded order.
struct CardClip {
  std::optional<RecordClock> start;  // nothing for a clip without a record time
  int64_t frameCount = 0;
  double frameRate = 0;  // frames per second; a clip with none has no length on the timeline
};

// A frame of one clip of the card.
struct CardPosition {
  size_t clip = 0;
  int64_t frame = 0;
  auto operator<=>(const CardPosition&) const = default;
};

// Where a time of day lands.
struct TimeTarget {
  CardPosition position;
  // The time fell between two clips (or before the first): the position is the next clip's
  // start, and the window says so.
  bool betweenClips = false;
  bool operator==(const TimeTarget&) const = default;
};

// From..to, to excluded.
struct TimeSpan {
  CardTime from;
  CardTime to;
  bool operator==(const TimeSpan&) const = default;
};

// The clips of a card laid out on the wall clock. A clip without a record time follows the
// clip before it without a gap (the first such clip at midnight of the first day when no clip
// has a time). Where clips overlap (a clock set back), a time belongs to the later clip.
class CardTimeline {
 public:
  CardTimeline() = default;
  explicit CardTimeline(std::vector<CardClip> clips);

  size_t clipCount() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  // The block of a clip: its first frame's time to its end.
  const TimeSpan& Clip(size_t clip) const { return spans_[clip]; }
  bool timed(size_t clip) const { return clips_[clip].start.has_value(); }
  // From the first clip's start to the last clip's end.
  TimeSpan span() const;
  // The stretches between clips where nothing was recorded.
  std::vector<TimeSpan> Gaps() const;
  // The days the card touches, first to last; more than one on a card of several days.
  std::vector<std::chrono::local_days> Days() const;

  // The clip and frame shown at a time; before the first clip or in a gap, the next clip's
  // start. Nothing from the card's end on.
  std::optional<TimeTarget> At(CardTime time) const;
  // The time of a frame (the clip's start for a clip of no length).
  CardTime TimeOf(CardPosition position) const;

 private:
  std::vector<CardClip> clips_;
  std::vector<TimeSpan> spans_;
};

// "08:15:30", or "2024-05-10 08:15:30" with the date (on a card of several days).
std::string CardTimeText(CardTime time, bool withDate);

// Each clip's motion events (frames, in recorded order of the clips) as times on the strip.
std::vector<CardTime> MarkTimes(const CardTimeline& timeline,
                                std::span<const std::vector<int64_t>> eventsPerClip);

// The frames of one clip that a span of the card covers, first to last.
struct ClipPiece {
  size_t clip = 0;
  int64_t firstFrame = 0;
  int64_t lastFrame = 0;
  bool operator==(const ClipPiece&) const = default;
};

// The in and out points, anywhere on the card. Setting one past the other drops the other, so
// the two always mark a span in recorded order.
class InOutPoints {
 public:
  void SetIn(CardPosition in);
  void SetOut(CardPosition out);
  void Clear();
  const std::optional<CardPosition>& in() const { return in_; }
  const std::optional<CardPosition>& out() const { return out_; }
  // The frames from in to out (both included), clip by clip, over the clips' frame counts;
  // nothing unless both points are set.
  std::optional<std::vector<ClipPiece>> Pieces(std::span<const int64_t> frameCounts) const;

 private:
  std::optional<CardPosition> in_;
  std::optional<CardPosition> out_;
};

}  // namespace halvo
