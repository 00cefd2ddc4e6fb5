#pragma once

#include <string_view>

namespace halvo {

// The playlist's order: texts compared without regard to letter case.
bool PlaylistLess(std::u16string_view a, std::u16string_view b);

// The entry NextFile selects: after the last the first, with nothing selected (-1) the first.
int NextEntry(int selected, int count);
// The entry PreviousFile selects, or -1 when it does nothing (first or nothing selected).
int PreviousEntry(int selected);

}  // namespace halvo
