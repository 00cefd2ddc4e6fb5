#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/language_id.h"
#include "timeline/card_motion_search.h"
#include "timeline/card_scan.h"
#include "timeline/card_timeline.h"
#include "timeline/motion_only_plan.h"

namespace halvo {

// What the window knows of the card it shows: the clips in recorded order with their timing,
// the indexes the card scan has handed over so far, and the timeline they make.
class CardModel {
 public:
  void SetLayout(CardLayout layout);
  // A clip's index from the card scan; an index for a clip not on the card is dropped.
  void AddIndex(CardClipIndex index);

  size_t clipCount() const { return layout_.clips.size(); }
  const CardTimeline& timeline() const { return timeline_; }
  const std::string& PathOf(size_t clip) const { return layout_.clips[clip].path; }
  std::optional<size_t> ClipOf(std::string_view path) const;
  std::vector<std::string> Paths() const;
  std::vector<int64_t> FrameCounts() const;
  bool severalDays() const { return timeline_.Days().size() > 1; }

  // The clip's motion events at the level, once its index is in.
  const std::optional<std::vector<int64_t>>& Events(size_t clip, std::u16string_view level) const;
  // The playlist line beside the clip's name.
  std::u16string SummaryText(size_t clip, LanguageId language, std::u16string_view level) const;
  // Every indexed clip's motion events as times on the strip.
  std::vector<CardTime> Marks(std::u16string_view level) const;
  // Each clip's stretches of motion at the level; none for a clip whose index is not in yet.
  std::vector<std::vector<FrameStretch>> MotionStretches(std::u16string_view level) const;
  // What the search across clips reads; a clip whose index is not in yet is passed over.
  std::vector<ClipMotionIndex> MotionIndexes() const;

 private:
  CardLayout layout_;
  std::vector<std::optional<CardClipIndex>> indexes_;
  CardTimeline timeline_;
  // Each clip's events at one level, worked out once: the strip and the playlist ask often.
  mutable std::u16string eventsLevel_;
  mutable std::vector<std::optional<std::vector<int64_t>>> events_;
};

}  // namespace halvo
