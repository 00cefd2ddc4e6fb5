/*
 * Finds a clip's record time and sorts clips by it. The time comes from the clip's own record
 * start when ClipRecordStart yields one, else from the path. Path parsing tries a Reader-based
 * date-and-time parse at each place where a run of digits starts in the file name. Failing that,
 * it combines a date from the folder's name with a time from the file name. Ties and clips without
 * a time fall back to NaturalCompare, which compares digit runs by value and letters without
 * regard to ASCII case.
 */
#include "clip/recorded_order.h"

#include <algorithm>

#include "clip/clip_record_start.h"
#include "common/path_rules.h"

namespace halvo {
namespace {

using namespace std::chrono;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == '_' || c == '-' || c == '.'; }

// Reads a fixed number of digits, moving past them.
struct Reader {
  std::string_view text;
  size_t pos = 0;

  std::optional<int> Digits(size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
      if (!IsDigit(text[i])) return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    // pos moves only once every digit has been checked, so a failed read leaves the Reader where
    // it was.
    pos += width;
    return value;
  }
  // The separator `sep` (none when 0) between two fields.
  bool Skip(char sep) {
    if (sep == 0) return true;
    if (pos >= text.size() || text[pos] != sep) return false;
    ++pos;
    return true;
  }
  // The separator found after the year or hour is then required at each later field; 0 means none,
  // as in "20240510".
  char SeparatorHere() const { return pos < text.size() && IsSeparator(text[pos]) ? text[pos] : 0; }
  bool AtDigitEnd() const { return pos >= text.size() || !IsDigit(text[pos]); }
};

// "yyyy?mm?dd" with one separator (or none) throughout.
std::optional<year_month_day> DateAt(Reader& r) {
  const std::optional<int> y = r.Digits(4);
  if (!y) return std::nullopt;
  const char sep = r.SeparatorHere();
  std::optional<int> m, d;
  // AtDigitEnd rejects a longer digit run, so "202405101" is not taken as a date. A mixed form
  // like "2024-05_10" fails because the second separator must also be '-'.
  if (!r.Skip(sep) || !(m = r.Digits(2)) || !r.Skip(sep) || !(d = r.Digits(2)) || !r.AtDigitEnd()) {
    return std::nullopt;
  }
  const year_month_day date{year(*y), month(static_cast<unsigned>(*m)),
                            day(static_cast<unsigned>(*d))};
  return date.ok() ? std::optional(date) : std::nullopt;
}

// "hh?mm[?ss]" with one separator (or none) throughout; seconds only when asked for.
std::optional<seconds> TimeAt(Reader& r, bool needSeconds) {
  const std::optional<int> h = r.Digits(2);
  if (!h) return std::nullopt;
  const char sep = r.SeparatorHere();
  std::optional<int> m;
  if (!r.Skip(sep) || !(m = r.Digits(2))) return std::nullopt;
  std::optional<int> s;
  // Seconds are tried on a copy, and r moves on only when they are read; with "08_15_x" the reader
  // stays just after the minutes.
  if (Reader next = r; next.Skip(sep) && (s = next.Digits(2))) r = next;
  if (!r.AtDigitEnd() || (needSeconds && !s) || *h > 23 || *m > 59 || s.value_or(0) > 59) {
    return std::nullopt;
  }
  return hours(*h) + minutes(*m) + seconds(s.value_or(0));
}

// Each place where a run of digits starts.
template <typename Try>
auto FirstFromDigitRun(std::string_view text, Try tryAt) -> decltype(tryAt(size_t{0})) {
  for (size_t pos = 0; pos < text.size(); ++pos) {
    // Only the first digit of each run is tried, so "20240510" is never read from its "0240510"
    // tail.
    if (IsDigit(text[pos]) && (pos == 0 || !IsDigit(text[pos - 1]))) {
      if (auto found = tryAt(pos)) return found;
    }
  }
  return std::nullopt;
}

bool IsDateTimeSeparator(char c) { return IsSeparator(c) || c == ' ' || c == 'T'; }

std::optional<RecordClock> DateAndTimeIn(std::string_view name) {
  return FirstFromDigitRun(name, [&](size_t pos) -> std::optional<RecordClock> {
    Reader r{name, pos};
    const std::optional<year_month_day> date = DateAt(r);
    // One separator, a space or 'T' must sit between the date and the time, as in
    // "2024-05-10T08:15:30".
    if (!date || r.pos >= name.size() || !IsDateTimeSeparator(name[r.pos])) return std::nullopt;
    ++r.pos;
    const std::optional<seconds> time = TimeAt(r, false);
    if (!time) return std::nullopt;
    return local_days(*date) + *time;
  });
}

std::optional<local_days> DateIn(std::string_view name) {
  return FirstFromDigitRun(name, [&](size_t pos) -> std::optional<local_days> {
    Reader r{name, pos};
    const std::optional<year_month_day> date = DateAt(r);
    if (!date) return std::nullopt;
    return local_days(*date);
  });
}

std::optional<seconds> TimeIn(std::string_view name) {
  return FirstFromDigitRun(name, [&](size_t pos) -> std::optional<seconds> {
    Reader r{name, pos};
    // A time without a date must include seconds, so a bare "0815" is not taken as a time.
    return TimeAt(r, true);
  });
}

// Bytes compare unsigned, so that names in UTF-8 sort after ASCII ones.
unsigned char Lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// <0, 0, >0 as a is before, equal to, after b in natural order, case and leading zeros aside.
int NaturalCompare(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      // After the zeros are gone, a longer digit run is the larger number: "10" comes after "9".
      if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
      if (const int c = a.substr(i, ei - i).compare(b.substr(j, ej - j)); c != 0) return c;
      i = ei;
      j = ej;
    } else {
      const unsigned char ca = Lower(a[i++]), cb = Lower(b[j++]);
      if (ca != cb) return ca < cb ? -1 : 1;
    }
  }
  // When one name is a prefix of the other, the shorter one comes first.
  return (i < a.size()) - (j < b.size());
}

}  // namespace

std::optional<RecordClock> RecordTimeOfPath(std::string_view path) {
  const std::string name = BareName(path);
  if (const std::optional<RecordClock> both = DateAndTimeIn(name)) return both;
  const std::string folder = FolderOf(path);
  // The folder's own name is its last component, taken after any trailing slash is removed.
  const std::optional<local_days> day = DateIn(BareName(WithoutTrailingSlash(folder)));
  const std::optional<seconds> time = TimeIn(name);
  if (!day || !time) return std::nullopt;
  return *day + *time;
}

bool NaturalLess(std::string_view a, std::string_view b) {
  const int c = NaturalCompare(a, b);
  // Names that differ only by case or leading zeros still get a fixed order from their bytes, so
  // "clip7" and "clip007" never tie.
  return c != 0 ? c < 0 : a < b;
}

void SortInRecordedOrder(std::vector<RecordedClip>& clips) {
  std::stable_sort(clips.begin(), clips.end(), [](const RecordedClip& a, const RecordedClip& b) {
    // A clip with a time comes before any clip without one.
    if (a.start.has_value() != b.start.has_value()) return a.start.has_value();
    if (a.start && *a.start != *b.start) return *a.start < *b.start;
    // Clips from several folders go by their names; the folder only breaks a tie.
    const std::string_view nameA = std::string_view(a.path).substr(a.path.find_last_of('/') + 1);
    const std::string_view nameB = std::string_view(b.path).substr(b.path.find_last_of('/') + 1);
    if (const int c = NaturalCompare(nameA, nameB); c != 0) return c < 0;
    return NaturalLess(a.path, b.path);
  });
}

std::optional<RecordClock> ClipRecordTime(const std::string& clipPath) {
  // A record start read from the clip takes precedence over any time in its path.
  if (const std::optional<RecordClock> recorded = ClipRecordStart(clipPath)) return recorded;
  return RecordTimeOfPath(clipPath);
}

std::vector<RecordedClip> InRecordedOrder(const std::vector<std::string>& clipPaths) {
  std::vector<RecordedClip> clips;
  clips.reserve(clipPaths.size());
  for (const std::string& path : clipPaths) clips.push_back({path, ClipRecordTime(path)});
  SortInRecordedOrder(clips);
  return clips;
}

}  // namespace halvo
