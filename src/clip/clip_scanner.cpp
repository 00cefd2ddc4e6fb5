#include "clip/clip_scanner.h"

#include <cerrno>

#include <array>
#include <limits>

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

// One walk of an index the scan may take: what it took and how it ended.
struct Walked {
  IndexPlace place;
  IndexWalkEnd end;
  SizeTally sizes;
  FrameIndex frameIndex;  // empty unless kept
};

Walked Walk(ClipFile& file, IndexPlace place, bool keep, const std::atomic<bool>* stop) {
  IndexCollector collector(place.fileSize, keep);
  const IndexWalkEnd end = WalkIndex(file, place, collector, stop);
  return {std::move(place), end, collector.tally(), collector.TakeIndex()};
}

void TakeWalked(Walked walked, IndexSource source, ScanResult& result) {
  result.indexSource = source;
  result.indexPlace = std::move(walked.place);
  result.videoFrames = walked.end.videoFrames;
  result.sizes = walked.sizes;
  result.frameIndex = std::move(walked.frameIndex);
}

// Where another muxer's layout keeps its index, and whether that index agrees with the file
// before it is walked: an old-style index whose records checked land on their chunks.
struct LayoutIndex {
  IndexPlace place;
  IndexSource source = IndexSource::None;
  bool agrees = true;
};

LayoutIndex FindLayoutIndex(ClipFile& file, uint64_t fileSize, const RiffLayout& layout,
                            bool openDml, bool keyframeIndex) {
  LayoutIndex found;
  found.place.fileSize = fileSize;
  found.place.keyframeIndex = keyframeIndex;
  if (openDml) {
    found.place.where = OpenDmlIndexPlace{layout.video.superIndex};
    found.source = IndexSource::OpenDml;
  } else if (const std::optional<FileSpan>& span = layout.oldStyleIndex) {
    found.source = IndexSource::Idx1;
    const uint64_t start = span->start;
    const uint64_t end = start + span->size;
    const uint64_t movieCode = layout.movieList.start - 4;
    if (const std::optional<uint64_t> base = OldStyleIndexBase(file, start, end, movieCode)) {
      const OldStyleIndex index{start, end, *base};
      found.agrees = OldStyleIndexAgrees(file, index);
      found.place.where = OldStyleIndexPlace{index, layout.video.number};
    } else {
      found.agrees = false;
    }
  }
  return found;
}

// Another muxer's layout, found by walking the RIFF chunks: taken where the recorder's rule took
// no record, in a file past 1 GiB that has an OpenDML index (its old-style index, read by the
// recorder's rule, covers the first RIFF list only), and in a file cut short. The frame rate is
// then the video stream header's, the index that stream's; it is rebuilt from the movie lists
// where it disagrees with the file, or where the file is cut short and they hold more frames.
void ScanRiffLayout(ClipFile& file, const ByteView& head, const ClipMarkers& markers,
                    const std::string& clipPath, bool keyframeIndex, KeptSizes kept,
                    const std::atomic<bool>* stop, ScanResult& result) {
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
    LayoutIndex index = FindLayoutIndex(file, *fileSize, *layout, openDml, keyframeIndex);
    Walked walked = Walk(file, std::move(index.place), kept == KeptSizes::All, stop);
    result.cancelled = walked.end.cancelled;
    if (walked.end.cancelled) return;
    indexAgrees = index.agrees && !walked.end.pastEnd && walked.end.videoFrames > 0;
    TakeWalked(std::move(walked), index.source, result);
    if (indexAgrees && !result.truncated) return;
  }
  Walked rebuilt = Walk(file, {MovieListsPlace{video}, *fileSize, keyframeIndex}, true, stop);
  result.cancelled = rebuilt.end.cancelled;
  if (rebuilt.end.cancelled || (indexAgrees && rebuilt.end.videoFrames <= result.videoFrames)) {
    return;
  }
  TakeWalked(std::move(rebuilt), IndexSource::Rebuilt, result);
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

ScanResult ScanClip(const std::string& clipPath, bool keyframeIndex, const std::atomic<bool>* stop,
                    KeptSizes kept) {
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

  if (markers.movieListOffset) {
    SetRecordDate(head, markers, clipPath, result);
    if (const std::optional<uint64_t> start = IndexStart(head, *markers.movieListOffset)) {
      const uint64_t fileSize = file->Size().value_or(std::numeric_limits<uint64_t>::max());
      Walked walked = Walk(*file, {RecorderIndexPlace{*start}, fileSize, keyframeIndex},
                           kept == KeptSizes::All, stop);
      result.cancelled = walked.end.cancelled;
      const bool any = walked.sizes.entries > 0;
      TakeWalked(std::move(walked), any ? IndexSource::Recorder : IndexSource::None, result);
    }
  }
  if (!result.cancelled) {
    ScanRiffLayout(*file, head, markers, clipPath, keyframeIndex, kept, stop, result);
  }
  return result;
}

bool VisitTakenSizes(const std::string& clipPath, const ScanResult& result, IndexSink& sink) {
  const FrameIndex& index = result.frameIndex;
  if (index.size() == result.sizes.entries) {
    for (int slot = 0; slot < index.size(); ++slot) {
      const int32_t size = index.Get(slot);
      const int64_t frame = index.KeyFrameOfSlot(slot);
      sink.Take(std::span(&size, 1), std::span(&frame, index.hasKeyFrames() ? 1 : 0));
    }
    return true;
  }
  std::optional<ClipFile> file = ClipFile::Open(clipPath);
  if (!file) return false;
  WalkIndex(*file, result.indexPlace, sink, nullptr);
  return true;
}

void ApplyScanResult(const ScanResult& result, ClipInfo& info) {
  if (!result.opened) return;
  info.frameRateText = result.frameRateText;
  info.recordDateText = result.recordDateText.value_or(std::u16string());
}

}  // namespace halvo
