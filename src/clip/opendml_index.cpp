/*
 * Reads OpenDML two-level indexes. ParseSuperIndex lists where each standard index chunk lies.
 * ParseStandardIndexHeader checks one chunk's 32-byte header against the chunk's own size and the
 * file size. ReadOpenDmlIndex reads each listed chunk's header, then streams its entries through
 * the IndexReader, counting every entry as a video frame and returning its size.
 */
#include "clip/opendml_index.h"

#include <array>

namespace halvo {
namespace {

constexpr uint8_t kIndexOfIndexes = 0x00;
constexpr uint8_t kIndexOfChunks = 0x01;
constexpr uint64_t kSuperIndexHeaderBytes = 24;
constexpr uint16_t kSuperIndexLongsPerEntry = 4;
constexpr uint32_t kDeltaFrameBit = 0x80000000u;  // in a standard index entry's size

}  // namespace

std::optional<std::vector<StandardIndexChunk>> ParseSuperIndex(const ByteView& indx) {
  // The super index data keeps its entry width at 0, its index type at byte 3 and its entry count
  // at 4.
  const std::optional<uint16_t> longsPerEntry = indx.U16(0);
  const std::optional<uint8_t> type = indx.Byte(3);
  const std::optional<uint32_t> count = indx.U32(4);
  if (!longsPerEntry || !type || !count || *longsPerEntry != kSuperIndexLongsPerEntry ||
      *type != kIndexOfIndexes) {
    return std::nullopt;
  }
  // Each entry is 16 bytes: an 8-byte offset, a 4-byte size, and 4 bytes never read.
  const uint64_t entryBytes = uint64_t{kSuperIndexLongsPerEntry} * 4;
  // The loop's unchecked reads rely on this check covering all count entries after the 24-byte
  // header; it also bounds the reserve below.
  if (!indx.Holds(kSuperIndexHeaderBytes, uint64_t{*count} * entryBytes)) return std::nullopt;
  std::vector<StandardIndexChunk> chunks;
  chunks.reserve(*count);
  for (uint64_t at = kSuperIndexHeaderBytes, i = 0; i < *count; ++i, at += entryBytes) {
    chunks.push_back({*indx.U64(at), *indx.U32(at + 8)});
  }
  return chunks;
}

std::optional<StandardIndexEntries> ParseStandardIndexHeader(const ByteView& header,
                                                             uint64_t offset, uint64_t fileSize) {
  // Offsets count from the chunk's own code: its size at 4, entry width at 8, type at 11, count at
  // 12 and base offset at 20.
  const std::optional<uint32_t> chunkSize = header.U32(4);
  const std::optional<uint16_t> longsPerEntry = header.U16(8);
  const std::optional<uint8_t> type = header.Byte(11);
  const std::optional<uint32_t> count = header.U32(12);
  if (!chunkSize || !longsPerEntry || !type || !count || *type != kIndexOfChunks ||
      *longsPerEntry < 2) {
    return std::nullopt;
  }
  const uint64_t entryBytes = uint64_t{*longsPerEntry} * 4;
  const uint64_t entriesBytes = uint64_t{*count} * entryBytes;
  // The chunk size counts bytes after its 8-byte header, so 24 of them are index header; a chunk
  // size of 824 leaves room for 100 entries of 8 bytes, and one under 24 leaves none.
  const uint64_t chunkEntriesBytes =
      *chunkSize < kStandardIndexHeaderBytes - 8 ? 0 : *chunkSize - (kStandardIndexHeaderBytes - 8);
  // Each test guards the next subtraction, so none of them can wrap.
  if (entriesBytes > chunkEntriesBytes || offset > fileSize ||
      fileSize - offset < kStandardIndexHeaderBytes ||
      entriesBytes > fileSize - offset - kStandardIndexHeaderBytes ||
      entryBytes > kIndexBlockBytes) {
    return std::nullopt;
  }
  return StandardIndexEntries{offset + kStandardIndexHeaderBytes, *count,
                              static_cast<uint32_t>(entryBytes), header.U64(20).value_or(0)};
}

void ReadOpenDmlIndex(IndexReader& reader, ClipFile& file, uint64_t fileSize,
                      const std::vector<StandardIndexChunk>& chunks, bool keyframeIndex) {
  // Entries take 8 bytes at least: chunks listed twice, or overlapping, can claim no more
  // entries all told than the file could hold.
  uint64_t entriesLeft = fileSize / 8;
  for (const StandardIndexChunk& chunk : chunks) {
    std::array<uint8_t, kStandardIndexHeaderBytes> bytes{};
    // A short read gives a shorter view, which the header parse refuses, ending the walk.
    const size_t read = file.ReadAt(chunk.offset, bytes).value_or(0);
    const std::optional<StandardIndexEntries> entries = ParseStandardIndexHeader(
        ByteView(std::span<const uint8_t>(bytes.data(), read)), chunk.offset, fileSize);
    // Returning ends the whole walk, not just this chunk.
    if (!entries || entries->count > entriesLeft) return;
    entriesLeft -= entries->count;
    const uint64_t end = entries->start + uint64_t{entries->count} * entries->entryBytes;
    const bool going =
        reader.Read(entries->start, end, entries->entryBytes,
                    [&](const uint8_t* entry) -> std::optional<int32_t> {
                      const uint32_t size = LoadLe32(entry + 4);
                      // The top bit flags a delta frame; the other 31 bits are the data size.
                      const uint32_t bytes = size & ~kDeltaFrameBit;
                      // Compared by subtracting from fileSize, so the sum of base, offset and size
                      // cannot overflow; the entry is still returned after being marked.
                      if (entries->baseOffset > fileSize ||
                          LoadLe32(entry) + uint64_t{bytes} > fileSize - entries->baseOffset) {
                        reader.MarkPastEnd();
                      }
                      // Delta frames are counted too, so frame numbers follow the clip: delta,
                      // delta, key gives the key frame number 2.
                      const int64_t frame = reader.videoFrames();
                      reader.CountVideoFrame();
                      if (keyframeIndex) {
                        if ((size & kDeltaFrameBit) != 0) return std::nullopt;
                        reader.SetFrameOfNext(frame);
                      }
                      return static_cast<int32_t>(bytes);
                    });
    // A false from the reader stops the remaining chunks as well.
    if (!going) return;
  }
}

}  // namespace halvo
