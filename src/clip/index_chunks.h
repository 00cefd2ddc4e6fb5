#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include "clip/clip_file.h"
#include "clip/index_walk.h"
#include "clip/movie_chunks.h"

namespace halvo {

// The chunks an "idx1" chunk lists, as a walk of the movie list `movieList` would give them: in
// file order, "rec " lists left out. Nothing when a record's chunk lies outside the list or before
// the one listed before it, when the chunks listed do not reach the list's end, when the index is
// read only in part, or when the stop flag is set.
std::optional<std::vector<MovieChunk>> OldStyleIndexChunks(ClipFile& file,
                                                           const OldStyleIndex& index,
                                                           FileSpan movieList,
                                                           const std::atomic<bool>* stop);

}  // namespace halvo
