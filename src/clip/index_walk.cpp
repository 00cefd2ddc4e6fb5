/*
 * Reads 16-byte index records through IndexReader, which batches taken sizes and frames before
 * handing them to the sink. It also checks where an "idx1" chunk's offsets count from. The readers
 * decide per record whether it is taken and count every video frame, while the checks read single
 * records and the chunk headers they point at.
 */
#include "clip/index_walk.h"

#include <algorithm>
#include <array>
#include <string>

#include "clip/byte_view.h"

namespace halvo {
namespace {

constexpr size_t kRecordBytes = 16;
constexpr uint32_t kKeyFrameFlag = 0x10;
constexpr uint64_t kChunkHeaderBytes = 8;
// Records of an "idx1" chunk checked against the chunks they point at.
constexpr uint64_t kCheckedRecords = 16;

uint32_t Code(const char* code) { return LoadLe32(reinterpret_cast<const uint8_t*>(code)); }

// Whether the 16-byte record `record` lands on a chunk of its code and size at base + offset.
bool LandsOnItsChunk(ClipFile& file, const uint8_t* record, uint64_t base) {
  std::array<uint8_t, kChunkHeaderBytes> header{};
  // A short read of the header means the record points past the file.
  if (file.ReadAt(base + LoadLe32(record + 8), header).value_or(0) != header.size()) return false;
  const uint32_t code = LoadLe32(header.data());
  // A "rec " list's record points at its "LIST" code.
  if (LoadLe32(record) == Code("rec ")) return code == Code("LIST");
  return code == LoadLe32(record) && LoadLe32(header.data() + 4) == LoadLe32(record + 12);
}

std::optional<std::array<uint8_t, kRecordBytes>> RecordAt(ClipFile& file, uint64_t at) {
  std::array<uint8_t, kRecordBytes> record{};
  if (file.ReadAt(at, record).value_or(0) != record.size()) return std::nullopt;
  return record;
}

}  // namespace

IndexReader::IndexReader(ClipFile& file, IndexSink& sink, const std::atomic<bool>* stop)
    : file_(file),
      sink_(sink),
      stop_(stop),
      block_(std::make_unique_for_overwrite<uint8_t[]>(kIndexBlockBytes)) {}

void IndexReader::Flush() {
  if (batched_ == 0) return;
  // A walk that keeps key frames' own frames sets one before its first record is taken.
  const size_t frames = frameOfNext_ >= 0 ? batched_ : 0;
  sink_.Take(std::span(sizes_.data(), batched_), std::span(frames_.data(), frames));
  batched_ = 0;
}

void IndexReader::ExpectFrom(uint64_t start, uint64_t end, size_t recordBytes) {
  // The end is clipped to the file's size, so an oversized index length does not reserve huge
  // room; an unknown size gives no Expect call.
  const uint64_t stop = std::min(end, file_.Size().value_or(0));
  if (stop > start) sink_.Expect((stop - start) / recordBytes);
}

void ReadRecorderIndex(IndexReader& reader, uint64_t start, uint64_t end, bool keyframeIndex) {
  const uint32_t wantedId = Code(keyframeIndex ? "00dc" : "00db");
  reader.Read(start, end, kRecordBytes, [&](const uint8_t* record) -> std::optional<int32_t> {
    if (LoadLe32(record) != wantedId) return std::nullopt;
    reader.CountVideoFrame();
    // Exactly 0x10, so a key-frame record with other flags set is not taken, unlike the bit test
    // in the old-style reader.
    if (keyframeIndex && LoadLe32(record + 4) != kKeyFrameFlag) return std::nullopt;
    return static_cast<int32_t>(LoadLe32(record + 12));
  });
}

void ReadOldStyleIndex(IndexReader& reader, const OldStyleIndex& index, uint64_t fileSize,
                       int stream, bool keyframeIndex) {
  if (stream < 0 || stream > 99) return;
  const char digits[] = {static_cast<char>('0' + stream / 10),
                         static_cast<char>('0' + stream % 10)};
  const uint32_t uncompressed = Code((std::string(digits, 2) + "db").c_str());
  const uint32_t compressed = Code((std::string(digits, 2) + "dc").c_str());
  reader.Read(index.start, index.end, kRecordBytes,
              [&](const uint8_t* record) -> std::optional<int32_t> {
                const uint32_t id = LoadLe32(record);
                if (id != uncompressed && id != compressed) return std::nullopt;
                const uint32_t size = LoadLe32(record + 12);
                // The entry is marked but still taken: base 1000, offset 4 and size 100 end at
                // 1112, past a 1100-byte file.
                if (index.base + LoadLe32(record + 8) + kChunkHeaderBytes + size > fileSize) {
                  reader.MarkPastEnd();
                }
                // The count is read before it is raised, so the first video record is frame 0.
                const int64_t frame = reader.videoFrames();
                reader.CountVideoFrame();
                if (keyframeIndex) {
                  if ((LoadLe32(record + 4) & kKeyFrameFlag) == 0) return std::nullopt;
                  reader.SetFrameOfNext(frame);
                }
                return static_cast<int32_t>(size);
              });
}

std::optional<uint64_t> OldStyleIndexBase(ClipFile& file, uint64_t start, uint64_t end,
                                          uint64_t movieCode) {
  // With no whole record there is nothing to check, so the "movi" base is assumed.
  if (end - start < kRecordBytes) return movieCode;
  const auto record = RecordAt(file, start);
  if (!record) return std::nullopt;
  // The "movi" base is tried first, so when both bases land, the relative reading wins.
  for (const uint64_t base : {movieCode, uint64_t{0}}) {
    if (LandsOnItsChunk(file, record->data(), base)) return base;
  }
  return std::nullopt;
}

bool OldStyleIndexAgrees(ClipFile& file, const OldStyleIndex& index) {
  const uint64_t records = (index.end - index.start) / kRecordBytes;
  if (records == 0) return true;
  const uint64_t checks = std::min(records, kCheckedRecords);
  for (uint64_t i = 0; i < checks; ++i) {
    // Spreads the checks from the first record to the last: 31 records and 16 checks give records
    // 0, 2, 4, … 30. The single-check case avoids dividing by zero.
    const uint64_t number = checks == 1 ? 0 : i * (records - 1) / (checks - 1);
    const auto record = RecordAt(file, index.start + number * kRecordBytes);
    if (!record || !LandsOnItsChunk(file, record->data(), index.base)) return false;
  }
  return true;
}

}  // namespace halvo
