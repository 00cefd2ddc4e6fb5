// libFuzzer target: the OpenDML reader on arbitrary bytes: the super index parsed from the
// input's start, its standard index chunks read from the whole input as a file, in both index
// modes. Every entry takes 8 bytes of the file, and key frames rise within the frames listed.
#include <cstdint>
#include <cstdlib>

#include "clip/opendml_index.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile memory;
  std::optional<halvo::ClipFile> file = halvo::ClipFile::Open(memory.Fill(data, size));
  if (!file) std::abort();

  const auto chunks = halvo::ParseSuperIndex(halvo::ByteView(std::span<const uint8_t>(data, size)));
  if (!chunks) return 0;
  for (const bool keyframeIndex : {false, true}) {
    halvo::IndexCollector collector(size, true);
    halvo::IndexReader reader(*file, collector, nullptr);
    halvo::ReadOpenDmlIndex(reader, *file, size, *chunks, keyframeIndex);
    const int64_t frames = reader.videoFrames();
    const halvo::FrameIndex index = collector.TakeIndex();
    if (static_cast<uint64_t>(frames) * 8 > size || index.size() > frames) std::abort();
    for (int slot = 1; slot < index.size(); ++slot) {
      if (keyframeIndex && index.KeyFrameOfSlot(slot) <= index.KeyFrameOfSlot(slot - 1)) {
        std::abort();
      }
    }
  }
  return 0;
}
