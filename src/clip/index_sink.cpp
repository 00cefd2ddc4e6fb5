#include "clip/index_sink.h"

#include <algorithm>

namespace halvo {
namespace {

// Sizes reserved for at most, whatever the file claims (32 MB of address space).
constexpr uint64_t kMostReservedSizes = uint64_t{1} << 23;

}  // namespace

void IndexCollector::Expect(uint64_t count) {
  // An index grown as it fills would first touch fresh memory several times over, a page fault
  // per page.
  if (!keep_) return;
  const size_t wanted = sizes_.size() + static_cast<size_t>(std::min(count, kMostReservedSizes));
  if (wanted > sizes_.capacity()) sizes_.reserve(std::max(wanted, 2 * sizes_.capacity()));
}

void IndexCollector::Take(std::span<const int32_t> sizes, std::span<const int64_t> frames) {
  // Locals: the sizes could alias the tally's members, which would be reloaded every record.
  const uint64_t fileSize = fileSize_;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (static_cast<uint32_t>(sizes[i]) > fileSize && tally_.oversized++ == 0) {
      tally_.firstOversized = tally_.entries + static_cast<int>(i);
      tally_.firstOversizedBytes = static_cast<uint32_t>(sizes[i]);
    }
  }
  tally_.entries += static_cast<int>(sizes.size());
  if (!keep_) return;
  sizes_.insert(sizes_.end(), sizes.begin(), sizes.end());
  keyFrames_.insert(keyFrames_.end(), frames.begin(), frames.end());
}

FrameIndex IndexCollector::TakeIndex() {
  // A key-frame walk takes few of the records it reserved room for.
  if (sizes_.capacity() > 2 * sizes_.size()) sizes_.shrink_to_fit();
  if (keyFrames_.empty()) return FrameIndex(std::move(sizes_));
  return FrameIndex(std::move(sizes_), std::move(keyFrames_));
}

}  // namespace halvo
