/*
 * Keeps the window's picture of one card: the layout from the scan, each clip's index as it
 * arrives, and the timeline built from the clips' timing. `SetLayout` must come first, because it
 * sizes the per-clip index and event slots that every other method indexes by clip number. Motion
 * events are worked out lazily per clip for a single detection level and cached until a different
 * level is asked for. The summary line, the strip marks and the cross-clip search all read through
 * these slots, so a clip whose index has not arrived simply contributes nothing.
 */
#include "timeline/card_model.h"

#include "clip/motion_events.h"
#include "timeline/clip_summary.h"

namespace halvo {

void CardModel::SetLayout(CardLayout layout) {
  layout_ = std::move(layout);
  // Both slot vectors are reset to one empty entry per clip, so indexes from an earlier card are
  // dropped. Every later lookup by clip number assumes these sizes match `layout_.clips`.
  indexes_.assign(layout_.clips.size(), std::nullopt);
  events_.assign(layout_.clips.size(), std::nullopt);
  timeline_ = CardTimeline(layout_.timing);
}

void CardModel::AddIndex(CardClipIndex index) {
  // The bounds check keeps a late index from a previous, longer card from writing past the slots.
  if (index.clip < indexes_.size()) indexes_[index.clip] = std::move(index);
}

std::optional<size_t> CardModel::ClipOf(std::string_view path) const {
  for (size_t clip = 0; clip < layout_.clips.size(); ++clip) {
    if (layout_.clips[clip].path == path) return clip;
  }
  return std::nullopt;
}

std::vector<std::string> CardModel::Paths() const {
  std::vector<std::string> paths;
  for (const RecordedClip& clip : layout_.clips) paths.push_back(clip.path);
  return paths;
}

std::vector<int64_t> CardModel::FrameCounts() const {
  std::vector<int64_t> counts;
  for (const CardClip& clip : layout_.timing) counts.push_back(clip.frameCount);
  return counts;
}

// The caller must pass a clip below `clipCount()`, since neither vector is bounds-checked here.
const std::optional<std::vector<int64_t>>& CardModel::Events(size_t clip,
                                                             std::u16string_view level) const {
  // The cache holds only one level: asking for another level empties every clip's entry, so
  // alternating levels recomputes each time.
  if (level != eventsLevel_) {
    eventsLevel_ = level;
    events_.assign(events_.size(), std::nullopt);
  }
  std::optional<std::vector<int64_t>>& events = events_[clip];
  // A clip queried before its index is in stays empty and is computed on the first call after
  // `AddIndex` fills its slot.
  if (!events && indexes_[clip]) {
    const CardClipIndex& index = *indexes_[clip];
    events = MotionEvents(*index.frameIndex, index.keyframeIndex, layout_.timing[clip].frameCount,
                          level);
  }
  return events;
}

std::u16string CardModel::SummaryText(size_t clip, LanguageId language,
                                      std::u16string_view level) const {
  const std::optional<std::vector<int64_t>>& events = Events(clip, level);
  return ClipSummaryText(language, layout_.timing[clip], severalDays(),
                         events ? std::optional<size_t>(events->size()) : std::nullopt);
}

std::vector<CardTime> CardModel::Marks(std::u16string_view level) const {
  std::vector<std::vector<int64_t>> perClip(clipCount());
  for (size_t clip = 0; clip < clipCount(); ++clip) {
    // A clip with no events yet adds an empty list, keeping `perClip` aligned with clip numbers
    // for `MarkTimes`.
    perClip[clip] = Events(clip, level).value_or(std::vector<int64_t>{});
  }
  return MarkTimes(timeline_, perClip);
}

// Unlike `Events`, this recomputes the spans on every call and does not use the cache.
std::vector<std::vector<FrameStretch>> CardModel::MotionStretches(std::u16string_view level) const {
  std::vector<std::vector<FrameStretch>> stretches(clipCount());
  for (size_t clip = 0; clip < clipCount(); ++clip) {
    if (!indexes_[clip]) continue;
    const CardClipIndex& index = *indexes_[clip];
    for (const MotionSpan& span : MotionSpans(*index.frameIndex, index.keyframeIndex,
                                              layout_.timing[clip].frameCount, level)) {
      // Spans are converted from an excluded end to an included last frame, and empty spans are
      // dropped. For example, span {10, 15} becomes stretch {10, 14}, while {7, 7} is skipped.
      if (span.end > span.start) stretches[clip].push_back({span.start, span.end - 1});
    }
  }
  return stretches;
}

std::vector<ClipMotionIndex> CardModel::MotionIndexes() const {
  std::vector<ClipMotionIndex> indexes(clipCount());
  for (size_t clip = 0; clip < clipCount(); ++clip) {
    // A clip without an index keeps a null frame index but still carries its duration, which the
    // search skips over. An indexed clip's entry is fully replaced on the next line.
    indexes[clip].duration = layout_.timing[clip].frameCount;
    if (indexes_[clip]) indexes[clip] = MotionIndexOf(*indexes_[clip], layout_.timing[clip]);
  }
  return indexes;
}

}  // namespace halvo
