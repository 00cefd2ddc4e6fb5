#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "clip/byte_view.h"
#include "clip/index_walk.h"

namespace halvo {

// One entry of an OpenDML super index ("indx"): where a standard index chunk ("ix##") lies.
struct StandardIndexChunk {
  uint64_t offset = 0;  // of the chunk's own code
  uint32_t size = 0;
  bool operator==(const StandardIndexChunk&) const = default;
};

// The entries of a super index chunk's data, in order; nothing when it is not an index of
// indexes or claims more entries than the chunk holds.
std::optional<std::vector<StandardIndexChunk>> ParseSuperIndex(const ByteView& indx);

// Where a standard index chunk's entries lie: `count` entries of `entryBytes` from `start`.
struct StandardIndexEntries {
  uint64_t start = 0;
  uint32_t count = 0;
  uint32_t entryBytes = 0;
  uint64_t baseOffset = 0;  // each entry's offset, added to it, is where its frame's data lies
  bool operator==(const StandardIndexEntries&) const = default;
};

inline constexpr uint64_t kStandardIndexHeaderBytes = 32;  // chunk header and index header

// The header (first 32 bytes) of the standard index chunk at `offset`; nothing when it is no
// index of chunks or claims more entries than its chunk or the file (fileSize bytes) holds.
std::optional<StandardIndexEntries> ParseStandardIndexHeader(const ByteView& header,
                                                             uint64_t offset, uint64_t fileSize);

// The sizes of the frames the standard index chunks list, in order; in key-frame mode only the
// key frames, each with the frame it stands for. Entries whose data would end past fileSize are
// marked. A chunk that cannot be read or is refused ends the walk there, as does one whose
// entries would take the total past what the file can hold.
void ReadOpenDmlIndex(IndexReader& reader, ClipFile& file, uint64_t fileSize,
                      const std::vector<StandardIndexChunk>& chunks, bool keyframeIndex);

}  // namespace halvo
