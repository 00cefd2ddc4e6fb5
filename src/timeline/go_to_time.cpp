/*
 * Parses the go-to-time box's text into a wall-clock time and looks it up on the card's timeline.
 * An optional date, recognised by a separator at index 4, replaces the given day. The time that
 * follows is parsed strictly, with nothing allowed after it. The result reports either the target
 * position or the reason no target exists.
 */
#include "timeline/go_to_time.h"

#include <cctype>
#include <string>

namespace halvo {
namespace {

using namespace std::chrono;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// A number of 1..maxDigits digits at the front, moved past.
std::optional<int> Number(std::string_view& text, size_t minDigits, size_t maxDigits) {
  size_t n = 0;
  int value = 0;
  // The loop stops at `maxDigits`, so at most that many digits are read even if more follow.
  while (n < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[n]))) {
    value = value * 10 + (text[n++] - '0');
  }
  // On too few digits the text is left untouched.
  if (n < minDigits) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

bool Take(std::string_view& text, std::string_view oneOf) {
  if (text.empty() || oneOf.find(text.front()) == std::string_view::npos) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<local_days> DateOf(std::string_view& text) {
  const std::optional<int> y = Number(text, 4, 4);
  if (!y || !Take(text, "-/.")) return std::nullopt;
  const std::optional<int> m = Number(text, 1, 2);
  if (!m || !Take(text, "-/.")) return std::nullopt;
  const std::optional<int> d = Number(text, 1, 2);
  if (!d) return std::nullopt;
  const year_month_day date{year(*y), month(static_cast<unsigned>(*m)),
                            day(static_cast<unsigned>(*d))};
  // `ok()` rejects days that do not exist in their month, so a 31st in a 30-day month is not a
  // date.
  return date.ok() ? std::optional(local_days(date)) : std::nullopt;
}

std::optional<seconds> TimeOf(std::string_view text) {
  const std::optional<int> h = Number(text, 1, 2);
  if (!h || !Take(text, ":")) return std::nullopt;
  // Minutes need exactly two digits: "8:05" is read, but "8:5" is not.
  const std::optional<int> m = Number(text, 2, 2);
  std::optional<int> s = 0;
  // The seconds are optional; if a second colon is present, exactly two digits must follow it.
  if (m && Take(text, ":")) s = Number(text, 2, 2);
  // Anything left over, or an hour above 23 or a minute or second above 59, makes the whole text
  // not a time.
  if (!m || !s || !text.empty() || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return hours(*h) + minutes(*m) + seconds(*s);
}

}  // namespace

GoToTimeReading ReadGoToTime(std::string_view text, local_days day, const CardTimeline& timeline) {
  using Problem = GoToTimeReading::Problem;
  text = Trimmed(text);
  // Only a separator at index 4, right after a four-digit year, means the text starts with a date;
  // otherwise it is read as a bare time on `day`.
  if (text.size() > 4 && std::string_view("-/.").find(text[4]) != std::string_view::npos) {
    const std::optional<local_days> date = DateOf(text);
    // Exactly one space or `T` must follow the date, and the trim afterwards allows further
    // spaces.
    if (!date || !Take(text, " T")) return {Problem::NotATime, {}, {}};
    text = Trimmed(text);
    day = *date;
  }
  const std::optional<seconds> time = TimeOf(text);
  if (!time) return {Problem::NotATime, {}, {}};
  const CardTime at = CardTime(day + *time);
  const std::optional<TimeTarget> target = timeline.At(at);
  // The time read is still returned so the caller can show it.
  if (!target) return {Problem::AfterCardEnd, {}, at};
  return {Problem::None, *target, at};
}

}  // namespace halvo
