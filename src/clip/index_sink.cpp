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

void IndexCollector::Take(int32_t size, int64_t frame) {
  if (static_cast<uint32_t>(size) > fileSize_ && tally_.oversized++ == 0) {
    tally_.firstOversized = tally_.entries;
    tally_.firstOversizedBytes = static_cast<uint32_t>(size);
  }
  ++tally_.entries;
  if (!keep_) return;
  sizes_.push_back(size);
  if (frame >= 0) keyFrames_.push_back(frame);
}

FrameIndex IndexCollector::TakeIndex() {
  // A key-frame walk takes few of the records it reserved room for.
  if (sizes_.capacity() > 2 * sizes_.size()) sizes_.shrink_to_fit();
  if (keyFrames_.empty()) return FrameIndex(std::move(sizes_));
  return FrameIndex(std::move(sizes_), std::move(keyFrames_));
}

}  // namespace halvo
