/*
 * Lists the video chunks of a clip whose compression code CodesDeltaFrames accepts. It opens the
 * file, reads its RIFF layout and collects the offset and size of every "dc" or "db" chunk of the
 * video stream across all movie lists. CodingOf reads a chunk's picture coding on first use and
 * caches it in codings_. SeekOf passes CodingOf to SeekOfFrame as its lookup.
 */
#include "clip/video_pictures.h"

#include <algorithm>
#include <array>

#include "clip/movie_chunks.h"
#include "clip/riff_layout.h"

namespace halvo {

VideoPictures::VideoPictures(const std::string& clipPath) : file_(ClipFile::Open(clipPath)) {
  if (!file_) return;
  const std::optional<uint64_t> fileSize = file_->Size();
  if (!fileSize) return;
  const std::optional<RiffLayout> layout = ReadRiffLayout(*file_, *fileSize);
  if (!layout) return;
  // A compression field of 0 falls back to the stream's handler code.
  compression_ = layout->video.compression != 0 ? layout->video.compression : layout->video.handler;
  if (!CodesDeltaFrames(compression_)) return;
  for (const FileSpan& list : FindMovieLists(*file_, *fileSize)) {
    for (const MovieChunk& chunk : ListMovieChunks(*file_, list, *fileSize).chunks) {
      if (ChunkStream(chunk.code) == layout->video.number &&
          (IsChunkType(chunk.code, "dc") || IsChunkType(chunk.code, "db"))) {
        chunks_.push_back({chunk.offset, chunk.size});
      }
    }
  }
  // codings_ parallels chunks_ one to one, with all entries still unread.
  codings_.resize(chunks_.size());
}

PictureCoding VideoPictures::CodingOf(int64_t chunk) {
  // Indices outside the list give kUnknown without touching the file.
  if (chunk < 0 || chunk >= count()) return PictureCoding::kUnknown;
  std::optional<PictureCoding>& known = codings_[static_cast<size_t>(chunk)];
  if (!known) known = ReadCoding(chunks_[static_cast<size_t>(chunk)]);
  return *known;
}

PictureCoding VideoPictures::ReadCoding(const Chunk& at) {
  // file_ is present here, because chunks_ is filled only after it opened.
  std::array<uint8_t, kKeyFrameProbeBytes> start{};
  const std::optional<size_t> read =
      file_->ReadAt(at.offset, std::span(start.data(), std::min<size_t>(start.size(), at.size)));
  if (!read || *read == 0) return PictureCoding::kUnknown;
  return PictureCodingOf(compression_, std::span(start.data(), *read));
}

FrameSeek VideoPictures::SeekOf(int64_t frame) {
  return SeekOfFrame(frame, count(), [this](int64_t chunk) { return CodingOf(chunk); });
}

}  // namespace halvo
