/*
 * Dispatches an index walk on the kind of place a scan recorded. No place gives an empty result,
 * movie lists are rebuilt chunk by chunk, and the three index kinds are read through one
 * IndexReader whose counts make the result.
 */
#include "clip/index_place.h"

#include "clip/index_rebuild.h"

namespace halvo {

IndexWalkEnd WalkIndex(ClipFile& file, const IndexPlace& place, IndexSink& sink,
                       const std::atomic<bool>* stop) {
  if (std::holds_alternative<std::monostate>(place.where)) return {};
  if (const auto* lists = std::get_if<MovieListsPlace>(&place.where)) {
    const RebuiltIndex rebuilt =
        RebuildIndex(file, place.fileSize, lists->video, place.keyframeIndex, sink, stop);
    // A rebuild does not check entries against the file's end, so pastEnd stays false.
    return {rebuilt.videoFrames, false, rebuilt.cancelled};
  }
  IndexReader reader(file, sink, stop);
  if (const auto* recorder = std::get_if<RecorderIndexPlace>(&place.where)) {
    ReadRecorderIndex(reader, recorder->start, place.fileSize, place.keyframeIndex);
  } else if (const auto* oldStyle = std::get_if<OldStyleIndexPlace>(&place.where)) {
    ReadOldStyleIndex(reader, oldStyle->index, place.fileSize, oldStyle->stream,
                      place.keyframeIndex);
  } else if (const auto* openDml = std::get_if<OpenDmlIndexPlace>(&place.where)) {
    ReadOpenDmlIndex(reader, file, place.fileSize, openDml->chunks, place.keyframeIndex);
  }
  return {reader.videoFrames(), reader.pastEnd(), reader.cancelled()};
}

}  // namespace halvo
