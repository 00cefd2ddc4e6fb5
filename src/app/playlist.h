#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "playback/playback_controller.h"

class QListWidget;

namespace halvo {

// The playlist's entries, held in the window's list: each keeps its clip's path and shows the
// clip's name over what the card knows of it. Previous file, Next file and the end of a clip
// move through the entries by the rules of playlist_rules.h; entryChosen names the clip the user
// chose to play.
class Playlist : public QObject, public ClipSequence {
  Q_OBJECT

 public:
  // The summary below a clip's name (its start, length and motion events), empty when unknown.
  using SummaryOf = std::function<std::u16string(const std::string& path)>;

  Playlist(QListWidget& list, SummaryOf summaryOf, QObject* parent = nullptr);

  bool empty() const;
  int count() const;
  void Clear();
  // The clips in the order given, after the entries there are.
  void Fill(const std::vector<std::string>& clips);
  // The entries' texts again, with the summaries as they are now.
  void ShowLines();
  void ShowLine(const std::string& path);

  // Selects the clip's entry without choosing it to play.
  void Select(const std::string& path);
  // The double click and the buttons: each chooses the entry it leaves selected.
  void OpenSelected();
  void PreviousFile();
  void NextFile();
  // Removes the selected entry, never the only one; afterwards nothing is selected.
  void DeleteEntry();

  // The controller's ClipSequence: moving on selects the entry, wrapping both ways.
  std::optional<std::string> MoveToNext() override;
  std::optional<std::string> MoveToPrevious() override;

 signals:
  void entryChosen(const std::string& path);

 private:
  std::optional<int> RowOf(const std::string& path) const;
  std::optional<std::string> SelectEntry(int row);
  void ShowRow(int row);

  QListWidget& list_;
  SummaryOf summaryOf_;
};

}  // namespace halvo
