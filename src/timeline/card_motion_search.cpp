/*
 * Walks the card's clips in recorded order, running each clip's own motion search. It moves to the
 * neighbouring clip whenever a search ends at or past that clip's edge. The outcome is the first
 * clip and frame with motion, or, when none is found, the card's end or start with `finished` set.
 */
#include "timeline/card_motion_search.h"

#include "clip/motion_search.h"

namespace halvo {
namespace {

// The frame the clip's own search lands on, when it finds motion before the clip's edge.
std::optional<int64_t> SearchClip(const ClipMotionIndex& clip, int64_t position, bool forward,
                                  std::u16string_view levelText) {
  // A clip with no index, or one that is empty, yields nothing, so the card search moves straight
  // on to the next clip.
  if (clip.frameIndex == nullptr || clip.frameIndex->empty()) return std::nullopt;
  const std::optional<MotionSearchOutcome> found =
      SearchMotion(*clip.frameIndex, {.keyframeIndex = clip.keyframeIndex,
                                      .forward = forward,
                                      .duration = clip.duration,
                                      .position = position,
                                      .levelText = levelText});
  if (!found) return std::nullopt;
  // A target at the clip's edge counts as not found. Going backward, landing on frame 0 therefore
  // continues into the previous clip rather than stopping there.
  const bool inside = forward ? found->target < clip.duration : found->target > 0;
  return inside ? std::optional(found->target) : std::nullopt;
}

}  // namespace

CardSearchOutcome SearchCardMotion(std::span<const ClipMotionIndex> clips, CardPosition from,
                                   bool forward, std::u16string_view levelText) {
  // With no clips there is no "last clip", so both directions report finished at {0, 0}.
  if (clips.empty()) return {{0, 0}, true};
  if (forward) {
    for (size_t clip = from.clip; clip < clips.size(); ++clip) {
      // Only the starting clip begins at `from.frame`; every later clip is searched from its first
      // frame.
      const int64_t position = clip == from.clip ? from.frame : 0;
      if (const auto target = SearchClip(clips[clip], position, true, levelText)) {
        return {{clip, *target}, false};
      }
    }
    return {{clips.size() - 1, clips.back().duration}, true};
  }
  // The loop counts down from the clamped start clip to 0 inclusive. With three clips and `from` =
  // {2, 40}, it searches clip 2 from frame 40, then clips 1 and 0 each from `duration - 1`.
  for (size_t clip = std::min(from.clip, clips.size() - 1) + 1; clip-- > 0;) {
    const int64_t position = clip == from.clip ? from.frame : clips[clip].duration - 1;
    if (const auto target = SearchClip(clips[clip], position, false, levelText)) {
      return {{clip, *target}, false};
    }
  }
  return {{0, 0}, true};
}

}  // namespace halvo
