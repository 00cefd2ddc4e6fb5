/*
 * Rebuilds a video stream's index by walking every movie list's chunks. It keeps the stream's
 * video chunks and, in key-frame mode, only those whose first bytes probe as a key picture; each
 * kept chunk goes to the sink alone, with its frame number.
 */
#include "clip/index_rebuild.h"

#include <array>

#include "clip/movie_chunks.h"
#include "clip/video_key_frame.h"

namespace halvo {
namespace {

bool IsVideoChunkOf(uint32_t code, int stream) {
  return ChunkStream(code) == stream && (IsChunkType(code, "dc") || IsChunkType(code, "db"));
}

}  // namespace

RebuiltIndex RebuildIndex(ClipFile& file, uint64_t fileSize, const VideoStream& video,
                          bool keyframeIndex, IndexSink& sink, const std::atomic<bool>* stop) {
  RebuiltIndex rebuilt;
  int64_t taken = 0;
  // A zero compression code falls back to the handler code for the key-frame probe.
  const uint32_t codec = video.compression != 0 ? video.compression : video.handler;
  std::array<uint8_t, kKeyFrameProbeBytes> start{};
  const auto take = [&](const MovieChunk& chunk) {
    if (!IsVideoChunkOf(chunk.code, video.number)) return;
    // Every video chunk counts as a frame, even past the slot limit or when it is not a key
    // picture, so the frame numbers handed on stay those of the whole stream.
    const int64_t frame = rebuilt.videoFrames++;
    if (taken == kMaxFrameIndexSlots) return;
    if (keyframeIndex) {
      const std::span<uint8_t> probe(start.data(), std::min<size_t>(chunk.size, start.size()));
      const size_t read = probe.empty() ? 0 : file.ReadAt(chunk.offset, probe).value_or(0);
      if (read == 0 || !IsKeyFrame(codec, probe.first(read))) return;
    }
    ++taken;
    const int32_t size = static_cast<int32_t>(chunk.size);
    sink.Take(std::span(&size, 1), std::span(&frame, keyframeIndex ? 1 : 0));
  };
  for (const FileSpan& list : FindMovieLists(file, fileSize)) {
    const MovieWalkEnd walked = VisitMovieChunks(file, list, fileSize, take, stop);
    rebuilt.cutShort = rebuilt.cutShort || walked.cutShort;
    // A cancelled walk skips the remaining lists, while cutShort gathers over every list walked.
    if (walked.cancelled) {
      rebuilt.cancelled = true;
      break;
    }
  }
  return rebuilt;
}

}  // namespace halvo
