/*
 * Builds a packed bitmap from top-down BGRx rows: a little-endian info header followed by the
 * pixel rows in reverse order, because a positive height in the header means bottom-up rows.
 */
#include "platform/media/packed_dib.h"

#include <cstring>

#include "common/little_endian.h"

namespace halvo {

std::vector<uint8_t> PackDibFromBgrx(const uint8_t* pixels, int width, int height, int stride) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const size_t imageBytes = rowBytes * static_cast<size_t>(height);
  std::vector<uint8_t> dib(kDibHeaderSize + imageBytes, 0);

  uint8_t* header = dib.data();
  StoreLe32(header + 0, kDibHeaderSize);
  StoreLe32(header + 4, static_cast<uint32_t>(width));
  StoreLe32(header + 8, static_cast<uint32_t>(height));
  StoreLe16(header + 12, 1);   // planes
  StoreLe16(header + 14, 32);  // bits per pixel
  StoreLe32(header + 16, 0);   // uncompressed
  StoreLe32(header + 20, static_cast<uint32_t>(imageBytes));

  uint8_t* out = dib.data() + kDibHeaderSize;
  for (int row = 0; row < height; ++row) {
    // Output row `row` takes source row height - 1 - row; for a height of 3, that is source rows
    // 2, 1, 0. The stride may exceed rowBytes, so only width * 4 bytes of each row are copied.
    const uint8_t* in = pixels + static_cast<size_t>(height - 1 - row) * stride;
    std::memcpy(out, in, rowBytes);
    // Zeroes the fourth byte of every pixel, so the unused byte is 0 whatever the source held
    // there.
    for (size_t x = 3; x < rowBytes; x += 4) out[x] = 0;
    out += rowBytes;
  }
  return dib;
}

}  // namespace halvo
