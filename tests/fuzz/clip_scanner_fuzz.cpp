// libFuzzer target: the clip scanner on arbitrary bytes, in both index modes, the parsers of the
// RIFF layouts of other muxers on the same bytes, and the motion search walk over an index.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "clip/clip_scanner.h"
#include "clip/motion_search.h"
#include "clip/riff_layout.h"
#include "memory_file.h"

namespace {

// The header-list and index parsers straight on the bytes, without a file around them.
void ParseLayouts(const uint8_t* data, size_t size) {
  const halvo::ByteView bytes(std::span<const uint8_t>(data, size));
  if (const auto video = halvo::ParseHeaderList(bytes)) {
    if (video->number < 0 || video->superIndex.size() * 16 > size) std::abort();
  }
  if (const auto chunks = halvo::ParseSuperIndex(bytes)) {
    if (chunks->size() * 16 > size) std::abort();
  }
  const uint64_t offset = size / 2;
  if (const auto entries = halvo::ParseStandardIndexHeader(bytes, offset, size)) {
    if (entries->start + uint64_t{entries->count} * entries->entryBytes > size) std::abort();
  }
}

// The walk with D, P, mode, direction, a few slots and the level text taken from the input's
// last bytes; it must end (the run's timeout) and land at 0, D or a frame the index holds.
void SearchMotionWith(const uint8_t* data, size_t size) {
  constexpr size_t kFixed = 8 + 8 + 1;
  constexpr size_t kSlotWrites = 4;
  constexpr size_t kLevelChars = 6;
  constexpr uint32_t kMaxSlots = 1 << 16;
  if (size < kFixed + kSlotWrites * 8 + kLevelChars * 2) return;
  const uint8_t* tail = data + size - (kFixed + kSlotWrites * 8 + kLevelChars * 2);
  int64_t duration = 0;
  int64_t position = 0;
  std::memcpy(&duration, tail, 8);
  std::memcpy(&position, tail + 8, 8);
  const uint8_t mode = tail[16];
  tail += kFixed;
  std::vector<int32_t> sizes;
  for (size_t i = 0; i < kSlotWrites; ++i, tail += 8) {
    uint32_t slot = 0;
    int32_t value = 0;
    std::memcpy(&slot, tail, 4);
    std::memcpy(&value, tail + 4, 4);
    slot %= kMaxSlots;
    if (sizes.size() <= slot) sizes.resize(slot + 1);
    sizes[slot] = value;
  }
  char16_t level[kLevelChars];
  std::memcpy(level, tail, sizeof level);
  const halvo::FrameIndex index(std::move(sizes));

  const auto found =
      halvo::SearchMotion(index, {.keyframeIndex = (mode & 1) != 0,
                                  .forward = (mode & 2) != 0,
                                  .duration = duration,
                                  .position = position,
                                  .levelText = std::u16string_view(level, kLevelChars)});
  if (found.has_value() != (duration >= 1)) std::abort();
  if (found && found->target != duration &&
      (found->target < 0 || found->target > index.KeyFrameOfSlot(index.size()))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  const std::string& path = file.Fill(data, size);

  halvo::ClipInfo info;
  if (!halvo::ProbeIndexKind(path, info)) std::abort();
  for (const bool keyframeIndex : {false, true}) {
    const halvo::ScanResult result = halvo::ScanClip(path, keyframeIndex);
    // Every index record takes 8 bytes of the file at least.
    if (!result.opened || static_cast<uint64_t>(result.frameIndex.size()) * 8 > size ||
        result.videoFrames < 0 || static_cast<uint64_t>(result.videoFrames) * 8 > size ||
        (result.recordDatePane && result.recordDatePane->size() > 10) ||
        result.messages.size() > 1) {
      std::abort();
    }
    halvo::ApplyScanResult(result, info);
  }
  ParseLayouts(data, size);
  SearchMotionWith(data, size);
  return 0;
}
