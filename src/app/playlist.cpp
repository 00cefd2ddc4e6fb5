// The playlist: choosing clips, opening entries, moving through them.
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <filesystem>

#include "app/kept_choices.h"
#include "app/player_window.h"
#include "app/playlist_rules.h"
#include "clip/clip_paths.h"
#include "clip/clip_scanner.h"
#include "common/path_rules.h"
#include "common/prompts.h"
#include "language/clip_problem_texts.h"
#include "language/qt_text.h"
#include "language/text.h"

namespace halvo {
namespace {

// The clip's full path goes with its entry: clips may come from several folders, and a file
// name is bytes that the shown text need not keep.
constexpr int kClipPathRole = Qt::UserRole;

void AddEntry(QListWidget& list, const std::string& path) {
  auto* entry = new QListWidgetItem(QString::fromStdString(BareName(path)));
  entry->setData(kClipPathRole, QByteArray::fromStdString(path));
  entry->setToolTip(QString::fromStdString(path));
  list.addItem(entry);
}

std::string ClipPathOf(const QListWidgetItem& entry) {
  return entry.data(kClipPathRole).toByteArray().toStdString();
}

}  // namespace

std::optional<int> PlayerWindow::RowOf(const std::string& path) const {
  const QListWidget& list = *widgets_.playList;
  for (int row = 0; row < list.count(); ++row) {
    if (ClipPathOf(*list.item(row)) == path) return row;
  }
  return std::nullopt;
}

// The clip's name, and below it its start, length and motion events as far as they are known.
void PlayerWindow::ShowPlaylistLine(int row) {
  QListWidgetItem& entry = *widgets_.playList->item(row);
  const std::string path = ClipPathOf(entry);
  const QString name = QString::fromStdString(BareName(path));
  const std::optional<size_t> clip = card_.ClipOf(path);
  const std::u16string summary =
      clip ? card_.SummaryText(*clip, state_->languageId, ToU16(widgets_.searchLevel->text()))
           : std::u16string();
  entry.setText(summary.empty() ? name : name + u'\n' + ToQString(summary));
}

void PlayerWindow::ShowPlaylistLines() {
  for (int row = 0; row < widgets_.playList->count(); ++row) ShowPlaylistLine(row);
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
  widgets_.playList->clear();
  // The clips play in the order they were recorded, which the card scan reads from their first
  // bytes off this thread.
  fillingPlaylist_ = true;
  StartCardScan(clips);
}

void PlayerWindow::FillPlaylist(const std::vector<std::string>& clips) {
  PlayerState& s = *state_;
  fillingPlaylist_ = false;
  QListWidget& list = *widgets_.playList;
  // Every line is a name over a summary: a day's clips are laid out without measuring each.
  list.setUniformItemSizes(true);
  for (const std::string& clip : clips) AddEntry(list, clip);
  if (list.count() == 1) {
    s.clipPath = clips.front();
    s.clipFolder = FolderOf(s.clipPath);
  }
  NextFile();
}

void PlayerWindow::OpenSelected() {
  const QListWidgetItem* entry = widgets_.playList->currentItem();
  if (entry == nullptr || !entry->isSelected()) return;
  OpenClip(ClipPathOf(*entry));
}

std::optional<std::string> PlayerWindow::SelectEntry(int row) {
  QListWidget& list = *widgets_.playList;
  if (row < 0 || row >= list.count()) return std::nullopt;
  list.setCurrentRow(row);
  return ClipPathOf(*list.item(row));
}

// Playing on selects the next entry, wrapping from the last to the first.
std::optional<std::string> PlayerWindow::MoveToNext() {
  QListWidget& list = *widgets_.playList;
  if (list.count() == 0) return std::nullopt;
  return SelectEntry(NextEntry(list.currentRow(), list.count()));
}

// Back Play reaching a clip's start goes on in the entry before, wrapping to the last.
std::optional<std::string> PlayerWindow::MoveToPrevious() {
  QListWidget& list = *widgets_.playList;
  if (list.count() == 0) return std::nullopt;
  const int previous = PreviousEntry(list.currentRow());
  return SelectEntry(previous >= 0 ? previous : list.count() - 1);
}

void PlayerWindow::PreviousFile() {
  if (PlaylistEmpty()) return;
  const int previous = PreviousEntry(widgets_.playList->currentRow());
  if (previous < 0) return;
  widgets_.playList->setCurrentRow(previous);
  OpenSelected();
}

void PlayerWindow::NextFile() {
  if (PlaylistEmpty()) return;
  QListWidget& list = *widgets_.playList;
  const int selected =
      list.currentItem() != nullptr && list.currentItem()->isSelected() ? list.currentRow() : -1;
  list.setCurrentRow(NextEntry(selected, list.count()));
  OpenSelected();
}

void PlayerWindow::DeleteEntry() {
  QListWidget& list = *widgets_.playList;
  if (list.count() == 1) return;
  QListWidgetItem* entry = list.currentItem();
  if (entry != nullptr && entry->isSelected()) delete list.takeItem(list.row(entry));
  list.setCurrentRow(-1);
  list.clearSelection();
}

}  // namespace halvo
