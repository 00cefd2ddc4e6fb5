// Moving through the playlist at its ends and after a deleted entry, on a real list widget: Next
// file chooses an entry to play, the end of a clip and Back Play only select the one they go to.
#include "app/playlist.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace halvo {
namespace {

enum class Move { NextFile, MoveToNext, MoveToPrevious };

// Deleting the middle entry leaves nothing selected.
constexpr int kAfterDelete = -1;

struct MoveCase {
  const char* name;
  int selected;  // a row, or kAfterDelete
  Move move;
  std::string to;  // the clip chosen or moved to
  int rowAfter;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class PlaylistMove : public ::testing::TestWithParam<MoveCase> {
 protected:
  PlaylistMove() {
    playlist.Fill({"/card/a.avi", "/other/b.avi", "/card/c.avi"});
    QObject::connect(&playlist, &Playlist::entryChosen,
                     [this](const std::string& path) { chosen.push_back(path); });
  }
  QListWidget list;
  Playlist playlist{list, [](const std::string&) { return std::u16string(); }};
  std::vector<std::string> chosen;
};

TEST_P(PlaylistMove, SelectsAndChooses) {
  const MoveCase& c = GetParam();
  if (c.selected == kAfterDelete) {
    list.setCurrentRow(1);
    playlist.DeleteEntry();
    ASSERT_EQ(list.count(), 2);
  } else {
    list.setCurrentRow(c.selected);
  }
  switch (c.move) {
    case Move::NextFile:
      playlist.NextFile();
      EXPECT_EQ(chosen, std::vector<std::string>{c.to});
      break;
    case Move::MoveToNext:
    case Move::MoveToPrevious:
      EXPECT_EQ(c.move == Move::MoveToNext ? playlist.MoveToNext() : playlist.MoveToPrevious(),
                c.to);
      EXPECT_TRUE(chosen.empty());  // the controller opens it itself
      break;
  }
  EXPECT_EQ(list.currentRow(), c.rowAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PlaylistMove,
    ::testing::Values(MoveCase{"NextFileAfterADeleteChoosesTheFirst", kAfterDelete, Move::NextFile,
                               "/card/a.avi", 0},
                      MoveCase{"BackPlayAtTheFirstWrapsToTheLast", 0, Move::MoveToPrevious,
                               "/card/c.avi", 2},
                      MoveCase{"EndAfterADeleteGoesOnAtTheFirst", kAfterDelete, Move::MoveToNext,
                               "/card/a.avi", 0},
                      MoveCase{"BackPlayAfterADeleteGoesOnAtTheLast", kAfterDelete,
                               Move::MoveToPrevious, "/card/c.avi", 1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace halvo
