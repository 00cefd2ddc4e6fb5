/*
 * Turns media times counted in 100 ns ticks into the hh:mm:ss texts of the total and elapsed
 * labels. It maps positions to and from the 0..kSeekScale seek bar scale. It also lists the widest
 * shapes both labels take, so the labels can be sized to fit.
 */
#include "playback/time_labels.h"

#include "language/text.h"

namespace halvo {
namespace {

struct Clock {
  int hours, minutes, seconds;
};
Clock ClockOf(int64_t seconds) {
  // Hours are not wrapped at a day: for example, 3725 seconds gives 1, 2 and 5.
  return {static_cast<int>(seconds / 3600), static_cast<int>(seconds % 3600 / 60),
          static_cast<int>(seconds % 60)};
}

// A clip whose labels show two digits everywhere: 99:59:59.
constexpr int64_t kWidestDuration = 100 * 3600 * kTicksPerSecond - 1;

}  // namespace

OpeningTimeLabels OpeningLabels(int64_t duration) {
  const Clock c = ClockOf(duration / kTicksPerSecond);
  if (c.hours == 0) return {FormatText("/ %02d:%02d", c.minutes, c.seconds), u"     00:00"};
  return {FormatText("/%02d:%02d:%02d", c.hours, c.minutes, c.seconds), std::nullopt};
}

std::optional<int32_t> SeekScalePosition(int64_t current, int64_t duration) {
  if (duration <= 0) return std::nullopt;
  // For example, 30 s into a 120 s clip gives 300,000,000 * 10000 / 1,200,000,000 = 2500.
  return static_cast<int32_t>(current * kSeekScale / duration);
}

int64_t MediaPositionOfSeek(int32_t seekPosition, int64_t duration) {
  return seekPosition * duration / kSeekScale;
}

std::u16string ElapsedLabelAt(int64_t position, size_t totalLabelLength) {
  const Clock c = ClockOf(position / kTicksPerSecond);
  // The short total label "/ mm:ss" is 7 characters and the long "/hh:mm:ss" is 9, so a length
  // above 7 picks the form with hours.
  if (totalLabelLength > 7) return FormatText("%02d:%02d:%02d", c.hours, c.minutes, c.seconds);
  return FormatText("   %02d:%02d", c.minutes, c.seconds);
}

std::vector<std::u16string> ElapsedLabelShapes() {
  return {std::u16string(kStoppedElapsedLabel), ElapsedLabelAt(kWidestDuration, 9),
          ElapsedLabelAt(kWidestDuration, 7), *OpeningLabels(0).elapsed};
}

std::vector<std::u16string> TotalLabelShapes() {
  return {OpeningLabels(kWidestDuration).total, OpeningLabels(0).total};
}

}  // namespace halvo
