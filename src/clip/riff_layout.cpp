#include "clip/riff_layout.h"

#include <algorithm>
#include <array>
#include <vector>

namespace halvo {
namespace {

// Header lists are a few kilobytes; one claiming more is read this far only.
constexpr uint64_t kHeaderListReadLimit = 1 << 20;
constexpr uint64_t kChunkHeaderBytes = 8;
constexpr uint64_t kListHeaderBytes = 12;
constexpr uint64_t kScaleInStreamHeader = 20;
constexpr uint64_t kRateInStreamHeader = 24;

// Calls visit(id offset, data view) for each chunk of `list`; odd sizes are padded.
template <typename Visit>
void ForEachChunk(const ByteView& list, Visit visit) {
  for (uint64_t at = 0; list.Holds(at, kChunkHeaderBytes);) {
    const uint64_t size = *list.U32(at + 4);
    visit(at, list.Sub(at + kChunkHeaderBytes, size));
    at += kChunkHeaderBytes + size + (size & 1);
  }
}

}  // namespace

std::optional<VideoStream> ParseHeaderList(const ByteView& hdrl) {
  std::optional<VideoStream> video;
  int streams = 0;
  ForEachChunk(hdrl, [&](uint64_t at, const ByteView& data) {
    if (video || !hdrl.IsCode(at, "LIST") || !data.IsCode(0, "strl")) return;
    const int number = streams++;
    VideoStream stream;
    stream.number = number;
    bool isVideo = false;
    const ByteView strl = data.Sub(4, data.size());
    ForEachChunk(strl, [&](uint64_t sub, const ByteView& chunk) {
      if (strl.IsCode(sub, "strh") && chunk.IsCode(0, "vids")) {
        isVideo = true;
        stream.scale = chunk.U32(kScaleInStreamHeader).value_or(0);
        stream.rate = chunk.U32(kRateInStreamHeader).value_or(0);
      } else if (strl.IsCode(sub, "indx")) {
        stream.superIndex = ParseSuperIndex(chunk).value_or(std::vector<StandardIndexChunk>{});
      }
    });
    if (isVideo) video = std::move(stream);
  });
  return video;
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
  const uint64_t end = riffEnd <= kListHeaderBytes ? fileSize : riffEnd;

  std::optional<VideoStream> video;
  std::optional<FileSpan> movieList;
  std::optional<FileSpan> oldStyleIndex;
  for (uint64_t at = kListHeaderBytes; at + kChunkHeaderBytes <= end;) {
    const ByteView chunk = readHeader(at);
    if (!chunk.Holds(0, kChunkHeaderBytes)) break;
    const uint64_t size = *chunk.U32(4);
    const bool list = chunk.IsCode(0, "LIST") && size >= 4;
    if (list && chunk.IsCode(8, "hdrl") && !video) {
      std::vector<uint8_t> hdrl(std::min(size - 4, kHeaderListReadLimit));
      const size_t read = file.ReadAt(at + kListHeaderBytes, hdrl).value_or(0);
      video = ParseHeaderList(ByteView(std::span<const uint8_t>(hdrl.data(), read)));
    } else if (list && chunk.IsCode(8, "movi") && !movieList) {
      movieList = FileSpan{at + kListHeaderBytes, size - 4};
    } else if (chunk.IsCode(0, "idx1") && !oldStyleIndex) {
      oldStyleIndex = FileSpan{at + kChunkHeaderBytes, size};
    }
    at += kChunkHeaderBytes + size + (size & 1);
  }
  if (!video || !movieList) return std::nullopt;
  return RiffLayout{std::move(*video), *movieList, oldStyleIndex};
}

}  // namespace halvo
