// The window's side of Export Clip: the in and out points on the card, the file asked for here,
// the writing on a thread of its own behind a progress box, the outcome back here.
#include <QProgressDialog>
#include <filesystem>

#include "app/kept_choices.h"
#include "app/player_window.h"
#include "clip/snapshot_paths.h"
#include "common/path_rules.h"
#include "common/prompts.h"
#include "language/qt_text.h"
#include "language/text.h"
#include "language/timeline_texts.h"
#include "timeline/timeline_strip.h"

namespace halvo {

void PlayerWindow::SetInPoint() {
  // Without a current card position nothing changes, so the in point keeps its previous value.
  if (const std::optional<CardPosition> now = CardPositionNow()) {
    inOut_.SetIn(*now);
    ShowInOut();
  }
}

void PlayerWindow::SetOutPoint() {
  if (const std::optional<CardPosition> now = CardPositionNow()) {
    inOut_.SetOut(*now);
    ShowInOut();
  }
}

void PlayerWindow::ShowInOut() {
  const CardTimeline& timeline = card_.timeline();
  const auto timeOf = [&](const std::optional<CardPosition>& point) -> std::optional<CardTime> {
    // A point whose clip index is past the timeline's clip count, e.g. clip 5 on a card of 3
    // clips, is shown as unset instead of being looked up.
    if (!point || point->clip >= timeline.clipCount()) return std::nullopt;
    return timeline.TimeOf(*point);
  };
  strip_->SetInOut(timeOf(inOut_.in()), timeOf(inOut_.out()));
}

void PlayerWindow::ExportClip() {
  // Only one export runs at a time; asking again just brings the running progress box to the
  // front.
  if (cardExport_) {
    exportProgress_->raise();
    return;
  }
  const std::optional<std::vector<ClipPiece>> pieces = inOut_.Pieces(card_.FrameCounts());
  // With no range or an empty one, the user is told and no file dialog opens.
  if (!pieces || pieces->empty()) {
    ShowMessage(TimelineTextFor(state_->languageId, TimelineText::NoInOutPoints),
                PromptIcon::Information);
    return;
  }
  bool replace = false;
  const std::optional<std::string> path = ChooseExportPath(*inOut_.in(), replace);
  if (!path) return;
  StartCardExport({card_.Paths(), *pieces, *path, replace});
}

std::optional<std::string> PlayerWindow::ChooseExportPath(CardPosition in, bool& replace) {
  const LanguageId language = state_->languageId;
  const std::string& clipPath = card_.PathOf(in.clip);
  std::u16string title(TimelineTextFor(language, TimelineText::ExportClipItem));
  // The menu item's trailing ellipsis is dropped, so "Export Clip…" titles the dialog as "Export
  // Clip".
  if (title.ends_with(u'…')) title.pop_back();
  FileDialogRequest request{
      .title = std::move(title),
      .filterText = std::u16string(TimelineTextFor(language, TimelineText::ExportFileType)),
      .filterPattern = "*.avi",
      .defaultExtension = "avi",
      .initialName =
          JoinClipPath(saveFolder_.Proposed(), SuggestedExportName(card_.timeline(), in, clipPath)),
      .initialFolder = {},
      .multiSelect = false,
  };
  const std::vector<std::string> clips = card_.Paths();
  const auto isCardClip = [&](const std::string& path) {
    std::error_code ignored;
    for (const std::string& clip : clips) {
      // equivalent compares the files themselves, so another spelling of a card clip's path is
      // caught; an error, such as a file that does not exist yet, counts as not the same.
      if (std::filesystem::equivalent(path, clip, ignored)) return true;
    }
    return false;
  };
  // Back to the dialog, at the name given, after a name that cannot or should not be written.
  for (;;) {
    const std::optional<std::string> chosen = services_.prompts->ChooseSaveFile(request);
    if (!chosen) return std::nullopt;
    // The extension is settled before the checks below, so they test the name that will actually
    // be written.
    const std::string path = WithDefaultExtension(*chosen, "avi");
    request.initialName = path;
    if (isCardClip(path)) {
      ShowMessage(FilledTimelineText(language, TimelineText::ExportIsSource, FromUtf8(path)),
                  PromptIcon::Warning);
      continue;
    }
    std::error_code ignored;
    // symlink_status also counts a link whose target is gone as existing, so that name too is
    // asked about before it is replaced.
    replace = std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
    if (replace && !services_.prompts->AskYesNo(
                       FilledTimelineText(language, TimelineText::ReplaceQuestion, FromUtf8(path)),
                       kApplicationName, PromptIcon::Warning)) {
      continue;
    }
    // Only an accepted path is remembered for the folder proposed next time.
    saveFolder_.Used(path);
    return path;
  }
}

void PlayerWindow::StartCardExport(CardExportRequest request) {
  const LanguageId language = state_->languageId;
  // Copied before request is moved into CardExport, because the finish callback still needs them.
  const std::string path = request.outPath;
  const bool replacing = request.replace;
  exportCancelled_ = false;
  exportProgress_ =
      new QProgressDialog(ToQString(FilledTimelineText(language, TimelineText::ExportProgress,
                                                       FromUtf8(BareName(path)))),
                          ToQString(TimelineTextFor(language, TimelineText::Cancel)), 0, 100, this);
  exportProgress_->setWindowTitle(ToQString(kApplicationName));
  // The window stays in use while the clip is written.
  exportProgress_->setWindowModality(Qt::NonModal);
  // The box stays open at 100 and shows at once; only OnCardExportFinished closes it.
  exportProgress_->setAutoClose(false);
  exportProgress_->setAutoReset(false);
  exportProgress_->setMinimumDuration(0);
  exportProgress_->setValue(0);
  connect(exportProgress_, &QProgressDialog::canceled, this, [this] {
    exportCancelled_ = true;
    cardExport_->Cancel();
  });
  exportProgress_->show();
  // The window's destructor ends the export before it goes, and Qt drops calls queued to a
  // window that is gone.
  cardExport_ = std::make_unique<CardExport>(
      std::move(request),
      [this, shown = -1](uint64_t done, uint64_t total) mutable {
        // Runs on the export thread: 0 of 0 counts as done, and 37 of 200 gives 3700 / 200 = 18
        // percent.
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        // A queued update is posted only when the percent differs from the last one sent, not on
        // every report.
        if (percent == std::exchange(shown, percent)) return;
        // The queued call carries the box update over to the window's thread.
        QMetaObject::invokeMethod(
            this, [this, percent] { exportProgress_->setValue(percent); }, Qt::QueuedConnection);
      },
      [this, path, replacing](ExportOutcome outcome) {
        QMetaObject::invokeMethod(
            this,
            [this, path, replacing, outcome = std::move(outcome)] {
              OnCardExportFinished(path, replacing, outcome);
            },
            Qt::QueuedConnection);
      });
}

void PlayerWindow::OnCardExportFinished(const std::string& path, bool replaced,
                                        const ExportOutcome& outcome) {
  // The export object is released first, so ExportClip no longer sees an export running.
  cardExport_.reset();
  // Closing the box would say Cancel once more.
  disconnect(exportProgress_, nullptr, this, nullptr);
  exportProgress_->close();
  exportProgress_->deleteLater();
  exportProgress_ = nullptr;
  const LanguageId language = state_->languageId;
  // exchange also clears the flag for the next export.
  if (std::exchange(exportCancelled_, false)) {
    // Cancel pressed as the last bytes went out still leaves no new file.
    std::error_code ignored;
    // Only a file that did not exist before is removed; a file that replaced an older one stays.
    if (outcome.status == ExportStatus::Written && !replaced)
      std::filesystem::remove(path, ignored);
    return;
  }
  switch (outcome.status) {
    case ExportStatus::Written:
      ShowMessage(FilledTimelineText(language, TimelineText::ExportDone, FromUtf8(path)),
                  PromptIcon::Information);
      break;
    case ExportStatus::Failed:
      ShowMessage(FilledTimelineText(language, TimelineText::ExportFailed, FromUtf8(outcome.error)),
                  PromptIcon::Error);
      break;
    // A cancel reported without the box's Cancel having been pressed shows no message.
    case ExportStatus::Cancelled:
      break;
  }
}

}  // namespace halvo
