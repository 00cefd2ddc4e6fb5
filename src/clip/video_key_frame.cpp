#include "clip/video_key_frame.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace halvo {
namespace {

template <size_t N>
bool IsOneOf(uint32_t compression, const std::array<std::string_view, N>& codes) {
  std::array<char, 4> upper{};
  for (size_t i = 0; i < 4; ++i) {
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(compression >> (8 * i))));
  }
  const std::string_view code(upper.data(), upper.size());
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Calls found(byte after the code) for each 00 00 01 start code; stops when found says so.
template <typename Found>
void ForEachStartCode(std::span<const uint8_t> bytes, Found found) {
  for (size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) {
      if (found(bytes[i + 3], bytes.subspan(i + 4))) return;
    }
  }
}

constexpr uint8_t kMpeg4PictureStart = 0xB6;
constexpr uint8_t kH264NalTypeMask = 0x1F;
constexpr uint8_t kH264IdrSlice = 5;
constexpr uint8_t kH264OtherSlice = 1;

constexpr std::array<std::string_view, 8> kMpeg4Codes = {"FMP4", "XVID", "DIVX", "DX50",
                                                         "MP4V", "M4S2", "3IV2", "RMP4"};
constexpr std::array<std::string_view, 4> kH264Codes = {"H264", "X264", "AVC1", "DAVC"};

}  // namespace

bool CodesDeltaFrames(uint32_t compression) {
  return IsOneOf(compression, kMpeg4Codes) || IsOneOf(compression, kH264Codes);
}

bool IsKeyFrame(uint32_t compression, std::span<const uint8_t> start) {
  start = start.first(std::min(start.size(), kKeyFrameProbeBytes));
  if (IsOneOf(compression, kMpeg4Codes)) {
    bool key = false;
    ForEachStartCode(start, [&](uint8_t code, std::span<const uint8_t> rest) {
      if (code != kMpeg4PictureStart) return false;
      key = !rest.empty() && (rest[0] >> 6) == 0;  // I-picture
      return true;
    });
    return key;
  }
  if (IsOneOf(compression, kH264Codes)) {
    bool key = false;
    ForEachStartCode(start, [&](uint8_t header, std::span<const uint8_t>) {
      const uint8_t type = header & kH264NalTypeMask;
      key = type == kH264IdrSlice;
      return type == kH264IdrSlice || type == kH264OtherSlice;
    });
    return key;
  }
  return true;
}

}  // namespace halvo
