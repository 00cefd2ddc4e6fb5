/*
 * Walks an AVI file's top-level chunks to find the first video stream, the first audio format, the
 * movie list and the old-style index. ReadRiffLayout reads one 12-byte header at a time. It loads
 * the first "hdrl" list through ReadListData, which caps the read size, and passes the data to
 * ParseHeaderList and ParseAudioFormat. Both parsers visit stream lists through ForEachStreamList
 * and ForEachChunk. RiffCutShort separately checks whether the declared sizes of consecutive
 * top-level RIFF chunks run past the file's size.
 */
#include "clip/riff_layout.h"

#include <algorithm>
#include <array>
#include <vector>

namespace halvo {
namespace {

constexpr uint64_t kHeaderListReadLimit = 1 << 20;
constexpr uint64_t kChunkHeaderBytes = 8;
// A list header is the chunk id, its size and a four-character code.
constexpr uint64_t kListHeaderBytes = 12;
// Offsets into a stream header's data: handler at 4, scale at 20, rate at 24.
constexpr uint64_t kScaleInStreamHeader = 20;
constexpr uint64_t kRateInStreamHeader = 24;
constexpr uint64_t kHandlerInStreamHeader = 4;

// Calls visit(strl data after its code) for each stream list of a header list.
template <typename Visit>
void ForEachStreamList(const ByteView& hdrl, Visit visit);

// Calls visit(id offset, data view) for each chunk of `list`; odd sizes are padded.
template <typename Visit>
void ForEachChunk(const ByteView& list, Visit visit) {
  for (uint64_t at = 0; list.Holds(at, kChunkHeaderBytes);) {
    const uint64_t size = *list.U32(at + 4);
    visit(at, list.Sub(at + kChunkHeaderBytes, size));
    // Odd sizes are padded to even: a 5-byte chunk at 0 is followed by the next one at 14.
    at += kChunkHeaderBytes + size + (size & 1);
  }
}

template <typename Visit>
void ForEachStreamList(const ByteView& hdrl, Visit visit) {
  ForEachChunk(hdrl, [&](uint64_t at, const ByteView& data) {
    if (hdrl.IsCode(at, "LIST") && data.IsCode(0, "strl")) visit(data.Sub(4, data.size()));
  });
}

}  // namespace

std::optional<VideoStream> ParseHeaderList(const ByteView& hdrl) {
  std::optional<VideoStream> video;
  int streams = 0;
  ForEachStreamList(hdrl, [&](const ByteView& strl) {
    if (video) return;
    VideoStream stream;
    // Every stream list before the video stream is counted, so with audio first the video is
    // number 1.
    stream.number = streams++;
    bool isVideo = false;
    ForEachChunk(strl, [&](uint64_t sub, const ByteView& chunk) {
      if (strl.IsCode(sub, "strh") && chunk.IsCode(0, "vids")) {
        isVideo = true;
        stream.scale = chunk.U32(kScaleInStreamHeader).value_or(0);
        stream.rate = chunk.U32(kRateInStreamHeader).value_or(0);
        stream.handler = chunk.U32(kHandlerInStreamHeader).value_or(0);
      } else if (strl.IsCode(sub, "strf")) {
        // A picture format: width, height, planes, bit count, compression.
        stream.width = static_cast<int32_t>(chunk.U32(4).value_or(0));
        stream.height = static_cast<int32_t>(chunk.U32(8).value_or(0));
        stream.compression = chunk.U32(16).value_or(0);
      } else if (strl.IsCode(sub, "indx")) {
        // A super index that cannot be parsed leaves the list empty.
        stream.superIndex = ParseSuperIndex(chunk).value_or(std::vector<StandardIndexChunk>{});
      }
    });
    if (isVideo) video = std::move(stream);
  });
  return video;
}

std::optional<AudioFormat> ParseAudioFormat(const ByteView& hdrl) {
  std::optional<AudioFormat> audio;
  ForEachStreamList(hdrl, [&](const ByteView& strl) {
    if (audio) return;
    bool isAudio = false;
    std::optional<AudioFormat> format;
    ForEachChunk(strl, [&](uint64_t sub, const ByteView& chunk) {
      if (strl.IsCode(sub, "strh") && chunk.IsCode(0, "auds")) {
        isAudio = true;
      } else if (strl.IsCode(sub, "strf") && chunk.Holds(0, 8)) {
        // Holds(0, 8) covers all three reads: format tag at 0, channels at 2, sample rate at 4.
        format = AudioFormat{*chunk.U16(0), *chunk.U32(4), *chunk.U16(2)};
      }
    });
    // Flags are gathered over the whole list, so "strf" may come before or after "strh".
    if (isAudio && format) audio = format;
  });
  return audio;
}

bool RiffCutShort(ClipFile& file, uint64_t fileSize) {
  std::array<uint8_t, kChunkHeaderBytes> bytes{};
  for (uint64_t at = 0; at + kChunkHeaderBytes <= fileSize;) {
    const size_t read = file.ReadAt(at, bytes).value_or(0);
    const ByteView header(std::span<const uint8_t>(bytes.data(), read));
    // A non-RIFF chunk or a short read ends the walk as not cut short.
    if (!header.IsCode(0, "RIFF") || !header.Holds(0, kChunkHeaderBytes)) return false;
    const uint64_t end = at + kChunkHeaderBytes + *header.U32(4);
    if (end > fileSize) return true;
    at = end + (end & 1);
  }
  return false;
}

std::vector<uint8_t> ReadListData(ClipFile& file, uint64_t listAt, uint64_t listSize,
                                  uint64_t fileSize) {
  const uint64_t dataAt = listAt + kListHeaderBytes;
  // listSize includes the 4-byte code, so less than 4 means there is no data.
  if (listSize < 4 || dataAt >= fileSize) return {};
  std::vector<uint8_t> data(std::min({listSize - 4, kHeaderListReadLimit, fileSize - dataAt}));
  // The buffer shrinks to the bytes actually read.
  data.resize(file.ReadAt(dataAt, data).value_or(0));
  return data;
}

std::optional<RiffLayout> ReadRiffLayout(ClipFile& file, uint64_t fileSize) {
  std::array<uint8_t, kListHeaderBytes> bytes{};
  const auto readHeader = [&](uint64_t at) {
    return ByteView(std::span<const uint8_t>(bytes.data(), file.ReadAt(at, bytes).value_or(0)));
  };
  const ByteView riff = readHeader(0);
  if (!riff.IsCode(0, "RIFF") || !riff.IsCode(8, "AVI ")) return std::nullopt;
  // A RIFF size of 0 or past the end (a file still being written, or cut) reaches the end.
  const uint64_t riffEnd = std::min<uint64_t>(kChunkHeaderBytes + *riff.U32(4), fileSize);
  // A size field of 0 gives riffEnd 8, so the walk falls back to the whole file.
  const uint64_t end = riffEnd <= kListHeaderBytes ? fileSize : riffEnd;

  std::optional<VideoStream> video;
  std::optional<AudioFormat> audio;
  std::optional<FileSpan> movieList;
  std::optional<FileSpan> oldStyleIndex;
  for (uint64_t at = kListHeaderBytes; at + kChunkHeaderBytes <= end;) {
    const ByteView chunk = readHeader(at);
    if (!chunk.Holds(0, kChunkHeaderBytes)) break;
    const uint64_t size = *chunk.U32(4);
    // A list needs at least 4 bytes for its code.
    const bool list = chunk.IsCode(0, "LIST") && size >= 4;
    if (list && chunk.IsCode(8, "hdrl") && !video) {
      const std::vector<uint8_t> hdrl = ReadListData(file, at, size, fileSize);
      const ByteView list(hdrl);
      video = ParseHeaderList(list);
      audio = ParseAudioFormat(list);
    } else if (list && chunk.IsCode(8, "movi") && !movieList) {
      movieList = FileSpan{at + kListHeaderBytes, size - 4};
    } else if (chunk.IsCode(0, "idx1") && !oldStyleIndex) {
      oldStyleIndex = FileSpan{at + kChunkHeaderBytes, size};
    }
    at += kChunkHeaderBytes + size + (size & 1);
  }
  if (!video || !movieList) return std::nullopt;
  return RiffLayout{std::move(*video), *movieList, oldStyleIndex, audio};
}

}  // namespace halvo
