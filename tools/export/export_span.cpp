/*
 * Turns the --frames span and the --from and --to times of day into numbers. Both rely on Number,
 * which accepts only plain digits that fill the whole text.
 */
#include "export_span.h"

#include <charconv>

namespace halvo {
namespace {

// The whole text as a number of digits only.
std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  // from_chars would accept a leading minus for a signed type, so signs are refused before it, and
  // empty text is refused too.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value too large for int64_t, or text left over such as "12a", gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<FrameSpan> ParseFrameSpan(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::optional<int64_t> first = Number(std::string_view(text).substr(0, colon));
  const std::optional<int64_t> end = Number(std::string_view(text).substr(colon + 1));
  // Splits at the first colon, so "300:900" gives {300, 900}, while "5:5", "900:300" and
  // "300:9:00" give nothing.
  if (!first || !end || *end <= *first) return std::nullopt;
  return FrameSpan{*first, *end};
}

std::optional<std::chrono::seconds> ParseTimeOfDay(const std::string& text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const std::optional<int64_t> h = Number(std::string_view(text).substr(0, 2));
  const std::optional<int64_t> m = Number(std::string_view(text).substr(3, 2));
  const std::optional<int64_t> s = Number(std::string_view(text).substr(6, 2));
  // For example, "07:05:30" gives 7*3600 + 5*60 + 30 = 25530 seconds, while "24:00:00" and
  // "7:05:30" are refused.
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  return std::chrono::hours(*h) + std::chrono::minutes(*m) + std::chrono::seconds(*s);
}

}  // namespace halvo
