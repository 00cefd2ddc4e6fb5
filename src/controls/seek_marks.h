#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace halvo {

// Where frames of a clip of `frames` frames sit on a seek scale of 0..scale: frame f at
// f * scale / frames, truncated, as the position tick puts the thumb when the clip is there.
// Frames outside the clip are left out; in order, each value once.
std::vector<int32_t> SeekScaleMarks(std::span<const int64_t> frames, int64_t clipFrames,
                                    int32_t scale);

// The pixel column of the thumb centre at each value of a slider of range 0..maximum whose
// thumb centre travels from `firstColumn` over `span` pixels (rounded as the slider places its
// thumb). In order, each column once: a mark per column is all that can be seen.
std::vector<int> MarkColumns(std::span<const int32_t> values, int32_t maximum, int firstColumn,
                             int span);

}  // namespace halvo
