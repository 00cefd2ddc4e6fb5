/*
 * Lays a card's clips out on the recorder's local clock and converts between a time and a
 * clip-and-frame position. It also provides helpers for formatting times, placing motion marks and
 * cutting an in/out range into per-clip frame ranges. The constructor fixes one span per clip from
 * its start and frame count. Every query reads these spans, searching from the last clip backward
 * wherever clips overlap.
 */
#include "timeline/card_timeline.h"

#include <algorithm>
#include <cmath>

namespace halvo {
namespace {

using namespace std::chrono;

// The time from a clip's start to its frame, rounded up so that the frame at that time is
// the same frame.
microseconds FrameOffset(const CardClip& clip, int64_t frame) {
  // A rate of 0 or below, as for a clip whose length could not be read, puts every frame at the
  // clip's start.
  if (clip.frameRate <= 0) return microseconds(0);
  // Rounding up makes the trip through `At` come back to the same frame. At 30 fps, frame 1 gives
  // 33333.3 µs, rounded to 33334 µs, and `At` then floors 0.033334 × 30 = 1.00002 to frame 1.
  return microseconds(
      static_cast<int64_t>(std::ceil(static_cast<double>(frame) * 1e6 / clip.frameRate)));
}

}  // namespace

CardTimeline::CardTimeline(std::vector<CardClip> clips) : clips_(std::move(clips)) {
  spans_.reserve(clips_.size());
  CardTime next{};
  if (const auto first = std::find_if(clips_.begin(), clips_.end(),
                                      [](const CardClip& c) { return c.start.has_value(); });
      first != clips_.end()) {
    // Untimed clips before the first timed clip begin at midnight of that clip's day. If no clip
    // is timed at all, `next` stays at the default `CardTime{}`.
    next = floor<days>(*first->start);
  }
  for (const CardClip& clip : clips_) {
    const CardTime start = clip.start ? CardTime(*clip.start) : next;
    // A negative frame count is treated as 0, so a clip's end is never before its start.
    const CardTime end = start + FrameOffset(clip, std::max<int64_t>(clip.frameCount, 0));
    spans_.push_back({start, end});
    next = end;
  }
}

TimeSpan CardTimeline::span() const {
  if (spans_.empty()) return {};
  CardTime end = spans_.front().to;
  // Overlapping clips mean the last clip need not end last, so the end is the latest `to` of all
  // spans.
  for (const TimeSpan& s : spans_) end = std::max(end, s.to);
  return {spans_.front().from, end};
}

std::vector<TimeSpan> CardTimeline::Gaps() const {
  std::vector<TimeSpan> gaps;
  CardTime covered = spans_.empty() ? CardTime{} : spans_.front().to;
  for (size_t i = 1; i < spans_.size(); ++i) {
    if (spans_[i].from > covered) gaps.push_back({covered, spans_[i].from});
    // `covered` is the furthest end seen so far, so a clip lying inside an earlier, overlapping
    // one does not open a false gap.
    covered = std::max(covered, spans_[i].to);
  }
  return gaps;
}

std::vector<local_days> CardTimeline::Days() const {
  std::vector<local_days> days;
  if (spans_.empty()) return days;
  const TimeSpan all = span();
  // Stepping back one microsecond keeps a card that ends exactly at midnight from also counting
  // the following day.
  const CardTime last = all.to > all.from ? all.to - microseconds(1) : all.from;
  for (local_days d = floor<std::chrono::days>(all.from); d <= floor<std::chrono::days>(last);
       d += std::chrono::days(1)) {
    days.push_back(d);
  }
  return days;
}

std::optional<TimeTarget> CardTimeline::At(CardTime time) const {
  // The latest-starting clip that holds the time.
  for (size_t i = spans_.size(); i-- > 0;) {
    const TimeSpan& s = spans_[i];
    // The end is excluded, so a clip of no length never matches here and is found only by the
    // search for the next clip.
    if (s.from <= time && time < s.to) {
      // The frame is floored from the elapsed seconds times the rate, then clamped to the clip's
      // frames. Thus 2.5 s into a 10 fps clip gives frame 25.
      const double frame =
          std::floor(duration<double>(time - s.from).count() * clips_[i].frameRate);
      const int64_t last = std::max<int64_t>(clips_[i].frameCount - 1, 0);
      return TimeTarget{{i, std::clamp(static_cast<int64_t>(frame), int64_t{0}, last)}, false};
    }
  }
  // The first clip that starts after the time; clips are in recorded order, and a clip of no
  // length counts as starting there.
  std::optional<size_t> next;
  for (size_t i = 0; i < spans_.size(); ++i) {
    // The strict `<` keeps the earlier clip in recorded order when two clips start at the same
    // time.
    if (spans_[i].from >= time && (!next || spans_[i].from < spans_[*next].from)) next = i;
  }
  if (!next) return std::nullopt;
  return TimeTarget{{*next, 0}, true};
}

CardTime CardTimeline::TimeOf(CardPosition position) const {
  // A clip number past the end maps to the card's end time.
  if (position.clip >= spans_.size()) return span().to;
  return spans_[position.clip].from + FrameOffset(clips_[position.clip], position.frame);
}

std::string CardTimeText(CardTime time, bool withDate) {
  std::string text = IsoRecordText(floor<seconds>(time));
  // The text from `IsoRecordText` is assumed to hold the date in its first ten characters, then
  // one separator at index 10, then the time. Dropping the first eleven characters leaves only the
  // time.
  if (!withDate) return text.substr(11);
  text[10] = ' ';
  return text;
}

std::vector<CardTime> MarkTimes(const CardTimeline& timeline,
                                std::span<const std::vector<int64_t>> eventsPerClip) {
  std::vector<CardTime> marks;
  // Stops at whichever is shorter, the event lists or the timeline's clips.
  for (size_t clip = 0; clip < eventsPerClip.size() && clip < timeline.clipCount(); ++clip) {
    for (const int64_t frame : eventsPerClip[clip]) marks.push_back(timeline.TimeOf({clip, frame}));
  }
  // Overlapping clips can place a later clip's events earlier on the clock, so the marks are
  // sorted by time rather than left in clip order.
  std::sort(marks.begin(), marks.end());
  return marks;
}

void InOutPoints::SetIn(CardPosition in) {
  in_ = in;
  // The comparison is lexicographic, clip first and then frame. An out point earlier than the new
  // in point is dropped, so in ≤ out always holds.
  if (out_ && *out_ < in) out_.reset();
}

void InOutPoints::SetOut(CardPosition out) {
  out_ = out;
  if (in_ && out < *in_) in_.reset();
}

void InOutPoints::Clear() {
  in_.reset();
  out_.reset();
}

std::optional<std::vector<ClipPiece>> InOutPoints::Pieces(
    std::span<const int64_t> frameCounts) const {
  // A missing point, or an out clip outside `frameCounts`, gives nothing; an in clip past the out
  // clip cannot occur because of the ordering kept above.
  if (!in_ || !out_ || out_->clip >= frameCounts.size()) return std::nullopt;
  std::vector<ClipPiece> pieces;
  for (size_t clip = in_->clip; clip <= out_->clip; ++clip) {
    const int64_t last = frameCounts[clip] - 1;
    const int64_t first = clip == in_->clip ? in_->frame : 0;
    // An out frame past the clip's last frame is clamped. With counts {100, 50}, in {0, 90} and
    // out {1, 20}, the pieces are {0, 90, 99} and {1, 0, 20}.
    const int64_t to = std::min(clip == out_->clip ? out_->frame : last, last);
    // A clip of 0 frames has `last` = -1 and yields no piece.
    if (first <= to) pieces.push_back({clip, first, to});
  }
  return pieces;
}

}  // namespace halvo
