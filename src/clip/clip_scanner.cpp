#include "clip/clip_scanner.h"

#include <cerrno>

#include <array>

#include "clip/clip_file.h"
#include "clip/clip_head.h"
#include "clip/index_rebuild.h"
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

// The index of another muxer's layout, found by walking the RIFF chunks, and whether it agrees
// with the file: no entry past its end, and an old-style index whose records land on their chunks.
struct ReadIndex {
  FrameIndex frameIndex;
  int64_t videoFrames = 0;
  IndexSource source = IndexSource::None;
  bool agrees = true;
  bool cancelled = false;
};

ReadIndex ReadLayoutIndex(ClipFile& file, uint64_t fileSize, const RiffLayout& layout, bool openDml,
                          bool keyframeIndex, const std::atomic<bool>* stop) {
  ReadIndex read;
  IndexReader reader(file, stop);
  if (openDml) {
    ReadOpenDmlIndex(reader, file, fileSize, layout.video.superIndex, keyframeIndex);
    read.source = IndexSource::OpenDml;
  } else if (const std::optional<FileSpan>& span = layout.oldStyleIndex) {
    read.source = IndexSource::Idx1;
    const uint64_t start = span->start;
    const uint64_t end = start + span->size;
    const uint64_t movieCode = layout.movieList.start - 4;
    if (const std::optional<uint64_t> base = OldStyleIndexBase(file, start, end, movieCode)) {
      const OldStyleIndex index{start, end, *base};
      read.agrees = OldStyleIndexAgrees(file, index);
      ReadOldStyleIndex(reader, index, fileSize, layout.video.number, keyframeIndex);
    } else {
      read.agrees = false;
    }
  }
  read.agrees = read.agrees && !reader.pastEnd() && reader.videoFrames() > 0;
  read.videoFrames = reader.videoFrames();
  read.cancelled = reader.cancelled();
  read.frameIndex = reader.TakeIndex();
  return read;
}

// Another muxer's layout, found by walking the RIFF chunks: taken where the recorder's rule took
// no record, in a file past 1 GiB that has an OpenDML index (its old-style index, read by the
// recorder's rule, covers the first RIFF list only), and in a file cut short. The frame rate is
// then the video stream header's, the index that stream's; it is rebuilt from the movie lists
// where it disagrees with the file, or where the file is cut short and they hold more frames.
void ScanRiffLayout(ClipFile& file, const ByteView& head, const ClipMarkers& markers,
                    const std::string& clipPath, bool keyframeIndex, const std::atomic<bool>* stop,
                    ScanResult& result) {
  const std::optional<uint64_t> fileSize = file.Size();
  if (!fileSize) return;
  result.truncated = RiffCutShort(file, *fileSize);
  const bool recorderIndex = result.indexSource == IndexSource::Recorder;
  if (recorderIndex && *fileSize <= kOpenDmlFileSize && !result.truncated) return;
  const std::optional<RiffLayout> layout = ReadRiffLayout(file, *fileSize);
  if (!layout) return;
  const VideoStream& video = layout->video;
  const bool openDml =
      !video.superIndex.empty() && (!layout->oldStyleIndex || *fileSize > kOpenDmlFileSize);
  if (recorderIndex && !openDml && !result.truncated) return;

  SetFrameRate(FramesPerSecond(video.scale, video.rate), result);
  if (!result.recordDateText) SetRecordDate(head, markers, clipPath, result);
  bool indexAgrees = true;
  if (!recorderIndex || openDml) {
    ReadIndex read = ReadLayoutIndex(file, *fileSize, *layout, openDml, keyframeIndex, stop);
    result.cancelled = read.cancelled;
    if (read.cancelled) return;
    result.indexSource = read.source;
    result.videoFrames = read.videoFrames;
    result.frameIndex = std::move(read.frameIndex);
    indexAgrees = read.agrees;
    if (indexAgrees && !result.truncated) return;
  }
  RebuiltIndex rebuilt = RebuildIndex(file, *fileSize, video, keyframeIndex, stop);
  result.cancelled = rebuilt.cancelled;
  if (rebuilt.cancelled || (indexAgrees && rebuilt.videoFrames <= result.videoFrames)) return;
  result.indexSource = IndexSource::Rebuilt;
  result.videoFrames = rebuilt.videoFrames;
  result.frameIndex = std::move(rebuilt.frameIndex);
}

}  // namespace

std::string_view IndexSourceName(IndexSource source) {
  switch (source) {
    case IndexSource::Recorder:
      return "recorder";
    case IndexSource::Idx1:
      return "idx1";
    case IndexSource::OpenDml:
      return "opendml";
    case IndexSource::Rebuilt:
      return "rebuilt";
    case IndexSource::None:
      break;
  }
  return "none";
}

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
  result.videoFrames = reader.videoFrames();
  result.frameIndex = reader.TakeIndex();
  if (!result.frameIndex.empty()) result.indexSource = IndexSource::Recorder;
  if (!result.cancelled) {
    ScanRiffLayout(*file, head, markers, clipPath, keyframeIndex, stop, result);
  }
  return result;
}

void ApplyScanResult(const ScanResult& result, ClipInfo& info) {
  if (!result.opened) return;
  info.frameRateText = result.frameRateText;
  info.recordDateText = result.recordDateText.value_or(std::u16string());
}

}  // namespace halvo
