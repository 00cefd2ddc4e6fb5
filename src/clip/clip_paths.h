#pragma once

#include <string>
#include <vector>

namespace halvo {

// A clip to open or report on, or a path that could not be walked (error set, in words).
struct ClipPath {
  std::string path;
  std::string error;
};

// Each PATH as given when it is not a folder; a folder's ".avi" files (any case, as on a
// card's FAT file system), walked recursively, in name order.
std::vector<ClipPath> ExpandClipPaths(const std::vector<std::string>& paths);

}  // namespace halvo
