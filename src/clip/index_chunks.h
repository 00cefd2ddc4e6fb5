#pragma once

#include <atomic>
#include <functional>

#include "clip/clip_file.h"
#include "clip/index_walk.h"
#include "clip/movie_chunks.h"

namespace halvo {

// Hands the chunks an "idx1" chunk lists to `visit` as a walk of the movie list `movieList`
// would: in file order, "rec " lists left out. False, with some chunks handed over, when a
// record's chunk lies outside the list or before the one listed before it, when the chunks listed
// do not reach the list's end, when the index is read only in part, or when the stop flag is set.
bool VisitOldStyleIndexChunks(ClipFile& file, const OldStyleIndex& index, FileSpan movieList,
                              const std::function<void(const MovieChunk&)>& visit,
                              const std::atomic<bool>* stop);

}  // namespace halvo
