#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "clip/clip_file.h"
#include "clip/frame_index.h"
#include "clip/index_sink.h"

namespace halvo {

// Index records are read in blocks of at most this many bytes: few system calls, and a buffer
// small enough that first touching its pages costs little.
inline constexpr size_t kIndexBlockBytes = 64 * 1024;

// Reads fixed-size index records from stretches of a clip file in large blocks, so the system
// calls stay few, and hands the records taken to a sink.
class IndexReader {
 public:
  IndexReader(ClipFile& file, IndexSink& sink, const std::atomic<bool>* stop);

  // Calls take(record) for every whole record of recordBytes (at most kIndexBlockBytes) in
  // [start, end), and hands the size it returns, if any, to the sink. A final partial record is
  // absent, a read error ends the stretch with the records read so far. False once the stop
  // flag is set.
  template <typename Take>
  bool Read(uint64_t start, uint64_t end, size_t recordBytes, Take take);

  // In a walk that keeps key frames, the frame the record about to be taken stands for.
  void SetFrameOfNext(int64_t frame) { frameOfNext_ = frame; }
  // Counts a video frame the index lists, taken or not.
  void CountVideoFrame() { ++videoFrames_; }
  // Marks an entry whose data would lie past the end of the file.
  void MarkPastEnd() { pastEnd_ = true; }

  bool cancelled() const { return cancelled_; }
  bool pastEnd() const { return pastEnd_; }
  int64_t videoFrames() const { return videoFrames_; }

 private:
  // Tells the sink how many records of [start, end) can lie in the file.
  void ExpectFrom(uint64_t start, uint64_t end, size_t recordBytes);
  // Hands the records taken since the last call to the sink.
  void Flush();

  static constexpr size_t kBatch = 256;

  ClipFile& file_;
  IndexSink& sink_;
  const std::atomic<bool>* stop_;
  std::unique_ptr<uint8_t[]> block_;
  std::array<int32_t, kBatch> sizes_;
  std::array<int64_t, kBatch> frames_;
  size_t batched_ = 0;
  int64_t taken_ = 0;
  int64_t frameOfNext_ = -1;
  int64_t videoFrames_ = 0;
  bool cancelled_ = false;
  bool pastEnd_ = false;
};

// The recorder's index: 16-byte records from `start` to `end` (the end of the file); taken in
// key-frame mode when "00dc" with flags exactly 0x10, else when "00db" whatever the flags.
void ReadRecorderIndex(IndexReader& reader, uint64_t start, uint64_t end, bool keyframeIndex);

// Where an "idx1" chunk lies and what its offsets count from.
struct OldStyleIndex {
  uint64_t start = 0;  // of its records
  uint64_t end = 0;
  uint64_t base = 0;  // the file offset its chunk offsets are added to
};

// An "idx1" chunk's records of the video stream `stream` ("nndb" or "nndc"); in key-frame mode
// only those flagged as key frames, each with the frame it stands for. Entries whose chunk would
// end past fileSize are marked.
void ReadOldStyleIndex(IndexReader& reader, const OldStyleIndex& index, uint64_t fileSize,
                       int stream, bool keyframeIndex);

// The base of an "idx1" chunk's offsets: the "movi" code (movieCode) where its first record lands
// on its chunk from there, else 0 (offsets from the file's start) where it lands from there.
// Nothing when it lands on neither.
std::optional<uint64_t> OldStyleIndexBase(ClipFile& file, uint64_t start, uint64_t end,
                                          uint64_t movieCode);

// Whether a few records spread over the "idx1" chunk, its last whole one included, each land on a
// chunk of their own code and size.
bool OldStyleIndexAgrees(ClipFile& file, const OldStyleIndex& index);

template <typename Take>
bool IndexReader::Read(uint64_t start, uint64_t end, size_t recordBytes, Take take) {
  const size_t blockBytes = kIndexBlockBytes / recordBytes * recordBytes;
  ExpectFrom(start, end, recordBytes);
  for (uint64_t offset = start; offset < end; offset += blockBytes) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) {
      cancelled_ = true;
      Flush();
      return false;
    }
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(blockBytes, end - offset));
    const std::optional<size_t> read = file_.ReadAt(offset, std::span(block_.get(), wanted));
    if (!read) break;
    // Only whole records that were read.
    const uint8_t* const last = block_.get() + *read / recordBytes * recordBytes;
    for (const uint8_t* record = block_.get(); record != last; record += recordBytes) {
      if (const std::optional<int32_t> size = take(record)) {
        if (taken_ == kMaxFrameIndexSlots) {
          Flush();
          return true;
        }
        ++taken_;
        sizes_[batched_] = *size;
        if (frameOfNext_ >= 0) frames_[batched_] = frameOfNext_;
        if (++batched_ == kBatch) Flush();
      }
    }
    if (*read < wanted) break;
  }
  Flush();
  return true;
}

}  // namespace halvo
