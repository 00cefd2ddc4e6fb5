#include "clip/avi_export_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "clip/byte_view.h"
#include "clip/movie_chunks.h"
#include "common/pending_file.h"
#include "common/regular_file.h"
#include "common/unique_fd.h"

namespace halvo {
namespace {

constexpr uint64_t kChunkHeaderBytes = 8;
constexpr uint64_t kListHeaderBytes = 12;
constexpr uint64_t kIndexRecordBytes = 16;
constexpr uint64_t kStandardIndexHeaderBytes = 24;  // after the chunk header
constexpr uint64_t kStandardIndexEntryBytes = 8;
constexpr uint64_t kSuperIndexHeaderBytes = 24;
constexpr uint64_t kSuperIndexEntryBytes = 16;
constexpr uint64_t kMainHeaderBytes = 56;
constexpr uint64_t kExtendedHeaderBytes = 248;
constexpr uint64_t kRecordNameBytes = 28;
constexpr uint64_t kPageBytes = 4096;
constexpr uint32_t kKeyFrameFlag = 0x10;
constexpr uint32_t kDeltaFrameBit = 0x80000000u;
constexpr uint32_t kHasIndex = 0x10;
constexpr uint32_t kInterleaved = 0x100;
// Stream header fields the writer sets.
constexpr size_t kStartInHeader = 28;
constexpr size_t kLengthInHeader = 32;
constexpr size_t kBufferSizeInHeader = 36;
constexpr size_t kSampleSizeInHeader = 44;
constexpr size_t kScaleInHeader = 20;
constexpr size_t kRateInHeader = 24;
constexpr size_t kWidthInFormat = 4;
constexpr size_t kHeightInFormat = 8;
// Chunks lying one after another in a source are copied together, in pieces of about this many
// bytes so that progress and cancelling stay prompt.
constexpr uint64_t kPieceBytes = 8 << 20;
// Pieces end where the written file reaches a multiple of this: the kernel copies between such
// places about a third faster than between arbitrary ones (its page cache holds large folios).
constexpr uint64_t kPieceAlignment = 2 << 20;
// Headers and index records gather here; a small buffer, since every page of fresh memory costs
// a fault that takes as long as copying a few pages of the clip.
constexpr size_t kOutputBufferBytes = 64 << 10;
// Where the kernel cannot copy between the files (another file system), chunks pass through a
// block of this size.
constexpr size_t kCopyBlockBytes = 1 << 20;

uint32_t StreamCode(int stream, uint32_t chunkType) {
  return static_cast<uint32_t>('0' + stream / 10) | static_cast<uint32_t>('0' + stream % 10) << 8 |
         chunkType << 16;
}

// "ix00", "ix01": a stream's standard index chunk.
uint32_t StandardIndexCode(int stream) {
  return FourCc("ix00") + (static_cast<uint32_t>(stream % 10) << 24) +
         (static_cast<uint32_t>(stream / 10) << 16);
}

uint64_t ChunkBytes(uint32_t size) { return kChunkHeaderBytes + size + (size & 1); }

uint32_t FieldOr(const std::vector<uint8_t>& bytes, size_t at, uint32_t otherwise) {
  return ByteView(bytes).U32(at).value_or(otherwise);
}

// Sets the little-endian 32-bit field at `at` where the bytes hold it.
void PutU32(std::span<uint8_t> bytes, size_t at, uint32_t v) {
  if (at + 4 > bytes.size()) return;
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Little-endian bytes of headers and indexes.
class Bytes {
 public:
  Bytes& U16(uint16_t v) {
    data_.push_back(static_cast<uint8_t>(v));
    data_.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Bytes& U32(uint32_t v) {
    return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16));
  }
  Bytes& U64(uint64_t v) {
    return U32(static_cast<uint32_t>(v)).U32(static_cast<uint32_t>(v >> 32));
  }
  Bytes& Raw(std::span<const uint8_t> bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  Bytes& Zeros(size_t count) {
    data_.resize(data_.size() + count, 0);
    return *this;
  }
  Bytes& Chunk(uint32_t code, std::span<const uint8_t> body) {
    U32(code).U32(static_cast<uint32_t>(body.size())).Raw(body);
    if (body.size() & 1) Zeros(1);
    return *this;
  }
  Bytes& List(uint32_t type, std::span<const uint8_t> body) {
    return U32(FourCc("LIST")).U32(static_cast<uint32_t>(body.size() + 4)).U32(type).Raw(body);
  }
  size_t size() const { return data_.size(); }
  const std::vector<uint8_t>& data() const { return data_; }
  operator std::span<const uint8_t>() const { return data_; }

 private:
  std::vector<uint8_t> data_;
};

// One RIFF list of the written clip: chunks [begin, end) in one movie list.
struct Part {
  size_t begin = 0;
  size_t end = 0;
  uint32_t videoChunks = 0;
  uint32_t audioChunks = 0;
  uint64_t audioBytes = 0;
  uint64_t chunkBytes = 0;
  uint64_t riffStart = 0;  // of its "RIFF" code
  uint64_t moviCode = 0;   // of its "movi" code
  uint64_t MoviListSize(bool openDml, bool audio) const {
    uint64_t size = 4 + chunkBytes;
    if (openDml)
      size += StandardIndexBytes(videoChunks) + (audio ? StandardIndexBytes(audioChunks) : 0);
    return size;
  }
  static uint64_t StandardIndexBytes(uint32_t entries) {
    return kChunkHeaderBytes + kStandardIndexHeaderBytes + kStandardIndexEntryBytes * entries;
  }
};

std::vector<Part> SplitIntoParts(const ExportInput& input, uint64_t riffListBytes) {
  std::vector<Part> parts(1);
  for (size_t i = 0; i < input.chunks.size(); ++i) {
    const ExportChunk& chunk = input.chunks[i];
    const uint64_t bytes = ChunkBytes(chunk.size);
    if (parts.back().end > parts.back().begin && parts.back().chunkBytes + bytes > riffListBytes) {
      parts.push_back({.begin = i, .end = i});
    }
    Part& part = parts.back();
    part.end = i + 1;
    part.chunkBytes += bytes;
    if (chunk.video) {
      ++part.videoChunks;
    } else {
      ++part.audioChunks;
      part.audioBytes += chunk.size;
    }
  }
  return parts;
}

// How the written clip is laid out; every offset is known before the first chunk is copied.
struct Layout {
  std::vector<Part> parts;
  bool openDml = false;
  uint64_t videoFrames = 0;
  uint64_t audioBytes = 0;
  uint32_t audioChunks = 0;
  uint32_t largestVideo = 0;
  uint32_t largestAudio = 0;
  // Where each part's standard index chunks lie: video, then audio.
  std::vector<std::array<uint64_t, 2>> standardIndexAt;
};

uint32_t AudioDuration(const ExportStream& audio, uint64_t bytes, uint32_t chunks) {
  const uint32_t sampleSize = FieldOr(audio.header, kSampleSizeInHeader, 0);
  return sampleSize > 0 ? static_cast<uint32_t>(bytes / sampleSize) : chunks;
}

Bytes SuperIndex(const Layout& layout, uint32_t code, size_t stream, const ExportStream* audio) {
  Bytes index;
  index.U16(4).U16(0).U32(static_cast<uint32_t>(layout.parts.size())).U32(code).Zeros(12);
  for (size_t k = 0; k < layout.parts.size(); ++k) {
    const Part& part = layout.parts[k];
    const uint32_t entries = audio ? part.audioChunks : part.videoChunks;
    const uint64_t at = k < layout.standardIndexAt.size() ? layout.standardIndexAt[k][stream] : 0;
    index.U64(at).U32(static_cast<uint32_t>(Part::StandardIndexBytes(entries)));
    index.U32(audio ? AudioDuration(*audio, part.audioBytes, part.audioChunks) : entries);
  }
  return index;
}

Bytes StreamList(const ExportStream& stream, uint32_t length, uint32_t largest,
                 const Bytes* superIndex) {
  std::vector<uint8_t> header = stream.header;
  PutU32(header, kStartInHeader, 0);
  PutU32(header, kLengthInHeader, length);
  PutU32(header, kBufferSizeInHeader, largest);
  Bytes body;
  body.Chunk(FourCc("strh"), header).Chunk(FourCc("strf"), stream.format);
  if (superIndex) body.Chunk(FourCc("indx"), *superIndex);
  return Bytes().List(FourCc("strl"), body);
}

Bytes HeaderList(const ExportInput& input, const Layout& layout) {
  const ExportStream& video = input.video;
  const uint32_t scale = FieldOr(video.header, kScaleInHeader, 1);
  const uint32_t rate = FieldOr(video.header, kRateInHeader, 0);
  const uint64_t totalBytes = layout.parts.back().moviCode + layout.parts.back().chunkBytes;
  const uint64_t microseconds = rate ? uint64_t{1000000} * scale / rate : 0;
  const uint64_t seconds = rate ? std::max<uint64_t>(1, layout.videoFrames * scale / rate) : 1;
  Bytes avih;
  avih.U32(static_cast<uint32_t>(microseconds));
  avih.U32(static_cast<uint32_t>(std::min<uint64_t>(totalBytes / seconds, UINT32_MAX)));
  avih.U32(0).U32(kHasIndex | kInterleaved).U32(layout.parts.front().videoChunks).U32(0);
  avih.U32(input.audio ? 2 : 1).U32(std::max(layout.largestVideo, layout.largestAudio));
  avih.U32(FieldOr(video.format, kWidthInFormat, 0)).U32(FieldOr(video.format, kHeightInFormat, 0));
  avih.Zeros(16);

  const uint32_t videoCode = StreamCode(0, video.chunkType);
  const Bytes videoIndex = SuperIndex(layout, videoCode, 0, nullptr);
  Bytes body;
  body.Chunk(FourCc("avih"), avih);
  body.Raw(StreamList(video, static_cast<uint32_t>(layout.videoFrames), layout.largestVideo,
                      layout.openDml ? &videoIndex : nullptr));
  if (const std::optional<ExportStream>& audio = input.audio) {
    const Bytes audioIndex = SuperIndex(layout, StreamCode(1, audio->chunkType), 1, &*audio);
    body.Raw(StreamList(*audio, AudioDuration(*audio, layout.audioBytes, layout.audioChunks),
                        layout.largestAudio, layout.openDml ? &audioIndex : nullptr));
  }
  if (layout.openDml) {
    Bytes dmlh;
    dmlh.U32(static_cast<uint32_t>(layout.videoFrames)).Zeros(kExtendedHeaderBytes - 4);
    body.List(FourCc("odml"), Bytes().Chunk(FourCc("dmlh"), dmlh));
  }
  return Bytes().List(FourCc("hdrl"), body);
}

// The JUNK chunk between the header list and the movie list: the recorder's record name, which
// the clip tools read for the date and time of day, then room that puts the first chunk at the
// place within its page that it has in its source, so that the kernel copies whole pages.
Bytes LeadingJunk(const ExportInput& input, uint64_t headBytes) {
  Bytes data;
  if (const std::optional<std::string>& name = input.recordName) {
    data.U32(FourCc("REC\\"));
    std::vector<uint8_t> text(kRecordNameBytes, 0);
    std::copy_n(name->begin(), std::min<size_t>(name->size(), kRecordNameBytes), text.begin());
    data.Raw(text);
  }
  if (!input.chunks.empty() && input.chunks.front().offset >= kChunkHeaderBytes) {
    const uint64_t source = input.chunks.front().offset - kChunkHeaderBytes;
    const uint64_t written =
        kListHeaderBytes + headBytes + kChunkHeaderBytes + data.size() + kListHeaderBytes;
    // Both are even, as every chunk starts on an even offset.
    data.Zeros(static_cast<size_t>((source - written) % kPageBytes));
  }
  if (data.size() == 0) return data;
  return Bytes().Chunk(FourCc("JUNK"), data);
}

Layout PlanLayout(const ExportInput& input, uint64_t riffListBytes, Bytes& head, Bytes& junk) {
  Layout layout;
  layout.parts = SplitIntoParts(input, riffListBytes);
  layout.openDml = layout.parts.size() > 1;
  for (const ExportChunk& chunk : input.chunks) {
    if (chunk.video) {
      ++layout.videoFrames;
      layout.largestVideo = std::max(layout.largestVideo, chunk.size);
    } else {
      ++layout.audioChunks;
      layout.audioBytes += chunk.size;
      layout.largestAudio = std::max(layout.largestAudio, chunk.size);
    }
  }
  // The header's size does not depend on the offsets it holds: place everything, then fill in.
  head = HeaderList(input, layout);
  junk = LeadingJunk(input, head.size());
  const bool audio = input.audio.has_value();
  uint64_t at = 0;
  for (size_t k = 0; k < layout.parts.size(); ++k) {
    Part& part = layout.parts[k];
    part.riffStart = at;
    at += kListHeaderBytes;
    if (k == 0) at += head.size() + junk.size();
    part.moviCode = at + kChunkHeaderBytes;
    at += kChunkHeaderBytes + part.MoviListSize(layout.openDml, audio);
    const uint64_t videoIndexAt = part.moviCode + 4 + part.chunkBytes;
    layout.standardIndexAt.push_back(
        {videoIndexAt, videoIndexAt + Part::StandardIndexBytes(part.videoChunks)});
    if (k == 0) at += kChunkHeaderBytes + kIndexRecordBytes * part.end;
  }
  head = HeaderList(input, layout);
  return layout;
}

// The written file, through a buffer; chunks from the sources are copied by the kernel where it
// can.
class Output {
 public:
  explicit Output(int fd) : fd_(fd) { buffer_.reserve(kOutputBufferBytes); }

  // Bytes appended and copied so far.
  uint64_t Position() const { return written_ + buffer_.size(); }

  // 0 or errno.
  int Append(std::span<const uint8_t> bytes) {
    if (buffer_.size() + bytes.size() > kOutputBufferBytes) {
      if (const int error = Flush()) return error;
    }
    if (bytes.size() >= kOutputBufferBytes) return WriteAll(bytes);
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return 0;
  }
  int Flush() {
    const int error = WriteAll(buffer_);
    buffer_.clear();
    return error;
  }
  // Copies `count` bytes from `offset` of the source; 0, errno, or ENODATA when the source ends
  // before them.
  int Copy(int source, uint64_t offset, uint64_t count) {
    if (const int error = Flush()) return error;
    loff_t from = static_cast<loff_t>(offset);
    while (count > 0 && kernelCopy_) {
      const ssize_t n = ::copy_file_range(source, &from, fd_, nullptr, count, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        kernelCopy_ = false;
        break;
      }
      if (n < 0) return errno;
      if (n == 0) return ENODATA;
      count -= static_cast<uint64_t>(n);
      written_ += static_cast<uint64_t>(n);
    }
    if (count > 0 && block_.empty()) block_.resize(kCopyBlockBytes);
    while (count > 0) {
      const ssize_t n =
          ::pread(source, block_.data(), std::min<uint64_t>(count, block_.size()), from);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return ENODATA;
      if (const int error = WriteAll(std::span(block_.data(), static_cast<size_t>(n)))) {
        return error;
      }
      from += n;
      count -= static_cast<uint64_t>(n);
    }
    return 0;
  }

 private:
  int WriteAll(std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return ENOSPC;
      done += static_cast<size_t>(n);
      written_ += static_cast<uint64_t>(n);
    }
    return 0;
  }

  int fd_;
  uint64_t written_ = 0;
  std::vector<uint8_t> buffer_;
  std::vector<uint8_t> block_;  // for copies the kernel does not make
  bool kernelCopy_ = true;
};

ExportOutcome Failed(std::string what) { return {ExportStatus::Failed, std::move(what)}; }

std::string ErrorText(int error) { return std::strerror(error); }

// Copies the sources' chunks into the pending file, part by part, and writes the indexes.
class ExportCopier {
 public:
  ExportCopier(const ExportInput& input, const ExportControl& control,
               std::vector<UniqueFd>& sources, Output& out, std::string outPath,
               uint64_t videoFrames)
      : input_(input),
        control_(control),
        sources_(sources),
        out_(out),
        outPath_(std::move(outPath)),
        videoFrames_(videoFrames) {}

  ExportOutcome Write(const Layout& layout, const Bytes& head, const Bytes& junk) {
    const bool audio = input_.audio.has_value();
    for (size_t k = 0; k < layout.parts.size(); ++k) {
      const Part& part = layout.parts[k];
      const uint64_t moviSize = part.MoviListSize(layout.openDml, audio);
      const uint64_t riffSize = k == 0
                                    ? 4 + head.size() + junk.size() + kChunkHeaderBytes + moviSize +
                                          kChunkHeaderBytes + kIndexRecordBytes * part.end
                                    : 4 + kChunkHeaderBytes + moviSize;
      if (riffSize > UINT32_MAX) return Failed("a chunk too large for one RIFF list");
      Bytes start;
      start.U32(FourCc("RIFF")).U32(static_cast<uint32_t>(riffSize));
      start.U32(k == 0 ? FourCc("AVI ") : FourCc("AVIX"));
      if (k == 0) start.Raw(head).Raw(junk);
      start.U32(FourCc("LIST")).U32(static_cast<uint32_t>(moviSize)).U32(FourCc("movi"));
      if (const int error = out_.Append(start)) return WriteFailed(error);
      if (ExportOutcome outcome = CopyChunks(part); outcome.status != ExportStatus::Written) {
        return outcome;
      }
      int error = 0;
      if (layout.openDml) {
        error = AppendStandardIndex(part, true);
        if (error == 0 && audio) error = AppendStandardIndex(part, false);
      }
      if (error == 0 && k == 0) error = AppendOldStyleIndex(part);
      if (error != 0) return WriteFailed(error);
    }
    if (const int error = out_.Flush()) return WriteFailed(error);
    return {ExportStatus::Written, {}};
  }

 private:
  ExportOutcome WriteFailed(int error) {
    return Failed("cannot write " + outPath_ + ": " + ErrorText(error));
  }

  uint32_t OutputCode(const ExportChunk& chunk) const {
    return chunk.video ? StreamCode(0, input_.video.chunkType)
                       : StreamCode(1, input_.audio->chunkType);
  }

  // Whether the source's chunk header is the one written, so that it is copied with the data.
  bool HeaderAsWritten(const ExportChunk& chunk) const {
    return chunk.offset >= kChunkHeaderBytes && chunk.code == OutputCode(chunk);
  }

  bool Cancelled() const {
    return control_.cancel && control_.cancel->load(std::memory_order_relaxed);
  }

  ExportOutcome CopyChunks(const Part& part) {
    for (size_t i = part.begin; i < part.end;) {
      if (Cancelled()) return {ExportStatus::Cancelled, {}};
      // A run: chunks that follow one another in one source, headers as written.
      size_t end = i + 1;
      const bool whole = HeaderAsWritten(input_.chunks[i]);
      while (whole && end < part.end) {
        const ExportChunk& previous = input_.chunks[end - 1];
        const ExportChunk& next = input_.chunks[end];
        if (next.source != previous.source ||
            next.offset != previous.offset + ChunkBytes(previous.size) || !HeaderAsWritten(next)) {
          break;
        }
        ++end;
      }
      ExportOutcome outcome = whole ? CopyRun(i, end) : CopyWithNewHeader(i);
      if (outcome.status != ExportStatus::Written) return outcome;
      i = end;
    }
    return {ExportStatus::Written, {}};
  }

  // Chunks [begin, end) with their headers, in pieces.
  ExportOutcome CopyRun(size_t begin, size_t end) {
    const ExportChunk& last = input_.chunks[end - 1];
    uint64_t from = input_.chunks[begin].offset - kChunkHeaderBytes;
    // The last pad byte is written apart: a source cut short may end right after the data.
    const uint64_t to = last.offset + last.size;
    size_t done = begin;
    while (from < to) {
      if (Cancelled()) return {ExportStatus::Cancelled, {}};
      const uint64_t at = out_.Position();
      const uint64_t pieceEnd = (at + kPieceBytes) / kPieceAlignment * kPieceAlignment;
      const uint64_t piece = std::min(to - from, pieceEnd - at);
      if (const int error = out_.Copy(Source(begin), from, piece)) return CopyFailed(begin, error);
      from += piece;
      for (; done < end && input_.chunks[done].offset + input_.chunks[done].size <= from; ++done) {
        framesDone_ += input_.chunks[done].video;
      }
      if (control_.progress) control_.progress(framesDone_, videoFrames_);
    }
    return AppendPad(last);
  }

  // A chunk whose source header names another stream number: a new header, then its data.
  ExportOutcome CopyWithNewHeader(size_t i) {
    const ExportChunk& chunk = input_.chunks[i];
    int error = out_.Append(Bytes().U32(OutputCode(chunk)).U32(chunk.size));
    if (error == 0) error = out_.Copy(Source(i), chunk.offset, chunk.size);
    if (error != 0) return CopyFailed(i, error);
    framesDone_ += chunk.video;
    if (control_.progress) control_.progress(framesDone_, videoFrames_);
    return AppendPad(chunk);
  }

  ExportOutcome AppendPad(const ExportChunk& chunk) {
    if (chunk.size & 1) {
      if (const int error = out_.Append(std::array<uint8_t, 1>{0})) return WriteFailed(error);
    }
    return {ExportStatus::Written, {}};
  }

  int Source(size_t chunk) const { return sources_[input_.chunks[chunk].source].get(); }

  ExportOutcome CopyFailed(size_t chunk, int error) {
    const std::string& path = input_.sources[input_.chunks[chunk].source];
    if (error == ENODATA) return Failed(path + " ended before all of its frames were read");
    return Failed("cannot copy from " + path + ": " + ErrorText(error));
  }

  static uint32_t Flags(const ExportChunk& chunk) { return chunk.key ? kKeyFrameFlag : 0; }

  // Indexes go out record by record through the output's buffer: an index as large as the
  // clip's chunk count would otherwise be built in fresh memory first.
  template <size_t Fields>
  int AppendRecord(const std::array<uint32_t, Fields>& fields) {
    std::array<uint8_t, 4 * Fields> record;
    for (size_t f = 0; f < Fields; ++f) PutU32(record, 4 * f, fields[f]);
    return out_.Append(record);
  }

  int AppendOldStyleIndex(const Part& part) {
    Bytes head;
    head.U32(FourCc("idx1")).U32(static_cast<uint32_t>(kIndexRecordBytes * part.end));
    int error = out_.Append(head);
    uint64_t offset = 4;  // from the "movi" code
    for (size_t i = part.begin; i < part.end && error == 0; ++i) {
      const ExportChunk& chunk = input_.chunks[i];
      error = AppendRecord<4>(
          {OutputCode(chunk), Flags(chunk), static_cast<uint32_t>(offset), chunk.size});
      offset += ChunkBytes(chunk.size);
    }
    return error;
  }

  int AppendStandardIndex(const Part& part, bool video) {
    const uint32_t code =
        video ? StreamCode(0, input_.video.chunkType) : StreamCode(1, input_.audio->chunkType);
    const uint32_t entries = video ? part.videoChunks : part.audioChunks;
    Bytes head;
    head.U32(StandardIndexCode(video ? 0 : 1));
    head.U32(static_cast<uint32_t>(kStandardIndexHeaderBytes + kStandardIndexEntryBytes * entries));
    head.U16(2).U16(0x0100).U32(entries).U32(code).U64(part.moviCode).U32(0);
    int error = out_.Append(head);
    uint64_t offset = 4;  // data offsets from the "movi" code
    for (size_t i = part.begin; i < part.end && error == 0; ++i) {
      const ExportChunk& chunk = input_.chunks[i];
      if (chunk.video == video) {
        error = AppendRecord<2>({static_cast<uint32_t>(offset + kChunkHeaderBytes),
                                 chunk.size | (chunk.key ? 0 : kDeltaFrameBit)});
      }
      offset += ChunkBytes(chunk.size);
    }
    return error;
  }

  const ExportInput& input_;
  const ExportControl& control_;
  std::vector<UniqueFd>& sources_;
  Output& out_;
  std::string outPath_;
  uint64_t videoFrames_ = 0;
  uint64_t framesDone_ = 0;
};

}  // namespace

ExportOutcome WriteAviExport(const ExportInput& input, const std::string& outPath,
                             const ExportControl& control) {
  std::vector<UniqueFd> sources;
  for (const std::string& path : input.sources) {
    const RegularFileOpen opened = OpenRegularFileForReading(path);
    if (!opened.ok()) return Failed(path + ": " + OpenErrorText(opened.error));
    sources.emplace_back(opened.fd);
  }
  Bytes head;
  Bytes junk;
  const Layout layout = PlanLayout(input, control.riffListBytes, head, junk);

  std::optional<PendingFile> file = PendingFile::Create(outPath);
  if (!file) return Failed("cannot write " + outPath + ": " + ErrorText(errno));
  Output out(file->fd());
  ExportCopier copier(input, control, sources, out, outPath, layout.videoFrames);
  const ExportOutcome outcome = copier.Write(layout, head, junk);
  if (outcome.status != ExportStatus::Written) return outcome;
  if (const int error =
          file->Commit(control.replace ? PendingFile::Replace::Any : PendingFile::Replace::Never)) {
    return Failed(error == EEXIST ? outPath + " exists (--force replaces it)"
                                  : "cannot write " + outPath + ": " + ErrorText(error));
  }
  return outcome;
}

}  // namespace halvo
