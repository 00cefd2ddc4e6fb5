// The player window's motion search: the two buttons of the "Motion Search" group.
#include <QLineEdit>

#include "app/player_window.h"
#include "language/motion_search_texts.h"
#include "language/qt_text.h"

namespace halvo {

void PlayerWindow::MotionSearch(bool forward) {
  if (playlist_->empty() || !playback().HasClip()) return;
  playback().Pause();
  const int64_t frames = playback().facts().frameCount;
  const int64_t position = playback().position().frame;

  const PlayerState& s = *state_;
  const std::u16string level = ToU16(widgets_.searchLevel->text());
  const FrameIndex& index = clipSession_.frameIndex();
  if (index.empty()) {
    // Before its scan has handed the index over the clip is not indexed yet: no jump either way.
    if (clipSession_.scanned()) {
      ShowMessage(NoFrameIndexText(s.languageId), PromptIcon::Information);
    }
    return;
  }
  if (const std::optional<CardPosition> now = CardPositionNow(); now && card_.clipCount() > 1) {
    // On a card the search goes on through the clips in recorded order. The clip on show uses
    // its own index, which may be in before the card scan's.
    std::vector<ClipMotionIndex> indexes = card_.MotionIndexes();
    indexes[now->clip] = {&index, clipSession_.keyframeIndex(), frames};
    const CardSearchOutcome found = SearchCardMotion(indexes, *now, forward, level);
    GoToCardPosition(found.target, true);
    if (found.finished) ShowMessage(kMotionSearchFinishedText, PromptIcon::Information);
    return;
  }
  const std::optional<MotionSearchOutcome> found =
      clipSession_.SearchMotion(forward, position, frames, level);
  if (!found) return;
  playback().SeekToFrame(found->target);
  if (found->finished) ShowMessage(kMotionSearchFinishedText, PromptIcon::Information);
}

}  // namespace halvo
