// The seek bar and the time labels follow the shown picture; the bar seeks where it is put.
#include <QLabel>
#include <QToolTip>

#include "app/player_window.h"
#include "controls/seek_bar.h"
#include "language/qt_text.h"
#include "playback/time_labels.h"
#include "timeline/timeline_strip.h"

namespace halvo {

void PlayerWindow::SetSeekThumb(int position) {
  widgets_.seekBar->setValue(position);
  widgets_.seekBar->SetProgress(position);
}

// Labels, thumb and time of day change together, from the one position of the shown picture.
void PlayerWindow::OnPosition(PlaybackPosition position) {
  PlayerState& s = *state_;
  const ClipFacts& facts = playback().facts();
  const int64_t duration = MediaTimeFromNanoseconds(facts.durationNs);
  const int64_t at = MediaTimeFromNanoseconds(position.ns);
  const std::optional<int32_t> seek = SeekScalePosition(at, duration);
  if (!seek) return;
  s.seekPosition = *seek;
  if (const std::optional<CardPosition> now = CardPositionNow()) {
    strip_->SetPosition(card_.timeline().TimeOf(*now));
  }
  FollowMotionOnly();
  ShowTimeOfDay(at);
  // A thumb the user drags stays under the pointer until it is let go.
  if (!widgets_.seekBar->isSliderDown()) SetSeekThumb(*seek);
  if (playback().state() == PlaybackState::kStopped && position.ns == 0) return;
  auto* total = widgets_.totalLabel;
  widgets_.elapsedLabel->setText(ToQString(ElapsedLabelAt(at, total->text().size())));
}

int64_t PlayerWindow::FrameOfSeek(int value) const {
  const ClipFacts& facts = playback().facts();
  return facts.frameCount * value / kSeekScale;
}

void PlayerWindow::SeekFromBar() {
  if (playlist_->empty() || !playback().HasClip()) return;
  const ClipFacts& facts = playback().facts();
  const int value = widgets_.seekBar->sliderPosition();
  if (facts.frameRate.valid()) {
    playback().SeekToFrame(FrameOfSeek(value));
  } else {
    playback().SeekToTime(MediaPositionOfSeek(value, facts.durationNs));
  }
}

void PlayerWindow::ShowSeekHover(int value) {
  const ClipFacts& facts = playback().facts();
  if (!playback().HasClip() || facts.durationNs <= 0) return;
  const int64_t at = MediaTimeFromNanoseconds(MediaPositionOfSeek(value, facts.durationNs));
  QString text = ToQString(ElapsedLabelAt(at, 9));
  if (const std::optional<RecordClock> time = clipSession_.TimeOfDayAt(at)) {
    text += QStringLiteral("  ") + QString::fromStdString(TimeOfDayText(*time));
  }
  widgets_.seekBar->setToolTip(text);
  QToolTip::showText(QCursor::pos(), text, widgets_.seekBar);
}

}  // namespace halvo
