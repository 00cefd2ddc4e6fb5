#pragma once

namespace halvo {

// The entry NextFile selects: after the last the first, with nothing selected (-1) the first.
int NextEntry(int selected, int count);
// The entry PreviousFile selects, or -1 when it does nothing (first or nothing selected).
int PreviousEntry(int selected);

}  // namespace halvo
