#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace halvo {

inline constexpr size_t kBitmapFileHeaderSize = 14;

// A BMP file in memory: the 14-byte file header ("BM", the file's size, two reserved zeros,
// the offset of the pixels) followed by the packed device-independent bitmap unchanged. The
// pixels are taken to follow the info header directly (no colour table, no masks). Nothing
// when the bitmap is too short for its own info header or, uncompressed, for its rows, or too
// large for a BMP file.
std::optional<std::vector<uint8_t>> BitmapFileFromDib(std::span<const uint8_t> dib);

}  // namespace halvo
