#include "clip/movie_chunks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>

#include "clip/byte_view.h"

namespace halvo {
namespace {

constexpr uint64_t kChunkHeaderBytes = 8;
constexpr uint64_t kListHeaderBytes = 12;
// Headers of small chunks are read many to a block; past a large chunk only a page is read, so
// the walk never reads the whole file to find its headers.
constexpr size_t kHeaderBlockBytes = 256 * 1024;
constexpr size_t kHeaderPageBytes = 4 * 1024;

// Codes are letters, digits and blanks; anything else is no chunk header (a file cut while
// written often ends in zeros or stale data).
bool IsCodeByte(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

bool IsCode(uint32_t code) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (!IsCodeByte(static_cast<uint8_t>(code >> shift))) return false;
  }
  return true;
}

// Reads ahead from a position and hands out the bytes there while they lie in the block.
class HeaderReader {
 public:
  // `span`: how many bytes the walk can reach; a small list takes a small block.
  HeaderReader(ClipFile& file, uint64_t span)
      : file_(file),
        capacity_(
            static_cast<size_t>(std::clamp<uint64_t>(span, kListHeaderBytes, kHeaderBlockBytes))),
        block_(new uint8_t[capacity_]) {}

  // The bytes at `offset` (up to `count`, fewer at the end of the file); `ahead` is how much to
  // read when they are not in the block yet.
  ByteView At(uint64_t offset, size_t count, size_t ahead) {
    if (offset < start_ || offset + count > start_ + held_) {
      start_ = offset;
      const size_t wanted = std::min(std::max(ahead, count), capacity_);
      held_ = file_.ReadAt(offset, std::span(block_.get(), wanted)).value_or(0);
    }
    return ByteView(std::span<const uint8_t>(block_.get() + (offset - start_),
                                             std::min<uint64_t>(count, start_ + held_ - offset)));
  }

 private:
  ClipFile& file_;
  size_t capacity_;
  std::unique_ptr<uint8_t[]> block_;
  uint64_t start_ = 0;
  size_t held_ = 0;
};

}  // namespace

std::optional<int> ChunkStream(uint32_t code) {
  const auto digit = [](uint32_t c) { return c >= '0' && c <= '9'; };
  const uint32_t first = code & 0xFF;
  const uint32_t second = code >> 8 & 0xFF;
  if (!digit(first) || !digit(second)) return std::nullopt;
  return static_cast<int>((first - '0') * 10 + (second - '0'));
}

bool IsChunkType(uint32_t code, std::string_view twoLetters) {
  return twoLetters.size() == 2 && (code >> 16 & 0xFF) == static_cast<uint8_t>(twoLetters[0]) &&
         (code >> 24) == static_cast<uint8_t>(twoLetters[1]);
}

MovieWalkEnd VisitMovieChunks(ClipFile& file, FileSpan movieList, uint64_t fileSize,
                              const std::function<void(const MovieChunk&)>& visit,
                              const std::atomic<bool>* stop) {
  MovieWalkEnd result;
  const uint64_t declaredEnd = movieList.start + movieList.size;
  const uint64_t end = std::min(declaredEnd, fileSize);
  HeaderReader reader(file, end > movieList.start ? end - movieList.start : 0);
  size_t ahead = kHeaderBlockBytes;
  uint64_t at = movieList.start;
  for (uint64_t walked = 0; at + kChunkHeaderBytes <= end; ++walked) {
    if (stop && walked % 4096 == 0 && stop->load(std::memory_order_relaxed)) {
      result.cancelled = true;
      return result;
    }
    const ByteView header = reader.At(at, kListHeaderBytes, ahead);
    const std::optional<uint32_t> code = header.U32(0);
    const std::optional<uint32_t> size = header.U32(4);
    if (!code || !size || !IsCode(*code)) break;
    // A "rec " list groups the chunks of one moment: its chunks are walked in place, so a list
    // cut short still gives the whole chunks it holds.
    if (*code == FourCc("LIST") && *size >= 4 && header.IsCode(8, "rec ")) {
      at += kListHeaderBytes;
      continue;
    }
    if (at + kChunkHeaderBytes + *size > end) break;
    if (*code != FourCc("LIST")) visit({*code, at + kChunkHeaderBytes, *size});
    const uint64_t stride = kChunkHeaderBytes + *size + (*size & 1);
    ahead = stride < kHeaderBlockBytes / 4 ? kHeaderBlockBytes : kHeaderPageBytes;
    at += stride;
  }
  // Only a pad byte may follow the last whole chunk; anything more was cut off or is garbage.
  const uint64_t left = end > at ? end - at : 0;
  result.cutShort = declaredEnd > fileSize || left > 1;
  return result;
}

MovieChunks ListMovieChunks(ClipFile& file, FileSpan movieList, uint64_t fileSize,
                            const std::atomic<bool>* stop) {
  MovieChunks listed;
  const MovieWalkEnd end = VisitMovieChunks(
      file, movieList, fileSize, [&](const MovieChunk& chunk) { listed.chunks.push_back(chunk); },
      stop);
  listed.cutShort = end.cutShort;
  listed.cancelled = end.cancelled;
  return listed;
}

std::vector<FileSpan> FindMovieLists(ClipFile& file, uint64_t fileSize) {
  std::vector<FileSpan> lists;
  std::array<uint8_t, kListHeaderBytes> bytes{};
  const auto readHeader = [&](uint64_t at) {
    return ByteView(std::span<const uint8_t>(bytes.data(), file.ReadAt(at, bytes).value_or(0)));
  };
  for (uint64_t riffAt = 0; riffAt + kListHeaderBytes <= fileSize;) {
    const ByteView riff = readHeader(riffAt);
    const bool first = riffAt == 0;
    if (!riff.IsCode(0, "RIFF") || !riff.IsCode(8, first ? "AVI " : "AVIX")) break;
    const uint64_t riffSize = *riff.U32(4);
    // A size of 0 (a file still being written) or one past the end reaches the end of the file.
    const uint64_t riffEnd =
        riffSize < 4 ? fileSize : std::min(riffAt + kChunkHeaderBytes + riffSize, fileSize);
    for (uint64_t at = riffAt + kListHeaderBytes; at + kChunkHeaderBytes <= riffEnd;) {
      const ByteView chunk = readHeader(at);
      const std::optional<uint32_t> size = chunk.U32(4);
      if (!size) break;
      if (chunk.IsCode(0, "LIST") && *size >= 4 && chunk.IsCode(8, "movi")) {
        const uint64_t start = at + kListHeaderBytes;
        lists.push_back(
            {start, std::min<uint64_t>(*size - 4, fileSize - std::min(start, fileSize))});
      }
      at += kChunkHeaderBytes + *size + (*size & 1);
    }
    if (riffSize < 4) break;
    riffAt += kChunkHeaderBytes + riffSize + (riffSize & 1);
  }
  return lists;
}

}  // namespace halvo
