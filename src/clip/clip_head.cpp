/*
 * Reads the recorder's layout from a clip's first bytes: ScanMarkers finds the marker offsets
 * once, and the other functions read fixed fields relative to them. Every read goes through
 * ByteView, so a field beyond the bytes read comes back empty and the caller gets 0 or nothing.
 */
#include "clip/clip_head.h"

#include <algorithm>

#include "common/path_rules.h"
#include "language/text.h"

namespace halvo {

ClipMarkers ScanMarkers(const ByteView& head) {
  ClipMarkers markers;
  // Later "REC\" and "vids" overwrite earlier ones, and the first "movi" ends the scan; e.g.
  // "vids" at 100 and 300, then "movi" at 500, give 300 and 500.
  for (uint64_t i = 0; i <= kLastMarkerOffset && head.Holds(i, 4); ++i) {
    if (head.IsCode(i, "REC\\")) {
      markers.recordNameOffset = i;
    } else if (head.IsCode(i, "vids")) {
      markers.streamHeaderOffset = i;
    } else if (head.IsCode(i, "movi")) {
      markers.movieListOffset = i;
      break;
    }
  }
  return markers;
}

int64_t FramesPerSecond(const ByteView& head, const ClipMarkers& markers) {
  // With no "vids" found the offset is 0, so the words at 20 and 24 are read; e.g. scale 1001 and
  // rate 30000 give 29.
  const std::optional<uint32_t> scale = head.U32(markers.streamHeaderOffset + 20);
  const std::optional<uint32_t> rate = head.U32(markers.streamHeaderOffset + 24);
  if (!scale || !rate) return 0;
  return FramesPerSecond(*scale, *rate);
}

int64_t FramesPerSecond(uint32_t scale, uint32_t rate) {
  if (scale == 0) return 0;
  // Signed words; 64-bit so that INT32_MIN / -1 stays defined.
  return int64_t{static_cast<int32_t>(rate)} / int64_t{static_cast<int32_t>(scale)};
}

std::optional<uint64_t> IndexStart(const ByteView& head, uint64_t movieListOffset) {
  if (movieListOffset < 4) return std::nullopt;
  // The list's size word sits just before "movi"; e.g. "movi" at 500 with size 1000 gives 1500 + 8
  // = 1508.
  const std::optional<uint32_t> size = head.U32(movieListOffset - 4);
  if (!size) return std::nullopt;
  const uint32_t listEnd = static_cast<uint32_t>(movieListOffset) + *size;  // wraps as 32 bits
  return uint64_t{listEnd} + 8;
}

std::u16string RecordDateText(const ByteView& head, const ClipMarkers& markers,
                              const std::string& clipPath) {
  std::u16string name;
  if (markers.recordNameOffset != 0) {
    for (const uint8_t byte : head.Bytes(markers.recordNameOffset + 4, kRecordNameBytes)) {
      name.push_back(static_cast<char16_t>(static_cast<int8_t>(byte)));
    }
    const std::u16string_view beforeNul = std::u16string_view(name).substr(0, name.find(u'\0'));
    // The backslash is sought only before the first NUL, while the characters from the NUL on stay
    // in the name.
    const size_t slash = beforeNul.rfind(u'\\');
    if (slash != std::u16string_view::npos) name.erase(0, slash + 1);
  } else {
    name = FromUtf8(BareName(clipPath));
  }
  std::replace(name.begin(), name.end(), u'_', u'.');
  return name;
}

}  // namespace halvo
