#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvo {

// The playlist's order: texts compared without regard to letter case.
bool PlaylistLess(std::u16string_view a, std::u16string_view b);

// The clips a folder holds: its ".avi" files (any case, as on a card's FAT file system), not
// those of its subfolders, sorted by name. Nothing when the path is no folder.
std::optional<std::vector<std::string>> ClipsInFolder(const std::string& path);

// The entry NextFile selects: after the last the first, with nothing selected (-1) the first.
int NextEntry(int selected, int count);
// The entry PreviousFile selects, or -1 when it does nothing (first or nothing selected).
int PreviousEntry(int selected);

}  // namespace halvo
