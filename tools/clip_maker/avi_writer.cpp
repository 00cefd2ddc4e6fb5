/*
 * Writes a test AVI clip from frames that are already encoded. MoviChunks turns the frames into
 * video chunks, plus one silent audio chunk per frame when audio is on. Segments groups the chunks
 * into RIFF lists, and WriteAviClip lays out the headers, an optional JUNK chunk, the movi lists
 * and the index, then writes the file. Options shape the result: shared stills written once and
 * indexed again, name markers, a fixed movi offset, OpenDML segments with ix00 and super indexes,
 * a forced RIFF size and a cut tail. Bytes builds every little-endian piece.
 */
#include "avi_writer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace halvo {

namespace {

// Audio is 8 kHz mono 16-bit PCM silence, so each sample takes kAudioBlockAlign bytes.
constexpr uint32_t kAudioRate = 8000;
constexpr uint32_t kAudioBlockAlign = 2;  // mono, 16 bit
// Key-frame flag in idx1 entries; a chunk whose flags differ from it gets the delta bit in its
// ix00 entry.
constexpr uint32_t kIndexKeyFrame = 0x10;
// avih flags: the file carries an idx1 index and its chunks are interleaved.
constexpr uint32_t kAviHasIndex = 0x10;
constexpr uint32_t kAviInterleaved = 0x100;

// Little-endian byte builder for the headers.
class Bytes {
 public:
  // Headers are small; one allocation up front also keeps GCC's overflow
  // analysis from misreading the growth of an empty vector.
  Bytes() { data_.reserve(256); }
  // The count test keeps an empty vector's data pointer, which may be null, away from memcpy.
  Bytes& Append(const void* bytes, size_t count) {
    const size_t at = data_.size();
    data_.resize(at + count);
    if (count > 0) std::memcpy(data_.data() + at, bytes, count);
    return *this;
  }
  // Lowest byte first: 0x11223344 is written as 44 33 22 11.
  Bytes& U32(uint32_t v) {
    const uint8_t le[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                           static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    return Append(le, 4);
  }
  Bytes& U16(uint16_t v) {
    const uint8_t le[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    return Append(le, 2);
  }
  // A four-character code such as "movi".
  Bytes& Code(const char* code) { return Append(code, 4); }
  Bytes& Raw(const std::vector<uint8_t>& bytes) { return Append(bytes.data(), bytes.size()); }
  Bytes& Zeros(size_t count) {
    data_.resize(data_.size() + count, 0);
    return *this;
  }
  // The length field counts only the body; an odd body gets one zero pad byte after it, so the
  // next chunk starts on an even offset.
  Bytes& Chunk(const char* id, const Bytes& body) {
    Code(id).U32(static_cast<uint32_t>(body.size())).Raw(body.data_);
    if (body.size() % 2) Zeros(1);
    return *this;
  }
  // The size counts the four-byte type plus the body, so an empty list has size 4; no pad byte is
  // added here.
  Bytes& List(const char* type, const Bytes& body) {
    Code("LIST").U32(static_cast<uint32_t>(body.size() + 4)).Code(type).Raw(body.data_);
    return *this;
  }
  size_t size() const { return data_.size(); }
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
};

// Audio samples that belong to frame f, spread so the total never drifts.
uint32_t AudioSamplesForFrame(const ClipOptions& o, int f) {
  // until(n) is the total of samples for the first n frames, so the per-frame counts add up
  // exactly. At 30 fps, scale 1: frame 0 gets 266 and frame 1 gets 533 - 266 = 267.
  auto until = [&](uint64_t frame) { return frame * kAudioRate * o.scale / o.rate; };
  return static_cast<uint32_t>(until(f + 1) - until(f));
}

// One chunk of the movi list, in file order; size is the length written both in its header and in
// its index entries.
struct MoviChunk {
  const char* id;
  uint32_t flags;
  const Payload* data;  // nullptr: audio silence of `size` bytes
  uint32_t size;
  bool repeat = false;  // not written again: its index record points at the first one
};

// Payloads are shared by pointer identity, so equal bytes held in two separate Payload objects are
// still written twice.
std::vector<MoviChunk> MoviChunks(const ClipOptions& o, const std::vector<EncodedFrame>& frames) {
  const char* videoId = o.kind == VideoKind::Mjpeg ? "00db" : "00dc";
  std::vector<MoviChunk> chunks;
  std::set<const Payload*> written;
  for (size_t f = 0; f < frames.size(); ++f) {
    const Payload& p = *frames[f].data;
    // insert fails for a payload already seen, which makes its second and later uses repeats;
    // without shareStills nothing repeats.
    const bool repeat = o.shareStills && !written.insert(&p).second;
    chunks.push_back(
        {videoId, frames[f].key ? kIndexKeyFrame : 0, &p, static_cast<uint32_t>(p.size()), repeat});
    if (o.audio) {
      chunks.push_back({"01wb", kIndexKeyFrame, nullptr,
                        AudioSamplesForFrame(o, static_cast<int>(f)) * kAudioBlockAlign});
    }
  }
  return chunks;
}

// strh carries the scale, the rate, the frame count and the largest chunk. strf is a 40-byte
// bitmap header at 24 bits whose compression code matches the handler. indx is added only when a
// super index was built.
Bytes VideoStreamList(const ClipOptions& o, uint32_t frameCount, uint32_t largest,
                      const Bytes& superIndex) {
  const bool mjpeg = o.kind == VideoKind::Mjpeg;
  Bytes strh;
  strh.Code("vids");
  mjpeg ? strh.Code("MJPG") : strh.Code("FMP4");
  strh.U32(0).U16(0).U16(0).U32(0).U32(o.scale).U32(o.rate).U32(0).U32(frameCount);
  strh.U32(largest).U32(0xFFFFFFFF).U32(0);
  strh.U16(0).U16(0).U16(static_cast<uint16_t>(o.width)).U16(static_cast<uint16_t>(o.height));
  Bytes strf;
  strf.U32(40).U32(static_cast<uint32_t>(o.width)).U32(static_cast<uint32_t>(o.height));
  strf.U16(1).U16(24);
  mjpeg ? strf.Code("MJPG") : strf.Code("FMP4");
  strf.U32(static_cast<uint32_t>(o.width * o.height * 3)).U32(0).U32(0).U32(0).U32(0);
  Bytes body;
  body.Chunk("strh", strh).Chunk("strf", strf);
  if (superIndex.size() > 0) body.Chunk("indx", superIndex);
  return Bytes().List("strl", body);
}

// PCM stream: format tag 1, one channel, 8000 samples/s, 16000 bytes/s, blocks of 2 bytes, 16
// bits. totalSamples is the stream length.
Bytes AudioStreamList(uint32_t totalSamples) {
  Bytes strh;
  strh.Code("auds").U32(0).U32(0).U16(0).U16(0).U32(0);
  strh.U32(kAudioBlockAlign).U32(kAudioRate * kAudioBlockAlign).U32(0).U32(totalSamples);
  strh.U32(kAudioRate * kAudioBlockAlign).U32(0xFFFFFFFF).U32(kAudioBlockAlign);
  strh.U16(0).U16(0).U16(0).U16(0);
  Bytes strf;
  strf.U16(1).U16(1).U32(kAudioRate).U32(kAudioRate * kAudioBlockAlign);
  strf.U16(kAudioBlockAlign).U16(16).U16(0);
  Bytes body;
  body.Chunk("strh", strh).Chunk("strf", strf);
  return Bytes().List("strl", body);
}

// Always 32 bytes: "REC\" followed by up to 28 bytes of the name, zero-filled; longer names are
// cut.
std::vector<uint8_t> RecordNameMarker(const std::string& name) {
  std::vector<uint8_t> bytes(4 + 28, 0);
  std::memcpy(bytes.data(), "REC\\", 4);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 28), bytes.begin() + 4);
  return bytes;
}

// Contents of the JUNK chunk before movi: markers only, padding comes later.
Bytes MarkerContent(const ClipOptions& o) {
  Bytes content;
  if (o.extraMarkers && o.recordName) content.Raw(RecordNameMarker("DECOY\\EARLIER_NAME"));
  if (o.recordName) content.Raw(RecordNameMarker(*o.recordName));
  if (o.extraMarkers) {
    // A second video header stub later than the real one, with the same scale and rate.
    content.Code("vids").Zeros(16).U32(o.scale).U32(o.rate);
  }
  return content;
}

// The frames of one RIFF list: chunks [begin, end) of the movie, in one "movi" list.
struct Segment {
  size_t begin = 0;
  size_t end = 0;
  // Counts the chunks with data, which are the video chunks, repeats included.
  uint32_t frames = 0;
  uint64_t moviBytes = 4;  // the list's size field: "movi", its chunks and an OpenDML ix00
};

// A 5-byte chunk takes 8 + 5 + 1 = 14 bytes; a repeat takes none, since it is not written again.
uint64_t ChunkBytes(const MoviChunk& c) { return c.repeat ? 0 : 8 + c.size + (c.size % 2); }

constexpr uint64_t kStandardIndexHeader = 24;  // after the chunk header
constexpr uint64_t kStandardIndexEntry = 8;
// Set in an ix00 entry's size word for frames that are not key frames.
constexpr uint32_t kDeltaFrame = 0x80000000u;

std::vector<Segment> Segments(const ClipOptions& o, const std::vector<MoviChunk>& chunks) {
  std::vector<Segment> segments(1);
  for (size_t i = 0; i < chunks.size(); ++i) {
    // A new segment opens once the current one holds openDmlFrames video chunks. With 2 per
    // segment, five frames without audio split into [0,2), [2,4) and [4,5).
    if (o.openDmlFrames && segments.back().frames == static_cast<uint32_t>(*o.openDmlFrames)) {
      segments.push_back({i, i, 0, 4});
    }
    Segment& segment = segments.back();
    segment.end = i + 1;
    if (chunks[i].data) ++segment.frames;  // audio chunks carry silence, no data
    segment.moviBytes += ChunkBytes(chunks[i]);
  }
  // Each segment ends with its ix00 chunk: an 8-byte header, 24 header bytes and 8 bytes per
  // frame.
  if (o.openDmlFrames) {
    for (Segment& segment : segments) {
      segment.moviBytes += 8 + kStandardIndexHeader + kStandardIndexEntry * segment.frames;
    }
  }
  return segments;
}

void Write(std::ofstream& out, const Bytes& bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data().data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void WriteAviClip(const std::string& path, const ClipOptions& o,
                  const std::vector<EncodedFrame>& frames) {
  const std::vector<MoviChunk> chunks = MoviChunks(o, frames);
  const std::vector<Segment> segments = Segments(o, chunks);
  const bool openDml = o.openDmlFrames.has_value();
  // largest also sizes the silence buffer; totalSamples adds up the audio chunks' bytes divided by
  // 2.
  uint32_t largest = 0;
  uint32_t totalSamples = 0;
  for (const MoviChunk& c : chunks) {
    largest = std::max(largest, c.size);
    if (!c.data) totalSamples += c.size / kAudioBlockAlign;
  }
  const uint32_t frameCount = static_cast<uint32_t>(frames.size());
  const uint64_t firstMoviBytes = segments.front().moviBytes;

  // The super index's entries are known once the header's size is: it has one per segment.
  const auto headerList = [&](const std::vector<uint64_t>& indexOffsets) {
    Bytes avih;
    // Microseconds per frame: 1000000 × scale / rate, so rate 30 and scale 1 give 33333.
    avih.U32(static_cast<uint32_t>(uint64_t{1000000} * o.scale / o.rate));
    // Bytes per second, estimated from the first segment. The max with 1 avoids dividing by zero
    // when that segment has no frames.
    avih.U32(static_cast<uint32_t>(firstMoviBytes * o.rate /
                                   std::max<uint64_t>(1, segments.front().frames * o.scale)));
    // The frame-count field holds only the first segment's frames; the total over all segments
    // goes into dmlh.
    avih.U32(0).U32(kAviHasIndex | kAviInterleaved).U32(segments.front().frames).U32(0);
    avih.U32(o.audio ? 2 : 1).U32(largest);
    avih.U32(static_cast<uint32_t>(o.width)).U32(static_cast<uint32_t>(o.height)).Zeros(16);
    Bytes superIndex;
    if (openDml) {
      // Super index: four 32-bit words per entry (64-bit offset, size, frame count), then the
      // entry count and the chunk id.
      superIndex.U16(4).Append("\0\0", 2).U32(static_cast<uint32_t>(segments.size()));
      superIndex.Code(chunks.front().id).Zeros(12);
      for (size_t k = 0; k < segments.size(); ++k) {
        // On the first pass the offsets are unknown and are written as 0. The entry count depends
        // only on the segments, so the header keeps the same size on both passes.
        const uint64_t offset = k < indexOffsets.size() ? indexOffsets[k] : 0;
        superIndex.U32(static_cast<uint32_t>(offset)).U32(static_cast<uint32_t>(offset >> 32));
        // Each ix00 chunk's full size, including its 8-byte header.
        superIndex.U32(static_cast<uint32_t>(8 + kStandardIndexHeader +
                                             kStandardIndexEntry * segments[k].frames));
        superIndex.U32(segments[k].frames);
      }
    }
    Bytes hdrlBody;
    hdrlBody.Chunk("avih", avih).Raw(VideoStreamList(o, frameCount, largest, superIndex).data());
    if (o.audio) hdrlBody.Raw(AudioStreamList(totalSamples).data());
    if (openDml) {
      Bytes dmlh;
      // Total frames over every segment, zero-filled to 248 bytes.
      dmlh.U32(frameCount).Zeros(244);
      hdrlBody.Raw(Bytes().List("odml", Bytes().Chunk("dmlh", dmlh)).data());
    }
    Bytes head;
    head.List("hdrl", hdrlBody);
    return head;
  };
  // First pass, used only for its size in the offset arithmetic below.
  Bytes head = headerList({});

  // "movi" sits 12 bytes (RIFF header) + head + JUNK + 8 (LIST header) into the file.
  const Bytes markers = MarkerContent(o);
  // Where the movi code would land with no JUNK chunk at all.
  const uint64_t moviWithoutJunk = 12 + head.size() + 8;
  const std::optional<uint64_t> moviAt =
      o.moviAt ? std::optional<uint64_t>(*o.moviAt)
               : (openDml ? std::optional<uint64_t>(4096) : std::nullopt);
  Bytes junk;
  if (moviAt) {
    const uint64_t wanted = *moviAt;
    // With a 200-byte head, moviWithoutJunk is 220. Asking for 4096 with no markers gives junkData
    // = 4096 - 220 - 8 = 3868.
    if (wanted == moviWithoutJunk && markers.size() == 0) {
      // No JUNK chunk needed.
    } else if (wanted >= moviWithoutJunk + 8 + markers.size()) {
      // The exact padding may be odd: then the JUNK chunk has no pad byte and
      // only a scanner, not a RIFF reader, will follow the layout.
      const uint64_t junkData = wanted - moviWithoutJunk - 8;
      Bytes padded = markers;
      padded.Zeros(junkData - markers.size());
      junk.Code("JUNK").U32(static_cast<uint32_t>(junkData)).Raw(padded.data());
    } else {
      // Thrown when the wanted offset is neither the exact offset without JUNK nor far enough out
      // to fit a JUNK header plus the markers.
      throw std::runtime_error(
          "--movi-at " + std::to_string(wanted) + " is too small; at least " +
          std::to_string(moviWithoutJunk + (markers.size() ? 8 + markers.size() : 0)));
    }
  } else if (markers.size() > 0) {
    // Without a fixed offset, a JUNK chunk appears only to hold markers, and Chunk pads it to even
    // length.
    junk.Chunk("JUNK", markers);
  }

  // Where each segment's movie list starts ("movi" code) and where its ix00 chunk lies.
  std::vector<uint64_t> moviCodes;
  std::vector<uint64_t> indexOffsets;
  // Offset of the first movi code: the 12-byte RIFF header, the head, the JUNK chunk and the
  // 8-byte LIST header.
  uint64_t at = 12 + head.size() + junk.size() + 8;
  for (const Segment& segment : segments) {
    if (!moviCodes.empty()) at += 12 + 8;  // RIFF AVIX header, LIST header
    moviCodes.push_back(at);
    // ix00 is the last thing in each movi list, so it starts at the list's end minus its own size.
    indexOffsets.push_back(at + segment.moviBytes -
                           (8 + kStandardIndexHeader + kStandardIndexEntry * segment.frames));
    at += segment.moviBytes;
  }
  // Second pass with the real offsets; its size equals the first pass's, so the offsets just
  // computed still hold.
  if (openDml) head = headerList(indexOffsets);

  // 16 bytes per idx1 entry, one per chunk including repeats; OpenDML files get no idx1.
  const uint64_t idxBytes = openDml ? 0 : 16 * chunks.size();
  // The first RIFF size covers "AVI ", the head, JUNK, the LIST header, the movi list and, without
  // OpenDML, the idx1 chunk: with 3 chunks that is 8 + 48 more bytes.
  const uint64_t firstRiffBytes =
      4 + head.size() + junk.size() + 8 + firstMoviBytes + (openDml ? 0 : 8 + idxBytes);
  for (const Segment& segment : segments) {
    // RIFF size fields are 32-bit, so any list near 4 GiB is refused before the file is opened.
    if (std::max(firstRiffBytes, 4 + 8 + segment.moviBytes) > 0xFFFFFFF0u) {
      throw std::runtime_error("a RIFF list larger than 4 GiB");
    }
  }

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  Bytes prefix;
  // riffSize replaces the computed size field as given.
  prefix.Code("RIFF")
      .U32(o.riffSize.value_or(static_cast<uint32_t>(firstRiffBytes)))
      .Code("AVI ")
      .Raw(head.data());
  prefix.Raw(junk.data());
  Write(out, prefix);

  Bytes index;
  index.Code("idx1").U32(static_cast<uint32_t>(idxBytes));
  // Zero bytes for the audio chunks; every chunk size is at most largest, so one buffer serves
  // them all.
  const std::vector<uint8_t> silence(largest + 1, 0);
  // offset runs on across segments, but idx1 is written only without OpenDML, and then there is a
  // single segment.
  uint32_t offset = 4;  // idx1 offsets count from the "movi" code
  std::map<const Payload*, uint32_t> firstOffsets;
  for (size_t k = 0; k < segments.size(); ++k) {
    const Segment& segment = segments[k];
    Bytes listHeader;
    // Later segments open their own RIFF AVIX list; its size adds "AVIX" and the LIST header to
    // the movi list.
    if (k > 0)
      listHeader.Code("RIFF").U32(static_cast<uint32_t>(4 + 8 + segment.moviBytes)).Code("AVIX");
    listHeader.Code("LIST").U32(static_cast<uint32_t>(segment.moviBytes)).Code("movi");
    Write(out, listHeader);
    Bytes standardIndex;
    if (openDml) {
      standardIndex.Code("ix00").U32(
          static_cast<uint32_t>(kStandardIndexHeader + kStandardIndexEntry * segment.frames));
      // The base offset is the absolute file offset of this segment's movi code; entries are
      // relative to it.
      standardIndex.U16(2).Append("\0\x01", 2).U32(segment.frames).Code(chunks.front().id);
      standardIndex.U32(static_cast<uint32_t>(moviCodes[k]))
          .U32(static_cast<uint32_t>(moviCodes[k] >> 32))
          .U32(0);
    }
    uint64_t inList = 4;  // from the "movi" code
    for (size_t i = segment.begin; i < segment.end; ++i) {
      const MoviChunk& c = chunks[i];
      if (c.repeat) {
        // A repeat gets only an idx1 entry pointing at its first copy. That copy always comes
        // earlier in file order, so at() finds it. Repeats get no ix00 entry.
        index.Code(c.id).U32(c.flags).U32(firstOffsets.at(c.data)).U32(c.size);
        continue;
      }
      firstOffsets.emplace(c.data, offset);
      Bytes header;
      header.Code(c.id).U32(c.size);
      Write(out, header);
      const uint8_t* bytes = c.data ? c.data->data() : silence.data();
      out.write(reinterpret_cast<const char*>(bytes), c.size);
      // The pad byte keeps the file in step with ChunkBytes and the offsets already computed.
      if (c.size % 2) out.put(0);
      index.Code(c.id).U32(c.flags).U32(offset).U32(c.size);
      // Standard index entries point at the data, past the chunk header.
      standardIndex.U32(static_cast<uint32_t>(inList + 8))
          .U32(c.size | (c.flags == kIndexKeyFrame ? 0 : kDeltaFrame));
      // offset counts from the first movi code for idx1; inList restarts in each segment for ix00.
      offset += static_cast<uint32_t>(ChunkBytes(c));
      inList += ChunkBytes(c);
    }
    // Written after the segment's chunks, where indexOffsets expects it.
    if (openDml) Write(out, standardIndex);
  }
  if (!openDml) Write(out, index);
  out.close();
  // Closing flushes, so checking the stream afterwards catches a failure in any of the writes.
  if (!out) throw std::runtime_error("write failed: " + path);

  if (o.truncate > 0) {
    const uint64_t size = std::filesystem::file_size(path);
    // Cuts truncate bytes off the end; asking for the whole size or more leaves an empty file.
    std::filesystem::resize_file(path, o.truncate >= size ? 0 : size - o.truncate);
  }
}

}  // namespace halvo
