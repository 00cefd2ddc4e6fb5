#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace halvo {

// The JPEG stream with an APP1 segment holding payload (e.g. "Exif\0\0" and its TIFF data)
// placed after the start-of-image marker and a JFIF APP0 segment, where there is one. Nothing
// when the bytes are not a JPEG stream or the payload does not fit in one segment.
std::optional<std::vector<uint8_t>> WithApp1Segment(std::span<const uint8_t> jpeg,
                                                    std::span<const uint8_t> payload);

}  // namespace halvo
