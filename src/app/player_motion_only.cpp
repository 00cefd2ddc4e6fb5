// Motion-only play: the card's stretches of motion with a second before and after each, the
// rest dimmed on the strip and jumped over, in either direction and at any speed.
#include <QAction>
#include <QLineEdit>

#include "app/player_window.h"
#include "common/prompts.h"
#include "language/qt_text.h"
#include "language/timeline_texts.h"
#include "timeline/timeline_strip.h"

namespace halvo {

void PlayerWindow::SetMotionOnly(bool on) {
  motionOnly_ = on;
  menuActions_.at(MenuCommand::MotionOnly)->setChecked(on);
  motionJump_.reset();
  ShowMotionOnlyPlan();
  FollowMotionOnly();
}

void PlayerWindow::ShowMotionOnlyPlan() {
  if (!motionOnly_ || card_.clipCount() == 0) {
    motionPlan_.reset();
    strip_->SetSkipped({});
    return;
  }
  const auto stretches = card_.MotionStretches(ToU16(widgets_.searchLevel->text()));
  motionPlan_.emplace(card_.timeline(), stretches);
  strip_->SetSkipped(motionPlan_->Skipped());
}

void PlayerWindow::FollowMotionOnly() {
  const PlaybackState state = playback().state();
  if (!motionPlan_ || pendingFrame_ ||
      (state != PlaybackState::kPlaying && state != PlaybackState::kBackPlaying)) {
    return;
  }
  const std::optional<CardPosition> now = CardPositionNow();
  if (!now) return;
  const CardTimeline& timeline = card_.timeline();
  const MotionOnlyPlan::Step step =
      motionPlan_->Next(timeline.TimeOf(*now), state == PlaybackState::kPlaying);
  switch (step.kind) {
    case MotionOnlyPlan::Step::Kind::Stay:
      motionJump_.reset();
      return;
    case MotionOnlyPlan::Step::Kind::End:
      Pause();
      if (motionPlan_->played().empty()) {
        ShowMessage(TimelineTextFor(state_->languageId, TimelineText::NoMotionOnCard),
                    PromptIcon::Information);
      }
      return;
    case MotionOnlyPlan::Step::Kind::Jump:
      // A seek lands on the key frame at or before its frame, a little short of the stretch:
      // play goes on into it from there rather than jumping again.
      if (motionJump_ == step.to) return;
      motionJump_ = step.to;
      if (const std::optional<TimeTarget> target = timeline.At(step.to)) {
        GoToCardPosition(target->position, false);
      }
      return;
  }
}

}  // namespace halvo
