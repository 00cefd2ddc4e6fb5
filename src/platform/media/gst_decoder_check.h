#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvo {

// Looks up the recorder's demuxer and decoders in GStreamer's registry (after InitMediaRuntime);
// the message naming the missing Debian packages, or nothing when all are installed.
std::optional<std::u16string> CheckDecoders();

// Whether GStreamer's registry holds the element (after InitMediaRuntime).
bool ElementInstalled(std::string_view element);

}  // namespace halvo
