#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "clip/avi_export_writer.h"
#include "clip/record_time.h"

namespace halvo {

// A clip as an export reads it: its video stream and first sound stream, and their chunks in
// file order up to the last whole one.
struct ExportSource {
  std::string path;
  ExportStream video;
  std::optional<ExportStream> audio;
  std::vector<ExportChunk> chunks;  // `source` is 0 here; the plan numbers the sources
  std::vector<size_t> frames;       // where each video frame lies in `chunks`
  bool cutShort = false;            // the file ends before its movie list does
  uint32_t scale = 0;               // of the video stream: a frame lasts scale / rate seconds
  uint32_t rate = 0;
  std::optional<RecordClock> recordStart;
};

// The source, or why it cannot be exported (in words, without the path). `stop` ends the walk.
std::variant<ExportSource, std::string> ReadExportSource(const std::string& path,
                                                         const std::atomic<bool>* stop = nullptr);

// Frames [first, end), counted over the sources in order.
struct FrameSpan {
  int64_t first = 0;
  int64_t end = 0;
  bool operator==(const FrameSpan&) const = default;
};

int64_t TotalFrames(const std::vector<ExportSource>& sources);

// The frames recorded from time of day `from` up to `to` (exclusive), by each source's own
// record start: `from` is taken on the day of the first frame (the next day when it lies more
// than 12 hours before that frame), `to` within the day after `from`. An error names a source
// without a time of day, or says that no frame lies in the span.
std::variant<FrameSpan, std::string> FrameSpanOfDay(const std::vector<ExportSource>& sources,
                                                    std::chrono::seconds from,
                                                    std::chrono::seconds to);

// The frame itself when it decodes on its own, else the key frame before it in its clip.
int64_t KeyFrameAtOrBefore(const std::vector<ExportSource>& sources, int64_t frame);

// The chunks of the span, from the key frame at or before its first frame (the pictures up to
// the next key frame need it): each chosen frame with the sound that follows it up to the next
// frame (the sound before a source's first frame goes with that frame), the record name of the
// span's first frame. An error names a source whose format differs from the first's, or a span
// outside the sources. The sources are used up: their chunk lists move into the plan.
std::variant<ExportInput, std::string> PlanExport(std::vector<ExportSource> sources,
                                                  FrameSpan span);

}  // namespace halvo
