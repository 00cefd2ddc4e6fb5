#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvo {

// One stream of the written clip: its header ("strh") and format ("strf") chunk data as the
// source holds them; the writer fills in the length, start and buffer size.
struct ExportStream {
  std::vector<uint8_t> header;
  std::vector<uint8_t> format;
  uint32_t chunkType = 0;  // the last two letters of its chunk codes, as in "db" of "00db"
};

// A chunk copied from a source, byte for byte.
struct ExportChunk {
  uint64_t offset = 0;  // of its data in the source file
  uint32_t source = 0;  // index into ExportInput::sources
  uint32_t size = 0;
  uint32_t code = 0;  // as the source's chunk header gives it, e.g. "01dc"
  bool video = true;  // else audio
  bool key = true;    // a video frame that decodes on its own
};

// Everything the written clip holds: its streams and the chunks in the order written. The video
// stream is stream 0 ("00db"/"00dc"), the audio stream, if any, stream 1.
struct ExportInput {
  std::vector<std::string> sources;
  ExportStream video;
  std::optional<ExportStream> audio;
  std::vector<ExportChunk> chunks;
  // The text after "REC\" in the clip's head (at most 28 bytes); none without a known time.
  std::optional<std::string> recordName;
};

struct ExportControl {
  // Called with the video frames written so far and their total, now and then and at the end.
  std::function<void(uint64_t done, uint64_t total)> progress;
  const std::atomic<bool>* cancel = nullptr;
  // An existing file at the output path is replaced only when true.
  bool replace = false;
  // Past this many bytes of chunks a RIFF list ends and an "AVIX" list goes on, with OpenDML
  // indexes for the whole clip.
  uint64_t riffListBytes = uint64_t{1} << 30;
};

enum class ExportStatus { Written, Cancelled, Failed };

struct ExportOutcome {
  ExportStatus status = ExportStatus::Failed;
  std::string error;  // what failed, naming the file, when Failed
};

// Writes the clip to a temporary file in the output's folder and gives it the output's name only
// when all of it is written; on a failure or when cancelled, the temporary file is removed and
// the output path left as it was.
ExportOutcome WriteAviExport(const ExportInput& input, const std::string& outPath,
                             const ExportControl& control);

}  // namespace halvo
