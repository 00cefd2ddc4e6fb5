/*
 * Classifies the first picture of a video chunk as intra, predicted or bidirectional by scanning
 * its leading bytes for 00 00 01 start codes. The compression code picks the parser. MPEG-4 Part 2
 * codes read the two-bit type after a B6 start code. H.264 codes read the NAL type and, for
 * non-IDR slices, the slice type through SliceBits. Every other code counts as intra. IsKeyFrame
 * first trims the input to kKeyFrameProbeBytes, and for H.264 it decides by the NAL type alone, so
 * it never parses a slice header.
 */
#include "clip/video_key_frame.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace halvo {
namespace {

// The code's bytes are taken least significant first and upper-cased, so a code stored as the
// bytes x, v, i, d matches "XVID" whatever its case.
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
  // The bound keeps the byte after the start code inside the span; the rest passed on may be empty
  // when the code ends the buffer.
  for (size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) {
      if (found(bytes[i + 3], bytes.subspan(i + 4))) return;
    }
  }
}

// Reads Exp-Golomb codes from the start of an H.264 slice header, past emulation prevention bytes.
class SliceBits {
 public:
  explicit SliceBits(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // Counts zero bits up to the first 1, then reads that many bits: 00101 gives zeros 2 and value
  // 1, so (1 << 2) - 1 + 1 = 4. More than 31 zeros, or running out of bytes, gives nothing, which
  // keeps the shift within 32 bits.
  std::optional<uint32_t> UnsignedCode() {
    int zeros = 0;
    while (true) {
      const std::optional<bool> bit = Bit();
      if (!bit) return std::nullopt;
      if (*bit) break;
      if (++zeros > 31) return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < zeros; ++i) {
      const std::optional<bool> bit = Bit();
      if (!bit) return std::nullopt;
      value = value << 1 | (*bit ? 1u : 0u);
    }
    return (1u << zeros) - 1 + value;
  }

 private:
  std::optional<bool> Bit() {
    if (bit_ == 0) {
      if (byte_ >= bytes_.size()) return std::nullopt;
      // A 03 after two zero bytes is an emulation prevention byte. It is skipped only when a new
      // byte is started, before any of its bits are read.
      if (byte_ >= 2 && bytes_[byte_ - 1] == 0 && bytes_[byte_ - 2] == 0 && bytes_[byte_] == 3) {
        if (++byte_ >= bytes_.size()) return std::nullopt;
      }
    }
    // Bits are taken most significant first, as Exp-Golomb codes are written.
    const bool value = (bytes_[byte_] >> (7 - bit_)) & 1;
    if (++bit_ == 8) {
      bit_ = 0;
      ++byte_;
    }
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t byte_ = 0;
  int bit_ = 0;
};

constexpr uint8_t kMpeg4PictureStart = 0xB6;
constexpr uint8_t kH264NalTypeMask = 0x1F;
constexpr uint8_t kH264IdrSlice = 5;
constexpr uint8_t kH264OtherSlice = 1;

// MPEG-4 Part 2 and H.264 under the codes muxers give them. The older Microsoft MPEG-4 codes
// (DIV3, MP43) mark pictures otherwise: their frames all count as key frames.
constexpr std::array<std::string_view, 9> kMpeg4Codes = {"FMP4", "XVID", "DIVX", "DX50", "MP4V",
                                                         "M4S2", "MP4S", "3IV2", "RMP4"};
constexpr std::array<std::string_view, 5> kH264Codes = {"H264", "X264", "AVC1", "DAVC", "VSSH"};

// The slice types, whatever the slices of the rest of the picture are (types 5 to 9).
constexpr uint32_t kH264PSlice = 0;
constexpr uint32_t kH264BSlice = 1;
constexpr uint32_t kH264SpSlice = 3;
constexpr uint32_t kH264SliceTypes = 5;

PictureCoding Mpeg4PictureCoding(std::span<const uint8_t> start) {
  PictureCoding coding = PictureCoding::kUnknown;
  ForEachStartCode(start, [&](uint8_t code, std::span<const uint8_t> rest) {
    if (code != kMpeg4PictureStart) return false;
    if (!rest.empty()) {
      // I, P, B, and S (sprite) pictures, which are predicted from earlier ones.
      constexpr std::array<PictureCoding, 4> kByType = {
          PictureCoding::kIntra, PictureCoding::kPredicted, PictureCoding::kBidirectional,
          PictureCoding::kPredicted};
      // The top two bits of the byte after the start code index the table, so the index is always
      // 0 to 3: 0x40 >> 6 = 1 gives predicted.
      coding = kByType[rest[0] >> 6];
    }
    return true;
  });
  return coding;
}

PictureCoding H264PictureCoding(std::span<const uint8_t> start) {
  PictureCoding coding = PictureCoding::kUnknown;
  ForEachStartCode(start, [&](uint8_t header, std::span<const uint8_t> rest) {
    const uint8_t type = header & kH264NalTypeMask;
    // Parameter sets and other NAL units are passed over. The first slice NAL decides, and
    // returning true ends the scan there.
    if (type != kH264IdrSlice && type != kH264OtherSlice) return false;
    SliceBits bits(rest);
    // The first code is read only to reach the slice type that follows it.
    const std::optional<uint32_t> firstBlock = bits.UnsignedCode();
    const std::optional<uint32_t> sliceType = bits.UnsignedCode();
    // An IDR slice is intra even when its header cannot be read; a non-IDR slice with an
    // unreadable header stays kUnknown.
    if (type == kH264IdrSlice) {
      coding = PictureCoding::kIntra;
    } else if (firstBlock && sliceType) {
      // Types 5 to 9 repeat 0 to 4: 6 % 5 = 1 gives bidirectional, 7 % 5 = 2 gives intra, and 2
      // and 4 also fall to intra.
      const uint32_t kind = *sliceType % kH264SliceTypes;
      coding = kind == kH264BSlice                           ? PictureCoding::kBidirectional
               : kind == kH264PSlice || kind == kH264SpSlice ? PictureCoding::kPredicted
                                                             : PictureCoding::kIntra;
    }
    return true;
  });
  return coding;
}

}  // namespace

PictureCoding PictureCodingOf(uint32_t compression, std::span<const uint8_t> start) {
  if (IsOneOf(compression, kMpeg4Codes)) return Mpeg4PictureCoding(start);
  if (IsOneOf(compression, kH264Codes)) return H264PictureCoding(start);
  // Codes in neither list are the ones CodesDeltaFrames rejects, so all their frames are intra.
  return PictureCoding::kIntra;
}

bool CodesDeltaFrames(uint32_t compression) {
  return IsOneOf(compression, kMpeg4Codes) || IsOneOf(compression, kH264Codes);
}

bool IsKeyFrame(uint32_t compression, std::span<const uint8_t> start) {
  // Only the first kKeyFrameProbeBytes are scanned, which bounds the work for each chunk.
  start = start.first(std::min(start.size(), kKeyFrameProbeBytes));
  if (IsOneOf(compression, kMpeg4Codes)) {
    return Mpeg4PictureCoding(start) == PictureCoding::kIntra;
  }
  if (IsOneOf(compression, kH264Codes)) {
    bool key = false;
    ForEachStartCode(start, [&](uint8_t header, std::span<const uint8_t>) {
      const uint8_t type = header & kH264NalTypeMask;
      // The scan stops at the first slice NAL, so key ends true only when that slice is IDR; a
      // chunk with no slice gives false.
      key = type == kH264IdrSlice;
      return type == kH264IdrSlice || type == kH264OtherSlice;
    });
    return key;
  }
  return true;
}

}  // namespace halvo
