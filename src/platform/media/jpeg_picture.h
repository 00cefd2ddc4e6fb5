#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace halvo {

// A picture decoded from one JPEG image: BGRx, rows top-down, 4 bytes a pixel, no padding.
struct BgrxPicture {
  int width = 0;
  int height = 0;
  std::shared_ptr<uint8_t[]> pixels;  // nullptr when the image could not be decoded
};

// Decodes a JPEG image (a Motion-JPEG frame) straight to BGRx: colour conversion and chroma
// upsampling happen inside the decoder, in one pass over the picture.
BgrxPicture DecodeJpegToBgrx(const uint8_t* data, size_t size);

}  // namespace halvo
