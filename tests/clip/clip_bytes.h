#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace halvo::test {

// A synthetic clip built byte by byte: a zero-filled head with markers and
// words placed at chosen offsets, then the old-style index records.
class ClipBytes {
 public:
  explicit ClipBytes(size_t headSize = 1100) : bytes_(headSize, 0) {}

  ClipBytes& Put(size_t at, std::string_view raw) {
    if (bytes_.size() < at + raw.size()) bytes_.resize(at + raw.size(), 0);
    std::copy(raw.begin(), raw.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    return *this;
  }
  ClipBytes& U32(size_t at, uint32_t value) {
    const char le[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                        static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    return Put(at, std::string_view(le, 4));
  }
  // A video stream header: "vids" with the scale and rate words behind it.
  ClipBytes& Vids(size_t at, uint32_t scale, uint32_t rate) {
    return Put(at, "vids").U32(at + 20, scale).U32(at + 24, rate);
  }
  // "REC\" and the 28 name bytes (NUL padded).
  ClipBytes& Rec(size_t at, std::string_view name) {
    std::string bytes(name);
    bytes.resize(28, '\0');
    return Put(at, "REC\\").Put(at + 4, bytes);
  }
  // "movi" whose list ends at the current end of the bytes, followed by the
  // index chunk header; records appended afterwards are the index.
  ClipBytes& Movi(size_t at) {
    Put(at, "movi");
    U32(at - 4, static_cast<uint32_t>(bytes_.size() - at));
    return Put(bytes_.size(), std::string_view("idx1\0\0\0\0", 8));
  }
  ClipBytes& Record(std::string_view id, uint32_t flags, uint32_t size, int times = 1) {
    for (int i = 0; i < times; ++i) {
      const size_t at = bytes_.size();
      Put(at, id).U32(at + 4, flags).U32(at + 8, 0).U32(at + 12, size);
    }
    return *this;
  }
  ClipBytes& Truncate(size_t size) {
    bytes_.resize(size);
    return *this;
  }
  size_t size() const { return bytes_.size(); }

  void WriteTo(const std::filesystem::path& path) const {
    std::ofstream(path, std::ios::binary)
        .write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  }

 private:
  std::vector<char> bytes_;
};

// RIFF pieces for the layouts other muxers write, as byte strings.
inline std::string Le16(uint16_t value) {
  return {static_cast<char>(value), static_cast<char>(value >> 8)};
}
inline std::string Le32(uint32_t value) { return Le16(value & 0xffff) + Le16(value >> 16); }
inline std::string Le64(uint64_t value) {
  return Le32(static_cast<uint32_t>(value)) + Le32(static_cast<uint32_t>(value >> 32));
}
// A chunk, padded to an even length.
inline std::string Chunk(std::string_view id, std::string_view data) {
  std::string chunk =
      std::string(id) + Le32(static_cast<uint32_t>(data.size())) + std::string(data);
  if (data.size() % 2) chunk.push_back('\0');
  return chunk;
}
inline std::string List(std::string_view type, std::string_view data) {
  return "LIST" + Le32(static_cast<uint32_t>(data.size() + 4)) + std::string(type) +
         std::string(data);
}
// A stream list: its 56-byte header of the given type, scale and rate, then `more` chunks.
inline std::string StreamList(std::string_view type, uint32_t scale, uint32_t rate,
                              std::string_view more = {}) {
  std::string strh = std::string(type) + "none" + std::string(12, '\0') + Le32(scale) + Le32(rate) +
                     std::string(28, '\0');
  return List("strl", Chunk("strh", strh) + std::string(more));
}
// An old-style index record.
inline std::string IndexRecord(std::string_view id, uint32_t flags, uint32_t size,
                               uint32_t offset = 0) {
  return std::string(id) + Le32(flags) + Le32(offset) + Le32(size);
}
// One chunk of a movie list and its old-style index record.
struct IndexedChunk {
  std::string_view id;
  uint32_t flags = 0;
  uint32_t size = 0;
};
struct IndexedMovie {
  std::string movie;  // the chunks, each of `size` zero bytes
  std::string idx1;   // their records, pointing at them from the "movi" code
};
inline IndexedMovie MovieWithIndex(const std::vector<IndexedChunk>& chunks) {
  IndexedMovie made;
  for (const IndexedChunk& chunk : chunks) {
    made.idx1 += IndexRecord(chunk.id, chunk.flags, chunk.size,
                             static_cast<uint32_t>(4 + made.movie.size()));
    made.movie += Chunk(chunk.id, std::string(chunk.size, '\0'));
  }
  return made;
}
// A RIFF "AVI " file: the header list of the streams, `beforeMovie` chunks, the movie list
// holding `movie`, then `after`.
inline std::string AviFile(std::string_view streams, std::string_view beforeMovie,
                           std::string_view movie, std::string_view after) {
  const std::string body =
      List("hdrl", Chunk("avih", std::string(56, '\0')) + std::string(streams)) +
      std::string(beforeMovie) + List("movi", movie) + std::string(after);
  return "RIFF" + Le32(static_cast<uint32_t>(body.size() + 4)) + "AVI " + body;
}

}  // namespace halvo::test
