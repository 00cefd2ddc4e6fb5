#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "clip/clip_file.h"
#include "clip/frame_index.h"

namespace halvo {

// Index records are read in blocks of at most this many bytes.
inline constexpr size_t kIndexBlockBytes = 256 * 1024;

// Reads fixed-size index records from stretches of a clip file in large blocks, so the system
// calls stay few, and collects the sizes of the records taken into one index.
class IndexReader {
 public:
  IndexReader(ClipFile& file, const std::atomic<bool>* stop);

  // Calls take(record) for every whole record of recordBytes (at most kIndexBlockBytes) in
  // [start, end), and keeps the size it returns, if any. A final partial record is absent, a
  // read error ends the stretch with the records read so far. False once the stop flag is set.
  template <typename Take>
  bool Read(uint64_t start, uint64_t end, size_t recordBytes, Take take);

  bool cancelled() const { return cancelled_; }
  std::vector<int32_t> TakeSizes() { return std::move(sizes_); }

 private:
  ClipFile& file_;
  const std::atomic<bool>* stop_;
  std::unique_ptr<uint8_t[]> block_;
  std::vector<int32_t> sizes_;
  bool cancelled_ = false;
};

// The recorder's index: 16-byte records from `start` to the end of the file; taken in key-frame
// mode when "00dc" with flags exactly 0x10, else when "00db" whatever the flags.
void ReadRecorderIndex(IndexReader& reader, uint64_t start, bool keyframeIndex);

// An "idx1" chunk's records [start, end) of the video stream `stream` ("nndb" or "nndc"); in
// key-frame mode only those flagged as key frames.
void ReadOldStyleIndex(IndexReader& reader, uint64_t start, uint64_t end, int stream,
                       bool keyframeIndex);

template <typename Take>
bool IndexReader::Read(uint64_t start, uint64_t end, size_t recordBytes, Take take) {
  const size_t blockBytes = kIndexBlockBytes / recordBytes * recordBytes;
  for (uint64_t offset = start; offset < end; offset += blockBytes) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) {
      cancelled_ = true;
      return false;
    }
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(blockBytes, end - offset));
    const std::optional<size_t> read = file_.ReadAt(offset, std::span(block_.get(), wanted));
    if (!read) return true;
    // Only whole records that were read.
    const uint8_t* const last = block_.get() + *read / recordBytes * recordBytes;
    for (const uint8_t* record = block_.get(); record != last; record += recordBytes) {
      if (const std::optional<int32_t> size = take(record)) {
        if (sizes_.size() == kMaxFrameIndexSlots) return true;
        sizes_.push_back(*size);
      }
    }
    if (*read < wanted) return true;
  }
  return true;
}

}  // namespace halvo
