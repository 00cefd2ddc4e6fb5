#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace halvo {

// Whether Qt has an image writer for format (a lower-case extension such as "jpg" or "png").
bool HasImageEncoder(const std::string& format);

// The picture of an image file in memory (any format Qt reads), encoded for format with the
// writer's default settings; nothing when it cannot be decoded or encoded.
std::optional<std::vector<uint8_t>> EncodePicture(std::span<const uint8_t> imageFile,
                                                  const std::string& format);

}  // namespace halvo
