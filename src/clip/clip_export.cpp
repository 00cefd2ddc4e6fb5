/*
 * Reads an AVI clip into an ExportSource, maps times of day to frame numbers across several
 * sources, and plans the chunks of an export. ReadExportSource finds the first video and sound
 * stream in the header list, then gathers their chunks from the old-style index when it agrees
 * with the file, else by walking every movie list, and marks key frames. FrameSpanOfDay,
 * KeyFrameAtOrBefore and PlanExport take the sources in order and count frames over them as one
 * run. PlanExport moves each source's chunk list into the plan, so the sources cannot be used
 * afterwards.
 */
#include "clip/clip_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "clip/byte_view.h"
#include "clip/clip_file.h"
#include "clip/clip_record_start.h"
#include "clip/index_chunks.h"
#include "clip/movie_chunks.h"
#include "clip/riff_layout.h"
#include "clip/video_key_frame.h"
#include "common/regular_file.h"

namespace halvo {
namespace {

// A chunk header is its code and its 32-bit size; a list adds its form code, such as "hdrl".
constexpr uint64_t kChunkHeaderBytes = 8;
constexpr uint64_t kListHeaderBytes = 12;
// Byte offsets in a stream header's data: the handler code, then scale and rate, whose quotient
// rate / scale is the frame rate.
constexpr uint64_t kHandlerInHeader = 4;
constexpr uint64_t kScaleInHeader = 20;
constexpr uint64_t kRateInHeader = 24;
constexpr uint64_t kLastWrittenHeaderField = 40;  // the writer sets the fields up to here
// Byte offsets in the video format's data; 20 bytes are needed to read the compression code.
constexpr uint64_t kWidthInFormat = 4;
constexpr uint64_t kHeightInFormat = 8;
constexpr uint64_t kCompressionInFormat = 16;
constexpr uint64_t kVideoFormatBytes = 20;
constexpr uint64_t kIndexRecordBytes = 16;

// Calls visit(code, data) for each chunk of `list`; odd sizes are padded.
template <typename Visit>
void ForEachChunk(const ByteView& list, Visit visit) {
  // The loop ends when fewer than 8 bytes remain for a header; a size reaching past the end gets
  // only the bytes the view holds, and the next step then ends the loop. Example: a chunk of size
  // 5 advances at by 8 + 5 + 1 = 14.
  for (uint64_t at = 0; list.Holds(at, kChunkHeaderBytes);) {
    const uint64_t size = *list.U32(at + 4);
    visit(*list.U32(at), list.Sub(at + kChunkHeaderBytes, size));
    at += kChunkHeaderBytes + size + (size & 1);
  }
}

std::vector<uint8_t> Copy(const ByteView& view) {
  const std::span<const uint8_t> bytes = view.Bytes(0, view.size());
  return {bytes.begin(), bytes.end()};
}

struct StreamHeaders {
  std::optional<ExportStream> video;
  std::optional<ExportStream> audio;
  // -1 while no such stream is found.
  int videoNumber = -1;
  int audioNumber = -1;
};

// The first video and the first sound stream of a header list's data (after "hdrl").
StreamHeaders ParseStreams(const ByteView& hdrl) {
  StreamHeaders found;
  // Counts every "strl" list, wanted or not, so a stream's number is its place among the stream
  // lists, the number its chunk codes carry.
  int number = 0;
  ForEachChunk(hdrl, [&](uint32_t code, const ByteView& data) {
    if (code != FourCc("LIST") || !data.IsCode(0, "strl")) return;
    const int stream = number++;
    ExportStream parsed;
    bool video = false;
    bool audio = false;
    // Sub(4, ...) skips the "strl" form code; the kind is taken from the last "strh" in the list.
    ForEachChunk(data.Sub(4, data.size()), [&](uint32_t sub, const ByteView& chunk) {
      if (sub == FourCc("strh")) {
        video = chunk.IsCode(0, "vids");
        audio = chunk.IsCode(0, "auds");
        parsed.header = Copy(chunk);
      } else if (sub == FourCc("strf")) {
        parsed.format = Copy(chunk);
      }
    });
    // Only the first stream of each kind is kept; later ones are still counted.
    if (video && !found.video) {
      found.video = std::move(parsed);
      found.videoNumber = stream;
    } else if (audio && !found.audio) {
      // The upper 16 bits of the code hold the two type letters, "wb", in the form the video chunk
      // type is taken from a chunk code.
      parsed.chunkType = FourCc("00wb") >> 16;
      found.audio = std::move(parsed);
      found.audioNumber = stream;
    }
  });
  return found;
}

// The header list of the file's first RIFF list.
std::optional<StreamHeaders> ReadStreamHeaders(ClipFile& file, uint64_t fileSize) {
  std::array<uint8_t, kListHeaderBytes> bytes{};
  // The view covers only the bytes read, so a short read or a read error (0 bytes) makes each
  // IsCode test false.
  const auto readHeader = [&](uint64_t at) {
    return ByteView(std::span<const uint8_t>(bytes.data(), file.ReadAt(at, bytes).value_or(0)));
  };
  const ByteView riff = readHeader(0);
  if (!riff.IsCode(0, "RIFF") || !riff.IsCode(8, "AVI ")) return std::nullopt;
  for (uint64_t at = kListHeaderBytes; at + kListHeaderBytes <= fileSize;) {
    const ByteView chunk = readHeader(at);
    // A missing size counts as 0, so the walk still moves on by 8 bytes and ends.
    const uint64_t size = chunk.U32(4).value_or(0);
    // The size must hold at least the "hdrl" form code.
    if (chunk.IsCode(0, "LIST") && chunk.IsCode(8, "hdrl") && size >= 4) {
      return ParseStreams(ByteView(ReadListData(file, at, size, fileSize)));
    }
    // The header list comes before the movie list, so the search stops there.
    if (chunk.IsCode(0, "LIST") && chunk.IsCode(8, "movi")) break;
    at += kChunkHeaderBytes + size + (size & 1);
  }
  return std::nullopt;
}

// 0 when the bytes are too short for the field; callers check the sizes first where it matters.
uint32_t Field(const std::vector<uint8_t>& bytes, uint64_t at) {
  return ByteView(bytes).U32(at).value_or(0);
}

std::string CodeText(uint32_t code) {
  std::string text;
  for (int shift = 0; shift < 32; shift += 8) {
    const char c = static_cast<char>(code >> shift);
    text += c >= ' ' && c <= '~' ? c : '?';
  }
  return text;
}

// "MJPG 640x480 at 30 fps, with sound": what two clips must share to be exported together.
std::string FormatText(const ExportSource& source) {
  const ExportStream& video = source.video;
  char rate[32];
  // Example: rate 30000 and scale 1001 print as "29.97".
  std::snprintf(rate, sizeof rate, "%g", static_cast<double>(source.rate) / source.scale);
  return CodeText(Field(video.format, kCompressionInFormat)) + " " +
         std::to_string(Field(video.format, kWidthInFormat)) + "x" +
         std::to_string(Field(video.format, kHeightInFormat)) + " at " + rate + " fps, " +
         (source.audio ? "with sound" : "without sound");
}

bool SameFormat(const ExportSource& a, const ExportSource& b) {
  const auto sameAudio = [](const std::optional<ExportStream>& x,
                            const std::optional<ExportStream>& y) {
    if (!x || !y) return !x && !y;
    return x->format == y->format &&
           Field(x->header, kScaleInHeader) == Field(y->header, kScaleInHeader) &&
           Field(x->header, kRateInHeader) == Field(y->header, kRateInHeader);
  };
  // Two clips match only when their whole video format bytes, frame rate, video chunk type ("db"
  // or "dc") and handler agree, and either neither has sound or both have the same sound format
  // and sound rate.
  return a.video.format == b.video.format && a.scale == b.scale && a.rate == b.rate &&
         a.video.chunkType == b.video.chunkType &&
         Field(a.video.header, kHandlerInHeader) == Field(b.video.header, kHandlerInHeader) &&
         sameAudio(a.audio, b.audio);
}

// Seconds since the clock's epoch at the frame, by the source's own record start.
double FrameTime(const ExportSource& source, size_t frame) {
  // Needs a record start. Example: frame 60 at rate 30 and scale 1 lies 2 seconds after it.
  return static_cast<double>(source.recordStart->time_since_epoch().count()) +
         static_cast<double>(frame) * source.scale / source.rate;
}

// Hands the chunks of a whole clip with one movie list to `visit` as its old-style index lists
// them, where the index agrees with the file: reading them costs a small part of walking the
// list; `reserve` first hears how many there are at most. False, with some chunks handed over or
// none, where the list has to be walked.
bool VisitIndexedChunks(ClipFile& file, uint64_t fileSize,
                        const std::function<void(size_t chunks)>& reserve,
                        const std::function<void(const MovieChunk&)>& visit,
                        const std::atomic<bool>* stop) {
  // Only a file not cut short with exactly one movie list is read through its index.
  if (RiffCutShort(file, fileSize) || FindMovieLists(file, fileSize).size() != 1) return false;
  const std::optional<RiffLayout> layout = ReadRiffLayout(file, fileSize);
  if (!layout || !layout->oldStyleIndex) return false;
  const uint64_t start = layout->oldStyleIndex->start;
  const uint64_t end = start + layout->oldStyleIndex->size;
  const std::optional<uint64_t> base =
      OldStyleIndexBase(file, start, end, layout->movieList.start - 4);
  if (!base) return false;
  const OldStyleIndex index{start, end, *base};
  // An index that disagrees with the file is not used at all.
  if (!OldStyleIndexAgrees(file, index)) return false;
  // An upper bound: each 16-byte record names one chunk, and take keeps only some. Example: a
  // 16000-byte index reserves 1000.
  reserve(static_cast<size_t>((end - start) / kIndexRecordBytes));
  return VisitOldStyleIndexChunks(file, index, layout->movieList, visit, stop);
}

// Reads the start of each frame where the format codes frames from others; false on a read error.
bool MarkKeyFrames(ClipFile& file, ExportSource& source) {
  const uint32_t compression = Field(source.video.format, kCompressionInFormat);
  // For other formats every frame keeps the key flag it was created with.
  if (!CodesDeltaFrames(compression)) return true;
  std::array<uint8_t, kKeyFrameProbeBytes> start{};
  for (const size_t at : source.frames) {
    ExportChunk& chunk = source.chunks[at];
    const std::optional<size_t> read = file.ReadAt(
        chunk.offset, std::span(start.data(), std::min<size_t>(start.size(), chunk.size)));
    if (!read) return false;
    chunk.key = IsKeyFrame(compression, std::span(start.data(), *read));
  }
  return true;
}

}  // namespace

std::variant<ExportSource, std::string> ReadExportSource(const std::string& path,
                                                         const std::atomic<bool>* stop) {
  std::optional<ClipFile> file = ClipFile::Open(path);
  if (!file) return OpenErrorText(errno);
  const std::optional<uint64_t> fileSize = file->Size();
  if (!fileSize) return std::string("its size cannot be read");
  const std::optional<StreamHeaders> streams = ReadStreamHeaders(*file, *fileSize);
  if (!streams) return std::string("not an AVI clip: no RIFF AVI header list");
  if (!streams->video) return std::string("no video stream");
  ExportSource source;
  source.path = path;
  source.video = *streams->video;
  source.audio = streams->audio;
  source.scale = Field(source.video.header, kScaleInHeader);
  source.rate = Field(source.video.header, kRateInHeader);
  // Field yields 0 for short data, so the sizes are checked here; a zero scale or rate would
  // divide by zero in the frame times.
  if (source.video.header.size() < kLastWrittenHeaderField ||
      source.video.format.size() < kVideoFormatBytes || source.scale == 0 || source.rate == 0) {
    return std::string("its video stream header has no frame rate or format");
  }
  // A sound stream with a short header is dropped and the clip is read without sound.
  if (source.audio && source.audio->header.size() < kLastWrittenHeaderField) source.audio.reset();

  const auto take = [&](const MovieChunk& chunk) {
    // A chunk without a stream number never equals a stream number and is skipped.
    const std::optional<int> stream = ChunkStream(chunk.code);
    const bool video = stream == streams->videoNumber &&
                       (IsChunkType(chunk.code, "db") || IsChunkType(chunk.code, "dc"));
    const bool audio = source.audio && stream == streams->audioNumber;
    if (!video && !audio) return;
    if (video) {
      // The type of the first video frame ("db" or "dc") becomes the stream's chunk type.
      if (source.frames.empty()) source.video.chunkType = chunk.code >> 16;
      // Records the frame's index before the chunk is appended.
      source.frames.push_back(source.chunks.size());
    }
    source.chunks.push_back({.offset = chunk.offset,
                             .source = 0,
                             .size = chunk.size,
                             .code = chunk.code,
                             .video = video});
  };
  const auto reserve = [&](size_t chunks) {
    source.chunks.reserve(chunks);
    source.frames.reserve(chunks);
  };
  if (!VisitIndexedChunks(*file, *fileSize, reserve, take, stop)) {
    // The index visit may have handed over some chunks before giving up, so the walk starts from
    // empty lists.
    source.chunks.clear();
    source.frames.clear();
    for (const FileSpan& list : FindMovieLists(*file, *fileSize)) {
      const MovieWalkEnd walked = VisitMovieChunks(*file, list, *fileSize, take, stop);
      if (walked.cancelled) return std::string("cancelled");
      // cutShort is true when any movie list is cut short.
      source.cutShort |= walked.cutShort;
    }
  }
  if (source.frames.empty()) return std::string("no whole video frame in its movie list");
  if (!MarkKeyFrames(*file, source)) return std::string("its frames cannot be read");
  // May be empty; FrameSpanOfDay then refuses the clips.
  source.recordStart = ClipRecordStart(path);
  return source;
}

int64_t TotalFrames(const std::vector<ExportSource>& sources) {
  int64_t total = 0;
  for (const ExportSource& source : sources) total += static_cast<int64_t>(source.frames.size());
  return total;
}

std::variant<FrameSpan, std::string> FrameSpanOfDay(const std::vector<ExportSource>& sources,
                                                    std::chrono::seconds from,
                                                    std::chrono::seconds to) {
  for (const ExportSource& source : sources) {
    // Every source needs a record start before the empty check.
    if (!source.recordStart)
      return source.path + " carries no time of day (--frames chooses frames)";
  }
  if (sources.empty()) return std::string("no clip");
  constexpr double kDay = 24 * 3600;
  // Example: the first frame at 23:50 and from = 00:10 give 00:10 of that day, more than 12 hours
  // earlier, so it moves to 00:10 the next day; to = 00:05 then lies at or before it and moves to
  // 00:05 the day after.
  const double first = FrameTime(sources.front(), 0);
  const double day = std::floor(first / kDay) * kDay;
  double fromTime = day + static_cast<double>(from.count());
  if (fromTime < first - kDay / 2) fromTime += kDay;
  double toTime = std::floor(fromTime / kDay) * kDay + static_cast<double>(to.count());
  if (toTime <= fromTime) toTime += kDay;

  std::optional<int64_t> begin;
  std::optional<int64_t> end;
  int64_t frame = 0;
  for (const ExportSource& source : sources) {
    // frame counts over all the sources; once end is found, the remaining sources are skipped.
    for (size_t f = 0; f < source.frames.size() && !end; ++f, ++frame) {
      const double time = FrameTime(source, f);
      // begin is the first frame inside [from, to); end is the first frame after begin at or past
      // to, since each source has its own clock and later frames can carry earlier times.
      if (!begin && time >= fromTime && time < toTime) begin = frame;
      if (begin && time >= toTime) end = frame;
    }
  }
  // When no frame reaches to, the span runs to the last frame of all the sources.
  if (!end) end = TotalFrames(sources);
  if (!begin || *begin >= end) return std::string("no frame was recorded in that span");
  return FrameSpan{*begin, *end};
}

int64_t KeyFrameAtOrBefore(const std::vector<ExportSource>& sources, int64_t frame) {
  int64_t base = 0;
  for (const ExportSource& source : sources) {
    const int64_t frames = static_cast<int64_t>(source.frames.size());
    // The scan goes back only within the clip that holds the frame.
    if (frame < base + frames) {
      for (int64_t f = frame - base; f >= 0; --f) {
        if (source.chunks[source.frames[static_cast<size_t>(f)]].key) return base + f;
      }
      return base;  // a clip that starts without a key frame: nothing earlier decodes either
    }
    base += frames;
  }
  // A frame past all the sources comes back unchanged.
  return frame;
}

std::variant<ExportInput, std::string> PlanExport(std::vector<ExportSource> sources,
                                                  FrameSpan span) {
  if (sources.empty()) return std::string("no clip");
  for (const ExportSource& source : sources) {
    if (!SameFormat(source, sources.front())) {
      return source.path + ": its format (" + FormatText(source) + ") differs from that of " +
             sources.front().path + " (" + FormatText(sources.front()) +
             "); only clips of one format go into one export";
    }
  }
  const int64_t total = TotalFrames(sources);
  // The span is checked against the total before it moves back to a key frame, which can lie in an
  // earlier source.
  if (span.first < 0 || span.end > total || span.first >= span.end) {
    return "frames " + std::to_string(span.first) + ":" + std::to_string(span.end) +
           " do not lie within the " + std::to_string(total) + " frames of the clips";
  }
  span.first = KeyFrameAtOrBefore(sources, span.first);
  ExportInput input;
  input.video = sources.front().video;
  input.audio = sources.front().audio;
  int64_t base = 0;
  for (ExportSource& source : sources) {
    const int64_t frames = static_cast<int64_t>(source.frames.size());
    // The span in this source's own frames. Example: with sources of 100 and 50 frames and span
    // [90, 120), the first gives [90, 100) and the second [0, 20).
    const int64_t first = std::max<int64_t>(span.first - base, 0);
    const int64_t end = std::min<int64_t>(span.end - base, frames);
    base += frames;
    if (first >= end) continue;
    // The record name comes only from the first source that contributes; if that source has no
    // record start, there is no name.
    if (input.sources.empty() && source.recordStart) {
      const double rate = static_cast<double>(source.rate) / source.scale;
      input.recordName = RecordNameText(RecordedAtFrame(*source.recordStart, first, rate));
    }
    // From frame 0 the source's leading sound is included; otherwise the sound before the first
    // frame belongs to the frame before it and is left out.
    const size_t from = first == 0 ? 0 : source.frames[static_cast<size_t>(first)];
    // Up to the chunk of frame end, so the sound after the last chosen frame stays with it; at the
    // clip's end everything through the last chunk is included.
    const size_t to =
        end == frames ? source.chunks.size() : source.frames[static_cast<size_t>(end)];
    // Sources outside the span get no number, so numbers count only the sources that contribute.
    const uint32_t number = static_cast<uint32_t>(input.sources.size());
    input.sources.push_back(source.path);
    const size_t taken = input.chunks.size();
    std::vector<ExportChunk>& chunks = source.chunks;
    if (input.chunks.empty()) {
      // The first clip's chunk list becomes the plan's: a copy would fill fresh memory as large.
      chunks.erase(chunks.begin() + static_cast<ptrdiff_t>(to), chunks.end());
      chunks.erase(chunks.begin(), chunks.begin() + static_cast<ptrdiff_t>(from));
      input.chunks = std::move(chunks);
    } else {
      input.chunks.insert(input.chunks.end(), chunks.begin() + static_cast<ptrdiff_t>(from),
                          chunks.begin() + static_cast<ptrdiff_t>(to));
    }
    // Only the chunks just added get this source's number.
    for (size_t i = taken; i < input.chunks.size(); ++i) input.chunks[i].source = number;
  }
  return input;
}

}  // namespace halvo
