// libFuzzer target: the index rebuilt from the movie lists of arbitrary bytes, for the video
// stream the headers name (or stream 0 of the codec in the input's last bytes), in both index
// modes. Every frame takes a chunk header of the file, key frames rise, and each key frame lies
// among the frames found.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "clip/index_rebuild.h"
#include "memory_file.h"

namespace {

void CheckRebuild(halvo::ClipFile& file, size_t size, const halvo::VideoStream& video) {
  for (const bool keyframeIndex : {false, true}) {
    halvo::IndexCollector collector(size, true);
    const halvo::RebuiltIndex rebuilt =
        halvo::RebuildIndex(file, size, video, keyframeIndex, collector);
    const halvo::FrameIndex index = collector.TakeIndex();
    if (static_cast<uint64_t>(rebuilt.videoFrames) * 8 > size ||
        index.size() > rebuilt.videoFrames ||
        (!keyframeIndex && index.size() != rebuilt.videoFrames)) {
      std::abort();
    }
    for (int slot = 0; keyframeIndex && slot < index.size(); ++slot) {
      const int64_t frame = index.KeyFrameOfSlot(slot);
      if (frame >= rebuilt.videoFrames || (slot > 0 && frame <= index.KeyFrameOfSlot(slot - 1))) {
        std::abort();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile memory;
  std::optional<halvo::ClipFile> file = halvo::ClipFile::Open(memory.Fill(data, size));
  if (!file) std::abort();

  if (const auto layout = halvo::ReadRiffLayout(*file, size)) {
    CheckRebuild(*file, size, layout->video);
  }
  halvo::VideoStream stream;
  if (size >= 4) std::memcpy(&stream.compression, data + size - 4, 4);
  CheckRebuild(*file, size, stream);
  return 0;
}
