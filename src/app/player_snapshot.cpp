// The player window's Save Current: the dialog here on the UI thread, the encoding and
// writing on the export worker, the outcome back here.
#include "app/player_window.h"
#include "clip/export_picture.h"
#include "clip/snapshot_dialog.h"
#include "clip/snapshot_texts.h"
#include "common/prompts.h"

namespace halvo {

void PlayerWindow::SaveCurrentPicture() {
  if (playlist_->empty()) return;
  if (!playback().HasClip()) return;
  playback().Pause();
  const PlaybackPosition shown = playback().position();
  const int64_t frame = shown.frame;
  const std::optional<std::string> path =
      ChooseSnapshotPath(*services_.prompts, state_->languageId,
                         SuggestedSnapshotPath(saveFolder_.Proposed(), state_->clipPath, frame));
  if (!path) return;
  saveFolder_.Used(*path);
  pendingSave_ = PendingSave{*path, clipSession_.TimeOfDayAt(MediaTimeFromNanoseconds(shown.ns))};
  SavePendingPicture();
}

// The picture is taken as soon as it is in place (a seek just before may still be on its way),
// so a later seek or clip cannot change what this export writes.
void PlayerWindow::SavePendingPicture() {
  if (!pendingSave_) return;
  MediaValue<std::vector<uint8_t>> picture = playback().CurrentImage();
  if (picture.code == kMediaNotReady) return;  // again once the picture has settled
  const PendingSave save = std::move(*pendingSave_);
  pendingSave_.reset();
  if (!picture.ok()) return;
  // The window's destructor waits for the worker, and Qt drops calls queued to a window
  // that is gone, so the outcome never reaches freed state.
  exports_.Post(
      [this, dib = std::move(picture.value), path = save.path, recordedAt = save.recordedAt] {
        const ExportResult result = ExportPicture(dib, path, recordedAt);
        QMetaObject::invokeMethod(
            this, [this, path, result] { OnExportFinished(path, result); }, Qt::QueuedConnection);
      });
}

void PlayerWindow::OnExportFinished(const std::string& path, const ExportResult& result) {
  switch (result.status) {
    case ExportResult::Status::Written:
      ShowMessage(kSaveSuccessText, PromptIcon::Information);
      break;
    case ExportResult::Status::WriteFailed:
      ShowMessage(PictureWriteFailedText(path, result.error), PromptIcon::Error);
      break;
    case ExportResult::Status::NoPicture:
    case ExportResult::Status::NoEncoder:
      break;
  }
}

}  // namespace halvo
