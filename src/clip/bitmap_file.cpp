#include "clip/bitmap_file.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "clip/byte_view.h"
#include "common/little_endian.h"

namespace halvo {
namespace {

// The oldest info header, the smallest a bitmap can carry.
constexpr uint32_t kSmallestInfoHeader = 12;
constexpr uint32_t kInfoHeader = 40;

// An uncompressed bitmap with an info header of 40 bytes or more must hold all its rows;
// a decoder would otherwise make up the missing ones.
bool HoldsItsRows(const ByteView& dib, uint32_t infoSize) {
  if (infoSize < kInfoHeader || dib.U32(16).value_or(1) != 0) return true;
  const int64_t width = static_cast<int32_t>(*dib.U32(4));
  const int64_t height = static_cast<int32_t>(*dib.U32(8));
  const int64_t bitsPerPixel = *dib.Byte(14) | *dib.Byte(15) << 8;
  const int64_t rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
  return rowBytes * std::abs(height) <= static_cast<int64_t>(dib.size() - infoSize);
}

}  // namespace

std::optional<std::vector<uint8_t>> BitmapFileFromDib(std::span<const uint8_t> dib) {
  const std::optional<uint32_t> infoSize = ByteView(dib).U32(0);
  if (!infoSize || *infoSize < kSmallestInfoHeader || *infoSize > dib.size() ||
      !HoldsItsRows(ByteView(dib), *infoSize)) {
    return std::nullopt;
  }
  if (dib.size() > std::numeric_limits<uint32_t>::max() - kBitmapFileHeaderSize) {
    return std::nullopt;
  }
  std::vector<uint8_t> file(kBitmapFileHeaderSize + dib.size());
  uint8_t* header = file.data();
  header[0] = 'B';
  header[1] = 'M';
  StoreLe32(header + 2, static_cast<uint32_t>(file.size()));
  StoreLe16(header + 6, 0);
  StoreLe16(header + 8, 0);
  StoreLe32(header + 10, *infoSize + static_cast<uint32_t>(kBitmapFileHeaderSize));
  std::copy(dib.begin(), dib.end(), file.begin() + kBitmapFileHeaderSize);
  return file;
}

}  // namespace halvo
