/*
 * Maps between card times and x pixels for the visible part of the card's span. Zoom and DragBy
 * compute a new start and length, and Place clamps that back inside whole_. Scaled multiplies a
 * duration by a factor and rounds to whole microseconds.
 */
#include "timeline/timeline_view.h"

#include <algorithm>
#include <cmath>

namespace halvo {

using std::chrono::microseconds;

namespace {

microseconds Scaled(microseconds length, double factor) {
  return microseconds(std::llround(static_cast<double>(length.count()) * factor));
}

}  // namespace

void TimelineView::SetSpan(TimeSpan whole) {
  whole_ = whole;
  visible_ = whole;
}

void TimelineView::SetWidth(int pixels) { width_ = std::max(pixels, 1); }

double TimelineView::XOf(CardTime time) const {
  const auto length = Length().count();
  // A zero-length view maps every time to x 0 instead of dividing by zero.
  if (length <= 0) return 0;
  return static_cast<double>((time - visible_.from).count()) * width_ / static_cast<double>(length);
}

CardTime TimelineView::TimeAtX(double x) const {
  return visible_.from + Scaled(Length(), x / width_);
}

void TimelineView::Zoom(double factor, double x) {
  const microseconds whole = whole_.to - whole_.from;
  // A card shorter than a minute cannot be narrowed past its own length.
  const microseconds narrowest = std::min<microseconds>(kNarrowest, whole);
  const microseconds length = std::clamp(Scaled(Length(), factor), narrowest, whole);
  const CardTime anchor = TimeAtX(x);
  // The start is chosen so the anchor time sits at the same fraction x/width_ of the new length as
  // it did of the old.
  Place(anchor - Scaled(length, x / width_), length);
}

void TimelineView::DragBy(double dx) {
  Place(visible_.from - Scaled(Length(), dx / width_), Length());
}

void TimelineView::Place(CardTime from, microseconds length) {
  // The max keeps the upper bound at or above whole_.from when length exceeds the whole span; from
  // is then whole_.from.
  from = std::clamp(from, whole_.from, std::max(whole_.from, whole_.to - length));
  visible_ = {from, from + length};
}

}  // namespace halvo
