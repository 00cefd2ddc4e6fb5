#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvo {

// The extension Save Current adds to a name typed without one.
inline constexpr std::string_view kSnapshotDefaultExtension = "jpg";

// The image format a path asks for: its name's extension in lower case ("JPG" is "jpg"),
// empty when the name has none.
std::string ImageFormatOfPath(std::string_view path);

// The path with "." and the extension appended when its name has no dot at all.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

// The image name of one frame of a clip: "<clip name without extension>_<frame, six digits
// at least>.<format>", e.g. "drive_000042.png".
std::string FrameImageName(std::string_view clipPath, int64_t frame, std::string_view format);

}  // namespace halvo
