/*
 * Inserts an APP1 segment into a JPEG byte stream right after the start-of-image marker, or after
 * a leading APP0 segment when there is one, and copies every other byte unchanged.
 */
#include "platform/picture/jpeg_segments.h"

namespace halvo {
namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kApp0 = 0xE0;
constexpr uint8_t kApp1 = 0xE1;
constexpr size_t kLargestSegment = 0xFFFF;  // its length field counts itself

}  // namespace

std::optional<std::vector<uint8_t>> WithApp1Segment(std::span<const uint8_t> jpeg,
                                                    std::span<const uint8_t> payload) {
  if (jpeg.size() < 2 || jpeg[0] != kMarker || jpeg[1] != kStartOfImage) return std::nullopt;
  // The length field counts its own two bytes, so the payload can be at most 65533 bytes.
  if (payload.size() + 2 > kLargestSegment) return std::nullopt;
  size_t at = 2;
  if (jpeg.size() >= at + 4 && jpeg[at] == kMarker && jpeg[at + 1] == kApp0) {
    // The big-endian APP0 length includes its two length bytes but not the marker. Example: a
    // length of 16 at offset 2 moves the insertion point to 20.
    const size_t app0 = size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    // A length running past the end means a cut-off stream: nothing.
    if (at + 2 + app0 > jpeg.size()) return std::nullopt;
    at += 2 + app0;
  }
  const size_t length = payload.size() + 2;
  std::vector<uint8_t> out;
  // The result is exactly the input, the payload and 4 bytes of marker and length; length + 2 is
  // payload + 4.
  out.reserve(jpeg.size() + length + 2);
  out.insert(out.end(), jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(at));
  // Example: a 100-byte payload gives a length of 102, written as 0x00 0x66.
  out.insert(out.end(), {kMarker, kApp1, static_cast<uint8_t>(length >> 8),
                         static_cast<uint8_t>(length & 0xFF)});
  out.insert(out.end(), payload.begin(), payload.end());
  out.insert(out.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.end());
  return out;
}

}  // namespace halvo
