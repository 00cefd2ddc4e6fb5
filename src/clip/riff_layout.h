#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "clip/byte_view.h"
#include "clip/clip_file.h"
#include "clip/opendml_index.h"

namespace halvo {

// The first video stream of a clip's header list.
struct VideoStream {
  int number = 0;  // among all streams, from 0: its chunks are "nndb" / "nndc"
  uint32_t scale = 0;
  uint32_t rate = 0;
  uint32_t handler = 0;      // the stream header's four-character code, 0 when absent
  uint32_t compression = 0;  // the format's four-character code, 0 when absent
  int32_t width = 0;         // of the format's picture, as written
  int32_t height = 0;        // negative for pictures stored top row first
  std::vector<StandardIndexChunk> superIndex;  // empty without a usable OpenDML "indx"
};

// The first audio stream's format.
struct AudioFormat {
  uint16_t formatTag = 0;
  uint32_t samplesPerSecond = 0;
  uint16_t channels = 0;
  bool operator==(const AudioFormat&) const = default;
};

// A stretch of the file: a chunk's data.
struct FileSpan {
  uint64_t start = 0;
  uint64_t size = 0;
};

// What walking a file's RIFF chunks finds: the video stream, the movie list and the old-style
// index, wherever they lie.
struct RiffLayout {
  VideoStream video;
  FileSpan movieList;                     // after the "movi" code
  std::optional<FileSpan> oldStyleIndex;  // "idx1"
  std::optional<AudioFormat> audio;
};

// The header list's data after its "hdrl" code: the first stream whose header is of type
// "vids"; nothing without one.
std::optional<VideoStream> ParseHeaderList(const ByteView& hdrl);

// The format of the header list's first stream whose header is of type "auds".
std::optional<AudioFormat> ParseAudioFormat(const ByteView& hdrl);

// The data of the list at `listAt` (after its header and code) whose size field says
// `listSize`: never more than the file holds, and at most 1 MiB, since header lists are a few
// kilobytes and a damaged size must not cost a large buffer.
std::vector<uint8_t> ReadListData(ClipFile& file, uint64_t listAt, uint64_t listSize,
                                  uint64_t fileSize);

// Whether the file ends before its top-level RIFF lists say they end.
bool RiffCutShort(ClipFile& file, uint64_t fileSize);

// Walks the chunks of the file's first RIFF "AVI " list; nothing when the file is no such list
// or holds no video stream header or no movie list.
std::optional<RiffLayout> ReadRiffLayout(ClipFile& file, uint64_t fileSize);

}  // namespace halvo
