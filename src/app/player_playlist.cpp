// The window's side of the playlist: choosing clips, listing them in recorded order, the card's
// summary of each.
#include <QLineEdit>
#include <filesystem>

#include "app/kept_choices.h"
#include "app/player_window.h"
#include "app/playlist.h"
#include "clip/clip_paths.h"
#include "common/path_rules.h"
#include "common/prompts.h"
#include "language/clip_problem_texts.h"
#include "language/qt_text.h"

namespace halvo {

std::u16string PlayerWindow::PlaylistSummary(const std::string& path) const {
  const std::optional<size_t> clip = card_.ClipOf(path);
  return clip ? card_.SummaryText(*clip, state_->languageId, ToU16(widgets_.searchLevel->text()))
              : std::u16string();
}

void PlayerWindow::OpenFiles() {
  const FileDialogRequest request{
      .title = u"Choose Open file...",
      .filterText = u"video files *.avi ",
      .filterPattern = "*.avi",
      .defaultExtension = "avi",
      .initialName = {},
      .initialFolder = KeptFolderPath(KeptFolder::Open),
      .multiSelect = true,
  };
  const std::vector<std::string> files = services_.prompts->ChooseOpenFiles(request);
  if (files.empty()) return;
  KeepFolder(KeptFolder::Open, FolderOf(files.front()));
  OpenClipFiles(files);
}

void PlayerWindow::OpenClipFiles(const std::vector<std::string>& paths) {
  PlayerState& s = *state_;
  // A folder stands for the clips in it, as on the command line.
  std::vector<std::string> clips;
  for (const std::string& path : paths) {
    const size_t before = clips.size();
    for (const ClipPath& clip : ExpandClipPaths({path})) {
      if (clip.error.empty()) clips.push_back(clip.path);
    }
    std::error_code error;
    if (clips.size() == before && std::filesystem::is_directory(path, error)) {
      ShowMessage(NoClipsInFolderText(s.languageId, path), PromptIcon::Warning);
    }
  }
  if (clips.empty()) return;
  playlist_->Clear();
  // The clips play in the order they were recorded, which the card scan reads from their first
  // bytes off this thread.
  fillingPlaylist_ = true;
  StartCardScan(clips);
}

void PlayerWindow::FillPlaylist(const std::vector<std::string>& clips) {
  PlayerState& s = *state_;
  fillingPlaylist_ = false;
  playlist_->Fill(clips);
  if (playlist_->count() == 1) {
    s.clipPath = clips.front();
    s.clipFolder = FolderOf(s.clipPath);
  }
  playlist_->NextFile();
}

}  // namespace halvo
