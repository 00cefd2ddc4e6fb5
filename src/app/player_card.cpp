// The window's side of the card: its clips in recorded order, read on a worker, shown in the
// playlist lines and on the strip, and the ways to go to a time or a frame of another clip.
#include <QLineEdit>
#include <QTimer>

#include "app/player_window.h"
#include "common/prompts.h"
#include "language/qt_text.h"
#include "language/text.h"
#include "language/timeline_texts.h"
#include "timeline/clip_thumbnail_provider.h"
#include "timeline/go_to_time_dialog.h"
#include "timeline/timeline_strip.h"

namespace halvo {
namespace {

// The strip's hover picture fits this box.
constexpr QSize kHoverPictureSize(160, 120);

}  // namespace

void PlayerWindow::StartCardScan(std::vector<std::string> clips) {
  cardScan_.reset();  // joins the scan of the card before
  card_ = CardModel();
  clipSession_.ForgetOffers();
  strip_->SetThumbnailProvider(nullptr);
  thumbnails_.reset();
  inOut_.Clear();
  strip_->SetTimeline(CardTimeline());
  const uint64_t serial = ++cardScanSerial_;
  // The window joins the scan before it goes, and Qt drops calls queued to a window that is
  // gone; a call of an earlier card is dropped by its serial.
  const auto post = [this, serial](auto apply) {
    QMetaObject::invokeMethod(
        this,
        [this, serial, apply = std::move(apply)]() mutable {
          if (serial == cardScanSerial_) apply();
        },
        Qt::QueuedConnection);
  };
  cardScan_ = std::make_unique<CardScan>(
      std::move(clips),
      [this, post](CardLayout layout) {
        post([this, layout = std::move(layout)]() mutable { OnCardLayout(std::move(layout)); });
      },
      [this, post](CardClipIndex index) {
        post([this, index = std::move(index)]() mutable { OnCardClip(std::move(index)); });
      });
}

void PlayerWindow::OnCardLayout(CardLayout layout) {
  card_.SetLayout(std::move(layout));
  if (fillingPlaylist_) FillPlaylist(card_.Paths());
  strip_->SetTimeline(card_.timeline());
  thumbnails_ = std::make_unique<ClipThumbnailProvider>(card_.Paths(), kHoverPictureSize);
  strip_->SetThumbnailProvider(thumbnails_.get());
  ShowInOut();
  ShowMotionOnlyPlan();
  LayOutControls();
  playlist_->ShowLines();
  if (const std::optional<CardPosition> now = CardPositionNow()) {
    strip_->SetPosition(card_.timeline().TimeOf(*now));
  }
}

void PlayerWindow::OnCardClip(CardClipIndex index) {
  const size_t clip = index.clip;
  // The open clip need not be read twice.
  if (index.scan != nullptr && clip < card_.clipCount())
    clipSession_.Offer(card_.PathOf(clip), index.scan);
  card_.AddIndex(std::move(index));
  ShowCardMarks();
  playlist_->ShowLine(card_.PathOf(clip));
}

void PlayerWindow::ShowCardMarks() {
  strip_->SetMarks(card_.Marks(ToU16(widgets_.searchLevel->text())));
  ShowMotionOnlyPlan();
}

std::optional<CardPosition> PlayerWindow::CardPositionNow() const {
  if (!playback().HasClip()) return std::nullopt;
  const std::optional<size_t> clip = card_.ClipOf(state_->clipPath);
  if (!clip) return std::nullopt;
  return CardPosition{*clip, playback().position().frame};
}

void PlayerWindow::GoToCardPosition(CardPosition position, bool pause) {
  const std::string& path = card_.PathOf(position.clip);
  if (playback().HasClip() && path == state_->clipPath) {
    if (pause) playback().Pause();
    playback().SeekToFrame(position.frame);
    return;
  }
  playlist_->Select(path);
  pendingFrame_ = PendingFrame{path, position.frame, pause};
  OpenClip(path);
}

void PlayerWindow::OnStripClick(CardTime time) {
  if (const std::optional<TimeTarget> target = card_.timeline().At(time)) {
    GoToCardPosition(target->position, false);
  }
}

void PlayerWindow::GoToTime() {
  const CardTimeline& timeline = card_.timeline();
  if (timeline.empty()) return;
  const std::optional<CardPosition> now = CardPositionNow();
  const CardTime shown = now ? timeline.TimeOf(*now) : timeline.span().from;
  auto* box = new GoToTimeDialog(timeline, shown, state_->languageId, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QDialog::accepted, this, [this, box] {
    const GoToTimeReading& reading = *box->reading();
    GoToCardPosition(reading.target.position, true);
    if (!reading.target.betweenClips) return;
    const bool withDate = card_.severalDays();
    const CardTime next = card_.timeline().TimeOf(reading.target.position);
    ShowMessage(FilledTimelineText(state_->languageId, TimelineText::BetweenClips,
                                   FromUtf8(CardTimeText(reading.time, withDate)),
                                   FromUtf8(CardTimeText(next, withDate))),
                PromptIcon::Information);
  });
  box->open();
}

}  // namespace halvo
