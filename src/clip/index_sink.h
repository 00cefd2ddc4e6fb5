#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "clip/frame_index.h"

namespace halvo {

// Receives the records an index walk takes, in order.
class IndexSink {
 public:
  virtual ~IndexSink() = default;
  // At most about `count` more records follow, so room can be made once.
  virtual void Expect(uint64_t count) { static_cast<void>(count); }
  // The next records taken, in order: their sizes and, in a walk that keeps key frames' own
  // frames, the frame each stands for (else no frames). Handed over in batches, so a call per
  // record does not cost as much as the record.
  virtual void Take(std::span<const int32_t> sizes, std::span<const int64_t> frames) = 0;
};

// How many sizes a walk took, and those among them that no frame of the file can have: larger
// than the file, or negative as FrameIndex's signed slots hold them.
struct SizeTally {
  int entries = 0;
  int oversized = 0;
  int firstOversized = -1;  // its slot
  uint32_t firstOversizedBytes = 0;
  bool operator==(const SizeTally&) const = default;
};

// Tallies the records a walk takes against the file's size and, when asked, keeps them as a
// FrameIndex.
class IndexCollector final : public IndexSink {
 public:
  IndexCollector(uint64_t fileSize, bool keep) : fileSize_(fileSize), keep_(keep) {}

  void Expect(uint64_t count) override;
  void Take(std::span<const int32_t> sizes, std::span<const int64_t> frames) override;

  const SizeTally& tally() const { return tally_; }
  // The sizes kept, with the frames each stands for when the walk kept them; empty unless kept.
  FrameIndex TakeIndex();

 private:
  uint64_t fileSize_;
  bool keep_;
  SizeTally tally_;
  std::vector<int32_t> sizes_;
  std::vector<int64_t> keyFrames_;
};

}  // namespace halvo
