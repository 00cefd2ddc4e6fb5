#pragma once

#include <atomic>
#include <cstdint>
#include <variant>
#include <vector>

#include "clip/clip_file.h"
#include "clip/index_sink.h"
#include "clip/index_walk.h"
#include "clip/opendml_index.h"
#include "clip/riff_layout.h"

namespace halvo {

// The recorder's own records, from `start` to the end of the file.
struct RecorderIndexPlace {
  uint64_t start = 0;
};

// An "idx1" chunk's records of the video stream `stream`.
struct OldStyleIndexPlace {
  OldStyleIndex index;
  int stream = 0;
};

// The standard index chunks an OpenDML super index lists.
struct OpenDmlIndexPlace {
  std::vector<StandardIndexChunk> chunks;
};

// No index: the video stream's chunks of every movie list.
struct MovieListsPlace {
  VideoStream video;
};

// Where a clip's index lies and how it is read: enough to walk it again instead of keeping it.
struct IndexPlace {
  std::variant<std::monostate, RecorderIndexPlace, OldStyleIndexPlace, OpenDmlIndexPlace,
               MovieListsPlace>
      where;
  uint64_t fileSize = 0;  // the file's size when the scan read it
  bool keyframeIndex = false;
};

// How a walk of an index ended.
struct IndexWalkEnd {
  int64_t videoFrames = 0;  // the video frames listed, taken or not
  bool pastEnd = false;     // an entry's data would lie past the end of the file
  bool cancelled = false;   // the stop flag ended it
};

// Walks the index at `place` (nothing for no place), handing the records taken to `sink` in
// order.
IndexWalkEnd WalkIndex(ClipFile& file, const IndexPlace& place, IndexSink& sink,
                       const std::atomic<bool>* stop);

}  // namespace halvo
