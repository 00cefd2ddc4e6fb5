// The player window's motion search: the two buttons of the "Motion Search" group.
#include <QLineEdit>

#include "app/ctamio_dlg.h"
#include "clip/motion_search.h"
#include "language/motion_search_texts.h"
#include "language/qt_text.h"

namespace halvo {

void CTamioDlg::MotionSearch(bool forward) {
  if (PlaylistEmpty()) return;
  speedTimer_.stop();
  positionTimer_.start();
  graph_->Pause();
  graph_->SetTimeFormat(TimeFormat::kFrame);
  const MediaValue<int64_t> duration = graph_->Duration();
  const MediaValue<int64_t> position = graph_->CurrentPosition();
  if (!duration.ok() || !position.ok()) return;

  const PlayerState& s = *state_;
  if (s.frameIndex.empty()) {
    // Before its scan has handed the index over the clip is not indexed yet: no jump either way.
    if (s.frameIndexScanned) ShowMessage(NoFrameIndexText(s.languageId), PromptIcon::Information);
    return;
  }
  const std::u16string level = ToU16(control<QLineEdit>(ControlId::SearchLevel)->text());
  const std::optional<MotionSearchOutcome> found =
      SearchMotion(s.frameIndex, {.keyframeIndex = s.clipInfo.keyframeIndex,
                                  .forward = forward,
                                  .duration = duration.value,
                                  .position = position.value,
                                  .levelText = level});
  if (!found) return;
  graph_->SetTimeFormat(TimeFormat::kFrame);
  graph_->SeekTo(found->target);
  if (found->finished) ShowMessage(kMotionSearchFinishedText, PromptIcon::Information);
}

}  // namespace halvo
