// libFuzzer target: the clip scanner on arbitrary bytes, in both index modes, and the motion
// search walk over what the scans left in the index.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "clip/clip_scanner.h"
#include "clip/motion_search.h"

namespace {

// The scanner reads files; an in-memory file keeps each run off the disk.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("clip", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    if (fd_ < 0) std::abort();
  }
  const std::string& Fill(const uint8_t* data, size_t size) {
    if (ftruncate(fd_, 0) != 0 ||
        (size && pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))) {
      std::abort();
    }
    return path_;
  }

 private:
  int fd_;
  std::string path_;
};

// The walk with D, P, mode, direction, a few slots and the level text taken from the input's
// last bytes; it must end (the run's timeout) and land at 0, D or a frame the table holds.
void SearchMotionWith(const uint8_t* data, size_t size, halvo::FrameIndex& index) {
  constexpr size_t kFixed = 8 + 8 + 1;
  constexpr size_t kSlotWrites = 4;
  constexpr size_t kLevelChars = 6;
  if (size < kFixed + kSlotWrites * 8 + kLevelChars * 2) return;
  const uint8_t* tail = data + size - (kFixed + kSlotWrites * 8 + kLevelChars * 2);
  int64_t duration = 0;
  int64_t position = 0;
  std::memcpy(&duration, tail, 8);
  std::memcpy(&position, tail + 8, 8);
  const uint8_t mode = tail[16];
  tail += kFixed;
  for (size_t i = 0; i < kSlotWrites; ++i, tail += 8) {
    uint32_t slot = 0;
    int32_t value = 0;
    std::memcpy(&slot, tail, 4);
    std::memcpy(&value, tail + 4, 4);
    index.Set(static_cast<int>(slot % halvo::kFrameIndexSlots), value);
  }
  char16_t level[kLevelChars];
  std::memcpy(level, tail, sizeof level);

  const auto found =
      halvo::SearchMotion(index, {.keyframeIndex = (mode & 1) != 0,
                                  .forward = (mode & 2) != 0,
                                  .duration = duration,
                                  .position = position,
                                  .levelText = std::u16string_view(level, kLevelChars)});
  if (found.has_value() != (duration >= 1)) std::abort();
  if (found && found->target != duration &&
      (found->target < 0 ||
       found->target > halvo::kFramesPerKeyframeSlot * (halvo::kFrameIndexSlots - 1))) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  static auto index = std::make_unique<halvo::FrameIndex>();
  const std::string& path = file.Fill(data, size);

  halvo::ClipInfo info;
  if (!halvo::ProbeIndexKind(path, info)) std::abort();
  for (const bool keyframeIndex : {false, true}) {
    const halvo::ScanResult result = halvo::ScanClip(path, keyframeIndex, *index);
    if (!result.opened || result.entries < 0 || result.entries > halvo::FrameIndex::size() ||
        static_cast<uint64_t>(result.entries) * 16 > size ||
        (result.recordDatePane && result.recordDatePane->size() > 10) ||
        result.messages.size() > 2) {
      std::abort();
    }
    halvo::ApplyScanResult(result, info);
  }
  SearchMotionWith(data, size, *index);
  return 0;
}
