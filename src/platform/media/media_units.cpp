/*
 * Converts between frame numbers and nanoseconds for a fractional frame rate, all through one
 * integer a * b / c helper. The rounding mode picks the conversion: truncate for frame starts,
 * round up for a frame's earliest nanosecond, and round to nearest to map a stamp back to its
 * frame.
 */
#include "platform/media/media_units.h"

#include <algorithm>

namespace halvo {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

enum class Rounding { kDown, kNearest, kUp };

// a * b / c for non-negative a and positive b, c, without overflowing while b * c fits.
int64_t MulDiv(int64_t a, int64_t b, int64_t c, Rounding rounding) {
  // Only (a % c) * b, which stays below c * b, is multiplied in full. Example: frame 2 at
  // 30000/1001 gives a = 2, b = 1001000000000, c = 30000, so whole = 0 and 2002000000000 / 30000 =
  // 66733333 (kDown), or 66733334 with kUp.
  const int64_t whole = (a / c) * b;
  const int64_t rest = (a % c) * b;
  const int64_t added = rounding == Rounding::kNearest ? c / 2
                        : rounding == Rounding::kUp    ? c - 1
                                                       : 0;
  return whole + (rest + added) / c;
}

int64_t Signed(int64_t value, bool negative) { return negative ? -value : value; }

}  // namespace

int64_t NanosecondsFromFrame(int64_t frame, FrameRate rate) {
  const bool negative = frame < 0;
  return Signed(MulDiv(negative ? -frame : frame, kNanosecondsPerSecond * rate.denominator,
                       rate.numerator, Rounding::kDown),
                negative);
}

int64_t FirstNanosecondOfFrame(int64_t frame, FrameRate rate) {
  return MulDiv(std::max<int64_t>(frame, 0), kNanosecondsPerSecond * rate.denominator,
                rate.numerator, Rounding::kUp);
}

// Example: 66733333 ns at 30000/1001 gives 2001999990000 plus half of 1001000000000, which divides
// to 2.4999…, so frame 2 again.
int64_t FrameFromNanoseconds(int64_t ns, FrameRate rate) {
  const bool negative = ns < 0;
  return Signed(MulDiv(negative ? -ns : ns, rate.numerator,
                       kNanosecondsPerSecond * rate.denominator, Rounding::kNearest),
                negative);
}

}  // namespace halvo
