/*
 * Parses the recorder's record-date text into a local wall-clock time, moves that time by media
 * ticks or by frames, and formats it in several fixed layouts. Parsing reads fixed positions
 * through Digits and DotAt, and TimeAt accepts either a dotted or a packed time of day. Every
 * formatter goes through Format, which splits a time into date and clock fields once and fills a
 * printf pattern with them.
 */
#include "clip/record_time.h"

#include <cmath>
#include <cstdio>

namespace halvo {
namespace {

using namespace std::chrono;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The number of `width` digits at `pos`; nothing unless all of them are digits.
std::optional<int> Digits(std::u16string_view text, size_t pos, size_t width) {
  // Text too short for the field gives nothing, so a cut-off string fails instead of reading past
  // its end.
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - u'0');
  }
  return value;
}

bool DotAt(std::u16string_view text, size_t pos) { return pos < text.size() && text[pos] == u'.'; }

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// "hh.mm[.ss]" or "hhmm[ss]" at pos.
std::optional<ClockTime> TimeAt(std::u16string_view text, size_t pos) {
  const std::optional<int> hour = Digits(text, pos, 2);
  if (!hour) return std::nullopt;
  if (DotAt(text, pos + 2)) {
    const std::optional<int> minute = Digits(text, pos + 3, 2);
    if (!minute) return std::nullopt;
    // Seconds are 0 when no dot follows the minutes or the two characters after that dot are not
    // digits.
    const std::optional<int> second = DotAt(text, pos + 5) ? Digits(text, pos + 6, 2) : 0;
    return ClockTime{*hour, *minute, second.value_or(0)};
  }
  const std::optional<int> minute = Digits(text, pos + 2, 2);
  if (!minute) return std::nullopt;
  // Packed form: "081530" gives 8:15:30, while "0815.avi" gives 8:15:00 because ".a" is not two
  // digits.
  return ClockTime{*hour, *minute, Digits(text, pos + 4, 2).value_or(0)};
}

}  // namespace

std::optional<RecordClock> RecordStartTime(std::u16string_view text) {
  // Fixed positions, e.g. "2024.05.10.08.15.30": year at 0–3, month at 5–6, day at 8–9, dots at 4,
  // 7 and 10, and the time from 11.
  const std::optional<int> y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
  if (!y || !m || !d || !DotAt(text, 4) || !DotAt(text, 7) || !DotAt(text, 10)) {
    return std::nullopt;
  }
  const std::optional<ClockTime> t = TimeAt(text, 11);
  const year_month_day date{year(*y), month(static_cast<unsigned>(*m)),
                            day(static_cast<unsigned>(*d))};
  // date.ok() rejects impossible dates such as month 13 or 30 February; the range checks reject a
  // clock like 24:00.
  if (!t || !date.ok() || t->hour > 23 || t->minute > 59 || t->second > 59) return std::nullopt;
  return local_days(date) + hours(t->hour) + minutes(t->minute) + seconds(t->second);
}

RecordClock RecordedAt(RecordClock start, int64_t ticks) {
  // Ticks are 100 ns, and floor keeps the whole second: 15,000,000 ticks (1.5 s) adds 1 s.
  return start + floor<seconds>(duration<int64_t, std::ratio<1, 10'000'000>>(ticks));
}

RecordClock RecordedAtFrame(RecordClock start, int64_t frame, double frameRate) {
  // Frame 45 at 30 fps is 1.5 s, which floors to 1 s.
  return start + seconds(static_cast<int64_t>(std::floor(static_cast<double>(frame) / frameRate)));
}

namespace {

struct Parts {
  year_month_day date;
  hh_mm_ss<seconds> time;
};

Parts Split(RecordClock time) {
  const local_days day = floor<days>(time);
  return {year_month_day(day), hh_mm_ss<seconds>(time - day)};
}

std::string Format(RecordClock time, const char* pattern) {
  const Parts p = Split(time);
  // Each pattern prints 19 characters for a four-digit year, which fits with the terminating NUL.
  char text[32];
  std::snprintf(text, sizeof text, pattern, static_cast<int>(p.date.year()),
                static_cast<unsigned>(p.date.month()), static_cast<unsigned>(p.date.day()),
                static_cast<int>(p.time.hours().count()),
                static_cast<int>(p.time.minutes().count()),
                static_cast<int>(p.time.seconds().count()));
  return text;
}

}  // namespace

// Drops the 11 characters of "YYYY-MM-DDT", leaving "hh:mm:ss".
std::string TimeOfDayText(RecordClock time) { return IsoRecordText(time).substr(11); }

std::string IsoRecordText(RecordClock time) {
  return Format(time, "%04d-%02u-%02uT%02d:%02d:%02d");
}

std::string ExifDateTimeText(RecordClock time) {
  return Format(time, "%04d:%02u:%02u %02d:%02d:%02d");
}

std::string RecordNameText(RecordClock time) {
  return Format(time, "%04d_%02u_%02u_%02d_%02d_%02d");
}

}  // namespace halvo
