#pragma once

#include <atomic>
#include <cstdint>

#include "clip/clip_file.h"
#include "clip/index_sink.h"
#include "clip/riff_layout.h"

namespace halvo {

// How the walk that rebuilds a video stream's index from the chunks its movie lists really hold
// ended.
struct RebuiltIndex {
  int64_t videoFrames = 0;  // the stream's whole chunks, taken or not
  bool cutShort = false;    // a movie list ends before its declared end
  bool cancelled = false;   // the stop flag ended the walk
};

// Walks every movie list of the file (the "RIFF AVIX" parts' too) up to the last whole chunk and
// hands the video stream's chunks ("nndb" or "nndc") to `sink` in file order: each, or in
// key-frame mode those whose data starts a key picture of the stream's codec, with the frame it
// stands for.
RebuiltIndex RebuildIndex(ClipFile& file, uint64_t fileSize, const VideoStream& video,
                          bool keyframeIndex, IndexSink& sink,
                          const std::atomic<bool>* stop = nullptr);

}  // namespace halvo
