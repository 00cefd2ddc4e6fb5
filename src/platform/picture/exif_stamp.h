#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace halvo {

// The JPEG stream with an EXIF block whose DateTimeOriginal is exifDateTime
// ("YYYY:MM:DD hh:mm:ss"), so photo tools sort the picture by when it was recorded. Nothing
// when the bytes are not a JPEG stream.
std::optional<std::vector<uint8_t>> StampDateTimeOriginal(std::span<const uint8_t> jpeg,
                                                          std::string_view exifDateTime);

}  // namespace halvo
