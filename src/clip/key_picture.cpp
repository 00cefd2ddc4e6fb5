/*
 * Decides whether a video frame's opening bytes hold a picture that decodes on its own. The
 * four-character code picks the codec family. FirstAnswerAtStartCode then hands the offset after
 * each 00 00 01 start code to a per-codec check, which either answers or passes so the scan moves
 * on. Codes outside both lists always count as key pictures.
 */
#include "clip/key_picture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace halvo {
namespace {

constexpr std::array<std::string_view, 10> kMpeg4Codes{"FMP4", "XVID", "DIVX", "DX50", "MP4V",
                                                       "M4S2", "MP4S", "3IV2", "DIV3", "DIV4"};
constexpr std::array<std::string_view, 5> kH264Codes{"H264", "X264", "AVC1", "DAVC", "VSSH"};
constexpr uint8_t kVopStart = 0xB6;
constexpr uint8_t kIntraVop = 0;
constexpr uint8_t kIdrSlice = 5;
constexpr uint8_t kNonIdrSlice = 1;

template <size_t N>
bool IsOneOf(uint32_t codec, const std::array<std::string_view, N>& codes) {
  std::array<char, 4> upper{};
  for (size_t i = 0; i < 4; ++i) {
    // Byte i of the code, low byte first, is its i-th character, so a lower-case "xvid" still
    // matches "XVID".
    upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(codec >> (8 * i))));
  }
  const std::string_view code(upper.data(), upper.size());
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The first answer visit(offset after the code) gives at a 00 00 01 start code; false without.
template <typename Visit>
bool FirstAnswerAtStartCode(std::span<const uint8_t> bytes, Visit visit) {
  // Stopping at i + 3 < size keeps the offset after the start code inside the span, so visit may
  // read bytes[at]; a start code in the last three bytes is ignored.
  for (size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) {
      if (const std::optional<bool> answer = visit(i + 3)) return *answer;
    }
  }
  return false;
}

}  // namespace

bool IsKeyPicture(uint32_t codec, std::span<const uint8_t> start) {
  if (IsOneOf(codec, kMpeg4Codes)) {
    // The coding type in the two bits after the first VOP start code.
    return FirstAnswerAtStartCode(start, [&](size_t at) -> std::optional<bool> {
      if (start[at] != kVopStart) return std::nullopt;
      // A VOP code in the last byte answers false rather than letting the scan go on.
      return at + 1 < start.size() && (start[at + 1] >> 6) == kIntraVop;
    });
  }
  if (IsOneOf(codec, kH264Codes)) {
    return FirstAnswerAtStartCode(start, [&](size_t at) -> std::optional<bool> {
      // The low five bits are the unit's type; units other than slices, such as parameter sets,
      // give no answer, so the scan reaches the first slice.
      const uint8_t type = start[at] & 0x1F;
      if (type == kIdrSlice) return true;
      if (type == kNonIdrSlice) return false;
      return std::nullopt;
    });
  }
  return true;
}

}  // namespace halvo
