/*
 * Estimates how long recording can run on the free space. Free kilobytes divided by a per-frame
 * size for the resolution gives a frame count; multiplied by the frame interval it gives seconds,
 * which are split into days, hours, minutes and seconds and formatted for the label. Products
 * saturate instead of wrapping.
 */
#include "recorder_config/recording_estimate.h"

#include <limits>

#include "language/text.h"

namespace halvo {
namespace {

// Absurd free-space figures saturate instead of wrapping.
template <typename T>
T SaturatingProduct(T a, T b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // On overflow the result is the limit that matches the product's sign; for the unsigned products
  // here that is always the maximum.
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace

int FrameKilobytes(std::string_view recordResolution) {
  if (recordResolution == "1280x960") return 120;
  if (recordResolution == "640x480") return 36;
  // Any other resolution text, 320x240 included, counts 15 kilobytes per frame.
  return 15;
}

uint64_t EstimateFreeKilobytes(bool fallbackEntry, std::optional<uint64_t> freeMegabytes) {
  // A fallback entry gets the fixed kFallbackFreeKilobytes; an unknown free space counts as zero
  // kilobytes.
  if (fallbackEntry) return kFallbackFreeKilobytes;
  return SaturatingProduct<uint64_t>(freeMegabytes.value_or(0), 1024);
}

RecordingEstimate EstimateRecordingTime(std::string_view recordResolution, int intervalMinutes,
                                        int intervalSeconds, uint64_t freeKilobytes,
                                        std::ostream& diagnostics) {
  const int64_t interval = int64_t{intervalMinutes} * 60 + intervalSeconds;
  // Integer division drops a partial frame: 1000 kilobytes at 1280x960 give 8 frames.
  const auto frames = static_cast<int64_t>(freeKilobytes / FrameKilobytes(recordResolution));
  RecordingEstimate estimate;
  estimate.totalSeconds = SaturatingProduct(frames, interval);
  // For example, 90061 seconds give 25 hours, hence 1 day and 1 hour, then 1 minute and 1 second.
  const int64_t hours = estimate.totalSeconds / 3600;
  estimate.days = hours / 24;
  estimate.hours = static_cast<int>(hours % 24);
  estimate.minutes = static_cast<int>(estimate.totalSeconds % 3600 / 60);
  estimate.seconds = static_cast<int>(estimate.totalSeconds % 60);
  diagnostics << "TotalSec = " << estimate.totalSeconds << "\n";
  return estimate;
}

std::u16string EstimateText(const RecordingEstimate& estimate) {
  return FormatText("%02lld / %02d / %02d", static_cast<long long>(estimate.days), estimate.hours,
                    estimate.minutes);
}

}  // namespace halvo
