#include "clip/clip_scanner.h"

#include <cerrno>

#include <array>

#include "clip/clip_file.h"
#include "clip/clip_head.h"
#include "clip/index_walk.h"
#include "clip/riff_layout.h"
#include "language/status_panes.h"
#include "language/text.h"

namespace halvo {
namespace {

void SetFrameRate(int64_t fps, ScanResult& result) {
  result.frameRateText = FormatText("%lld", static_cast<long long>(fps));
  result.frameRatePane = FormatText("%lld fps", static_cast<long long>(fps));
}

void SetRecordDate(const ByteView& head, const ClipMarkers& markers, const std::string& clipPath,
                   ScanResult& result) {
  result.recordDateText = RecordDateText(head, markers, clipPath);
  result.recordDatePane = std::u16string(RecordDateShown(*result.recordDateText));
}

// Another muxer's layout, found by walking the RIFF chunks: taken where the recorder's rule took
// no record, and in a file past 1 GiB that has an OpenDML index (its old-style index, read by
// the recorder's rule, covers the first RIFF list only). The frame rate is then the video
// stream header's, the index that stream's.
void ScanRiffLayout(ClipFile& file, const ByteView& head, const ClipMarkers& markers,
                    const std::string& clipPath, bool keyframeIndex, const std::atomic<bool>* stop,
                    std::vector<int32_t>& sizes, ScanResult& result) {
  const std::optional<uint64_t> fileSize = file.Size();
  if (!fileSize || (!sizes.empty() && *fileSize <= kOpenDmlFileSize)) return;
  const std::optional<RiffLayout> layout = ReadRiffLayout(file, *fileSize);
  if (!layout) return;
  const VideoStream& video = layout->video;
  const bool openDml =
      !video.superIndex.empty() && (!layout->oldStyleIndex || *fileSize > kOpenDmlFileSize);
  if (!sizes.empty() && !openDml) return;

  SetFrameRate(FramesPerSecond(video.scale, video.rate), result);
  if (!result.recordDateText) SetRecordDate(head, markers, clipPath, result);
  IndexReader reader(file, stop);
  if (openDml) {
    ReadOpenDmlIndex(reader, file, *fileSize, video.superIndex, keyframeIndex);
  } else if (const std::optional<FileSpan>& index = layout->oldStyleIndex) {
    ReadOldStyleIndex(reader, index->start, index->start + index->size, video.number,
                      keyframeIndex);
  }
  sizes = reader.TakeSizes();
  result.cancelled = reader.cancelled();
}

}  // namespace

bool ProbeIndexKind(const std::string& clipPath, ClipInfo& info) {
  std::optional<ClipFile> file = ClipFile::Open(clipPath);
  if (!file) return false;
  std::array<uint8_t, 256> head{};
  const size_t read = file->ReadAt(0, head).value_or(0);
  info.keyframeIndex = ByteView(std::span<const uint8_t>(head.data(), read)).Byte(115) != 'G';
  return true;
}

ScanResult ScanClip(const std::string& clipPath, bool keyframeIndex,
                    const std::atomic<bool>* stop) {
  ScanResult result;
  std::optional<ClipFile> file = ClipFile::Open(clipPath);
  if (!file) {
    result.openError = errno;
    result.messages.push_back({std::u16string(kClipOpenFailedText), PromptIcon::Information});
    return result;
  }
  result.opened = true;

  // Bytes that cannot be read count as absent, as past the end of a short file.
  std::array<uint8_t, kClipHeadBytes> headBytes{};
  const size_t headRead = file->ReadAt(0, headBytes).value_or(0);
  const ByteView head(std::span<const uint8_t>(headBytes.data(), headRead));

  const ClipMarkers markers = ScanMarkers(head);
  if (markers.movieListOffset == kLastMarkerOffset) {
    result.messages.push_back({std::u16string(kMoviAtLimitText), PromptIcon::None});
  }
  SetFrameRate(FramesPerSecond(head, markers), result);

  IndexReader reader(*file, stop);
  if (markers.movieListOffset) {
    SetRecordDate(head, markers, clipPath, result);
    if (const std::optional<uint64_t> start = IndexStart(head, *markers.movieListOffset)) {
      ReadRecorderIndex(reader, *start, keyframeIndex);
    }
  }
  result.cancelled = reader.cancelled();
  std::vector<int32_t> sizes = reader.TakeSizes();
  if (!result.cancelled) {
    ScanRiffLayout(*file, head, markers, clipPath, keyframeIndex, stop, sizes, result);
  }
  result.frameIndex = FrameIndex(std::move(sizes));
  return result;
}

void ApplyScanResult(const ScanResult& result, ClipInfo& info) {
  if (!result.opened) return;
  info.frameRateText = result.frameRateText;
  info.recordDateText = result.recordDateText.value_or(std::u16string());
}

}  // namespace halvo
