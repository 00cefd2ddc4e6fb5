#include "clip/index_rebuild.h"

#include <array>
#include <vector>

#include "clip/key_picture.h"
#include "clip/movie_chunks.h"

namespace halvo {
namespace {

bool IsVideoChunkOf(uint32_t code, int stream) {
  return ChunkStream(code) == stream && (IsChunkType(code, "dc") || IsChunkType(code, "db"));
}

}  // namespace

RebuiltIndex RebuildIndex(ClipFile& file, uint64_t fileSize, const VideoStream& video,
                          bool keyframeIndex, const std::atomic<bool>* stop) {
  RebuiltIndex rebuilt;
  std::vector<int32_t> sizes;
  std::vector<int64_t> keyFrames;
  const uint32_t codec = video.compression != 0 ? video.compression : video.handler;
  std::array<uint8_t, kKeyPictureProbeBytes> start{};
  for (const FileSpan& list : FindMovieLists(file, fileSize)) {
    // Taken as the walk goes: a list of every chunk would be several times the index's size.
    const MovieChunkWalk walk =
        WalkMovieChunks(file, list, fileSize, stop, [&](const MovieChunk& chunk) {
          if (!IsVideoChunkOf(chunk.code, video.number)) return;
          const int64_t frame = rebuilt.videoFrames++;
          if (sizes.size() == kMaxFrameIndexSlots) return;
          if (keyframeIndex) {
            const std::span<uint8_t> probe(start.data(),
                                           std::min<size_t>(chunk.size, start.size()));
            const size_t read = probe.empty() ? 0 : file.ReadAt(chunk.offset, probe).value_or(0);
            if (read == 0 || !IsKeyPicture(codec, probe.first(read))) return;
            keyFrames.push_back(frame);
          }
          sizes.push_back(static_cast<int32_t>(chunk.size));
        });
    rebuilt.cutShort = rebuilt.cutShort || walk.cutShort;
    if (walk.cancelled) {
      rebuilt.cancelled = true;
      break;
    }
  }
  rebuilt.frameIndex = keyframeIndex ? FrameIndex(std::move(sizes), std::move(keyFrames))
                                     : FrameIndex(std::move(sizes));
  return rebuilt;
}

}  // namespace halvo
