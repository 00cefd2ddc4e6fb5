#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "clip/clip_file.h"
#include "clip/riff_layout.h"

namespace halvo {

// One chunk of a movie list, in file order: "00dc", "01wb", "ix00", "JUNK", ...
struct MovieChunk {
  uint32_t code = 0;    // the four-character code as read, little-endian
  uint64_t offset = 0;  // of the chunk's data; its 8-byte header lies just before
  uint32_t size = 0;    // of the data, without the pad byte
  bool operator==(const MovieChunk&) const = default;
};

// The code value of a four-character code such as "00dc".
constexpr uint32_t FourCc(std::string_view code) {
  return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24;
}

// The stream a data chunk belongs to ("01wb" -> 1); nothing unless the code starts with two
// decimal digits.
std::optional<int> ChunkStream(uint32_t code);

// True when the code's last two characters are `twoLetters` ("dc", "db", "wb", ...).
bool IsChunkType(uint32_t code, std::string_view twoLetters);

struct MovieChunks {
  // Every whole chunk; "LIST rec " lists are entered, lists themselves are not listed.
  std::vector<MovieChunk> chunks;
  // The file, or a header that cannot be a chunk's, ended the walk before the list's end.
  bool cutShort = false;
  bool cancelled = false;  // the stop flag ended it
};

// How a walk of a movie list ended.
struct MovieChunkWalk {
  // The file, or a header that cannot be a chunk's, ended the walk before the list's end.
  bool cutShort = false;
  bool cancelled = false;  // the stop flag ended it
};

// Walks the chunks of one movie list's data (after its "movi" code) up to the last whole chunk
// that the file holds, handing each to `visit` in file order ("LIST rec " lists are entered,
// lists themselves are not handed out). Headers are read in large blocks, so a list of small
// chunks costs few system calls.
MovieChunkWalk WalkMovieChunks(ClipFile& file, FileSpan movieList, uint64_t fileSize,
                               const std::atomic<bool>* stop,
                               const std::function<void(const MovieChunk&)>& visit);

// The walk's chunks collected.
MovieChunks ListMovieChunks(ClipFile& file, FileSpan movieList, uint64_t fileSize,
                            const std::atomic<bool>* stop = nullptr);

// The data spans of every "LIST movi" in the file's top-level RIFF lists ("RIFF AVI " and the
// "RIFF AVIX" parts after it), in file order, each clipped to the file's size.
std::vector<FileSpan> FindMovieLists(ClipFile& file, uint64_t fileSize);

}  // namespace halvo
