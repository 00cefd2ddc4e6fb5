#pragma once

#include <QImage>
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

// The picture of a packed device-independent bitmap; null when it cannot be read as one.
QImage PictureOfDib(std::span<const uint8_t> dib);

// The image encoded for format with the writer's default settings; nothing when it cannot be.
std::optional<std::vector<uint8_t>> EncodeImage(const QImage& image, const std::string& format);

}  // namespace halvo
