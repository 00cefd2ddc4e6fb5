/*
 * Reads a clip's first bytes the way ScanClip does and parses the record date text found there, or
 * the file name, into a start time.
 */
#include "clip/clip_record_start.h"

#include <array>

#include "clip/clip_file.h"
#include "clip/clip_head.h"

namespace halvo {

std::optional<RecordClock> ClipRecordStart(const std::string& clipPath) {
  std::optional<ClipFile> file = ClipFile::Open(clipPath);
  if (!file) return std::nullopt;
  std::array<uint8_t, kClipHeadBytes> bytes{};
  const ByteView head(std::span<const uint8_t>(bytes.data(), file->ReadAt(0, bytes).value_or(0)));
  return RecordStartTime(RecordDateText(head, ScanMarkers(head), clipPath));
}

}  // namespace halvo
