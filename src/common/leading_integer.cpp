/*
 * Parses an optional sign and the leading decimal digits of a text, stopping at the first
 * non-digit.
 */
#include "common/leading_integer.h"

namespace halvo {

int64_t LeadingInteger(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  // A lone sign with no digits gives 0.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // The limit (INT64_MAX - 9) / 10 lets one more digit always fit. Once the value passes it, the
    // remaining digits are ignored rather than overflowing.
    if (value > (INT64_MAX - 9) / 10) break;  // keep absurd inputs finite
    value = value * 10 + (text[i] - u'0');
  }
  return negative ? -value : value;
}

}  // namespace halvo
