#pragma once

#include <cstdint>
#include <string_view>

namespace halvo {

// Decimal numbers typed or stored as text: blanks and a sign skipped, digits up to the
// first other character, no digits gives 0.
int64_t LeadingInteger(std::u16string_view text);

}  // namespace halvo
