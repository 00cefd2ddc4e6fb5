#pragma once

#include <optional>
#include <string>

#include "common/clip_problem.h"

namespace halvo {

// What the file system and the file's first bytes tell against playing the path as a clip:
// missing, no regular file, unreadable, or not an AVI file. Nothing when it looks like one.
std::optional<ClipProblem> ClipFileProblem(const std::string& path);

}  // namespace halvo
