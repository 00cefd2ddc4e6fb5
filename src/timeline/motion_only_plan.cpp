/*
 * Turns motion event frames into stretches, and turns the stretches of all clips into one sorted,
 * merged list of card times to play. Skipped is that list's complement within the card's span.
 * Next looks up where play goes from a given time with a binary search over played_, which relies
 * on the constructor keeping it sorted with gaps between entries.
 */
#include "timeline/motion_only_plan.h"

#include <algorithm>

namespace halvo {

std::vector<FrameStretch> StretchesOfEvents(std::span<const int64_t> events, int64_t joinFrames) {
  std::vector<FrameStretch> stretches;
  for (const int64_t frame : events) {
    // An event joins the current stretch when it comes at most joinFrames after the stretch's last
    // frame. For example, joinFrames 5 with events 10, 14, 30 gives {10,14} and {30,30}. The max
    // keeps last from moving backward.
    if (!stretches.empty() && frame - stretches.back().last <= joinFrames) {
      stretches.back().last = std::max(stretches.back().last, frame);
    } else {
      stretches.push_back({frame, frame});
    }
  }
  return stretches;
}

MotionOnlyPlan::MotionOnlyPlan(const CardTimeline& timeline,
                               std::span<const std::vector<FrameStretch>> stretchesPerClip)
    : card_(timeline.span()) {
  std::vector<TimeSpan> spans;
  for (size_t clip = 0; clip < stretchesPerClip.size() && clip < timeline.clipCount(); ++clip) {
    for (const FrameStretch& s : stretchesPerClip[clip]) {
      // The last frame is shown until the next one's time.
      const CardTime from = timeline.TimeOf({clip, s.first}) - kMargin;
      // Using frame last+1 makes the span end where the next frame would start, so a one-frame
      // stretch still has a length before the margins are added.
      const CardTime to = timeline.TimeOf({clip, s.last + 1}) + kMargin;
      // Clamping to the card's span can leave from at or after to for a stretch at an edge; such
      // spans are dropped in the merge below.
      spans.push_back({std::max(from, card_.from), std::min(to, card_.to)});
    }
  }
  std::sort(spans.begin(), spans.end(),
            [](const TimeSpan& a, const TimeSpan& b) { return a.from < b.from; });
  for (const TimeSpan& s : spans) {
    if (s.from >= s.to) continue;
    // Spans that touch or overlap merge into the previous one, so played_ stays ascending with a
    // real gap between neighbours.
    if (!played_.empty() && s.from <= played_.back().to) {
      played_.back().to = std::max(played_.back().to, s.to);
    } else {
      played_.push_back(s);
    }
  }
}

std::vector<TimeSpan> MotionOnlyPlan::Skipped() const {
  std::vector<TimeSpan> skipped;
  CardTime from = card_.from;
  for (const TimeSpan& s : played_) {
    if (s.from > from) skipped.push_back({from, s.from});
    from = s.to;
  }
  if (from < card_.to) skipped.push_back({from, card_.to});
  return skipped;
}

MotionOnlyPlan::Step MotionOnlyPlan::Next(CardTime now, bool forward) const {
  // The first stretch that ends after now.
  const auto after = std::upper_bound(played_.begin(), played_.end(), now,
                                      [](CardTime t, const TimeSpan& s) { return t < s.to; });
  // after is the first stretch whose end lies beyond now; if it began at or before now, now is
  // inside it and play goes on.
  if (after != played_.end() && after->from <= now) return {Step::Kind::Stay, now};
  if (forward) {
    if (after == played_.end()) return {Step::Kind::End, card_.to};
    return {Step::Kind::Jump, after->from};
  }
  // No stretch ends at or before now, so there is nothing earlier to go back to.
  if (after == played_.begin()) return {Step::Kind::End, card_.from};
  // The last moment of the stretch before.
  return {Step::Kind::Jump, std::prev(after)->to - std::chrono::microseconds(1)};
}

}  // namespace halvo
