/*
 * Turns frame numbers into seek-scale values, and those values into pixel columns. Both steps drop
 * out-of-range input and repeats that sit next to each other.
 */
#include "controls/seek_marks.h"

namespace halvo {

std::vector<int32_t> SeekScaleMarks(std::span<const int64_t> frames, int64_t clipFrames,
                                    int32_t scale) {
  std::vector<int32_t> values;
  if (clipFrames < 1) return values;
  values.reserve(frames.size());
  for (const int64_t frame : frames) {
    if (frame < 0 || frame >= clipFrames) continue;
    // frame < clipFrames keeps the product below clipFrames * scale: no overflow for any clip
    // a file can hold.
    const auto value = static_cast<int32_t>(frame * scale / clipFrames);
    // Only neighbours are compared, so repeats go away fully only when the frames come in order.
    if (values.empty() || values.back() != value) values.push_back(value);
  }
  return values;
}

std::vector<int> MarkColumns(std::span<const int32_t> values, int32_t maximum, int firstColumn,
                             int span) {
  std::vector<int> columns;
  if (maximum <= 0 || span <= 0) return columns;
  columns.reserve(values.size());
  const int64_t range = maximum;
  for (const int32_t value : values) {
    if (value < 0 || value > maximum) continue;
    const int column =
        firstColumn + static_cast<int>((2 * value * int64_t{span} + range) / (2 * range));
    if (columns.empty() || columns.back() != column) columns.push_back(column);
  }
  return columns;
}

}  // namespace halvo
