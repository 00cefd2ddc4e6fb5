#include "clip/bitmap_file.h"

#include <algorithm>
#include <limits>

#include "clip/byte_view.h"
#include "common/little_endian.h"

namespace halvo {
namespace {

// The oldest info header, the smallest a bitmap can carry.
constexpr uint32_t kSmallestInfoHeader = 12;

}  // namespace

std::optional<std::vector<uint8_t>> BitmapFileFromDib(std::span<const uint8_t> dib) {
  const std::optional<uint32_t> infoSize = ByteView(dib).U32(0);
  if (!infoSize || *infoSize < kSmallestInfoHeader || *infoSize > dib.size()) return std::nullopt;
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
