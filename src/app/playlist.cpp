#include "app/playlist.h"

#include <QListWidget>
#include <utility>

#include "app/playlist_rules.h"
#include "common/path_rules.h"
#include "language/qt_text.h"

namespace halvo {
namespace {

// The clip's full path goes with its entry: clips may come from several folders, and a file
// name is bytes that the shown text need not keep.
constexpr int kClipPathRole = Qt::UserRole;

std::string ClipPathOf(const QListWidgetItem& entry) {
  return entry.data(kClipPathRole).toByteArray().toStdString();
}

}  // namespace

Playlist::Playlist(QListWidget& list, SummaryOf summaryOf, QObject* parent)
    : QObject(parent), list_(list), summaryOf_(std::move(summaryOf)) {}

bool Playlist::empty() const { return list_.count() == 0; }

int Playlist::count() const { return list_.count(); }

void Playlist::Clear() { list_.clear(); }

void Playlist::Fill(const std::vector<std::string>& clips) {
  // Every line is a name over a summary: a day's clips are laid out without measuring each.
  list_.setUniformItemSizes(true);
  for (const std::string& path : clips) {
    auto* entry = new QListWidgetItem(QString::fromStdString(BareName(path)));
    entry->setData(kClipPathRole, QByteArray::fromStdString(path));
    entry->setToolTip(QString::fromStdString(path));
    list_.addItem(entry);
  }
}

std::optional<int> Playlist::RowOf(const std::string& path) const {
  for (int row = 0; row < list_.count(); ++row) {
    if (ClipPathOf(*list_.item(row)) == path) return row;
  }
  return std::nullopt;
}

void Playlist::ShowRow(int row) {
  QListWidgetItem& entry = *list_.item(row);
  const std::string path = ClipPathOf(entry);
  const QString name = QString::fromStdString(BareName(path));
  const std::u16string summary = summaryOf_(path);
  entry.setText(summary.empty() ? name : name + u'\n' + ToQString(summary));
}

void Playlist::ShowLines() {
  for (int row = 0; row < list_.count(); ++row) ShowRow(row);
}

void Playlist::ShowLine(const std::string& path) {
  if (const std::optional<int> row = RowOf(path)) ShowRow(*row);
}

void Playlist::Select(const std::string& path) {
  if (const std::optional<int> row = RowOf(path)) list_.setCurrentRow(*row);
}

void Playlist::OpenSelected() {
  const QListWidgetItem* entry = list_.currentItem();
  if (entry == nullptr || !entry->isSelected()) return;
  emit entryChosen(ClipPathOf(*entry));
}

void Playlist::PreviousFile() {
  if (empty()) return;
  const int previous = PreviousEntry(list_.currentRow());
  if (previous < 0) return;
  list_.setCurrentRow(previous);
  OpenSelected();
}

void Playlist::NextFile() {
  if (empty()) return;
  const QListWidgetItem* current = list_.currentItem();
  const int selected = current != nullptr && current->isSelected() ? list_.currentRow() : -1;
  list_.setCurrentRow(NextEntry(selected, list_.count()));
  OpenSelected();
}

void Playlist::DeleteEntry() {
  if (list_.count() == 1) return;
  QListWidgetItem* entry = list_.currentItem();
  if (entry != nullptr && entry->isSelected()) delete list_.takeItem(list_.row(entry));
  list_.setCurrentRow(-1);
  list_.clearSelection();
}

std::optional<std::string> Playlist::SelectEntry(int row) {
  if (row < 0 || row >= list_.count()) return std::nullopt;
  list_.setCurrentRow(row);
  return ClipPathOf(*list_.item(row));
}

// Playing on selects the next entry, wrapping from the last to the first.
std::optional<std::string> Playlist::MoveToNext() {
  if (empty()) return std::nullopt;
  return SelectEntry(NextEntry(list_.currentRow(), list_.count()));
}

// Back Play reaching a clip's start goes on in the entry before, wrapping to the last.
std::optional<std::string> Playlist::MoveToPrevious() {
  if (empty()) return std::nullopt;
  const int previous = PreviousEntry(list_.currentRow());
  return SelectEntry(previous >= 0 ? previous : list_.count() - 1);
}

}  // namespace halvo
