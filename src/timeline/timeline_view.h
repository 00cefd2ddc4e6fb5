#pragma once

#include <chrono>

#include "timeline/card_timeline.h"

namespace halvo {

// The part of the card's timeline a strip of `width` pixels shows: all of it at first, down
// to a minute when zoomed in, always inside the card's span.
class TimelineView {
 public:
  static constexpr std::chrono::seconds kNarrowest{60};

  // Shows the whole span.
  void SetSpan(TimeSpan whole);
  void SetWidth(int pixels);
  const TimeSpan& visible() const { return visible_; }
  const TimeSpan& whole() const { return whole_; }
  int width() const { return width_; }

  double XOf(CardTime time) const;
  CardTime TimeAtX(double x) const;

  // Narrows (factor < 1) or widens (factor > 1) the view, the time under x staying under x.
  void Zoom(double factor, double x);
  // Follows a drag of the strip by dx pixels: to the right shows earlier times.
  void DragBy(double dx);

 private:
  std::chrono::microseconds Length() const { return visible_.to - visible_.from; }
  // Moves the view, length kept, back inside the whole span.
  void Place(CardTime from, std::chrono::microseconds length);

  TimeSpan whole_;
  TimeSpan visible_;
  int width_ = 1;
};

}  // namespace halvo
