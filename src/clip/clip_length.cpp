/*
 * Reads a clip's frame count and frame rate from the AVI main and video stream headers in its
 * first bytes, without using the recorder's markers. FindCode locates a header by its code,
 * ReadClipLength reads fields at fixed offsets from it, and the path overload only supplies the
 * bytes.
 */
#include "clip/clip_length.h"

#include <array>

#include "clip/clip_file.h"
#include "clip/clip_head.h"

namespace halvo {
namespace {

// Field offsets from the chunk's four-character code.
constexpr uint64_t kTotalFramesInMainHeader = 8 + 16;
constexpr uint64_t kTypeInStreamHeader = 8;
constexpr uint64_t kScaleInStreamHeader = 8 + 20;
constexpr uint64_t kRateInStreamHeader = 8 + 24;
constexpr uint64_t kLengthInStreamHeader = 8 + 32;

std::optional<uint64_t> FindCode(const ByteView& head, std::string_view code,
                                 std::string_view typeCode = {}) {
  // Unlike ScanMarkers this keeps the first match; with a type code, a header only counts when
  // that code follows 8 bytes after it.
  for (uint64_t at = 0; at <= kLastMarkerOffset && head.Holds(at, 4); ++at) {
    if (head.IsCode(at, code) &&
        (typeCode.empty() || head.IsCode(at + kTypeInStreamHeader, typeCode))) {
      return at;
    }
  }
  return std::nullopt;
}

std::optional<int64_t> NonZero(std::optional<uint32_t> word) {
  if (!word || *word == 0) return std::nullopt;
  return int64_t{*word};
}

}  // namespace

ClipLength ReadClipLength(const ByteView& head) {
  ClipLength length;
  length.isAvi = head.IsCode(0, "RIFF") && head.IsCode(8, "AVI ");
  if (const auto stream = FindCode(head, "strh", "vids")) {
    length.frames = NonZero(head.U32(*stream + kLengthInStreamHeader));
    const auto scale = NonZero(head.U32(*stream + kScaleInStreamHeader));
    const auto rate = NonZero(head.U32(*stream + kRateInStreamHeader));
    // E.g. rate 30000 and scale 1001 give about 29.97, kept as a fraction rather than truncated.
    if (scale && rate) length.frameRate = static_cast<double>(*rate) / static_cast<double>(*scale);
  }
  if (!length.frames) {
    if (const auto main = FindCode(head, "avih")) {
      length.frames = NonZero(head.U32(*main + kTotalFramesInMainHeader));
    }
  }
  return length;
}

std::optional<ClipLength> ReadClipLength(const std::string& clipPath) {
  std::optional<ClipFile> file = ClipFile::Open(clipPath);
  if (!file) return std::nullopt;
  std::array<uint8_t, kClipHeadBytes> bytes{};
  // A failed read counts as zero bytes, so every field is missing and isAvi is false.
  const size_t read = file->ReadAt(0, bytes).value_or(0);
  return ReadClipLength(ByteView(std::span<const uint8_t>(bytes.data(), read)));
}

}  // namespace halvo
