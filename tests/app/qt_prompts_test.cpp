// Real message boxes: each one is owned by the window it belongs to, so it shows above it.
#include "app/qt_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/player_window.h"
#include "support/made_clips.h"
#include "support/test_player.h"

namespace halvo {
namespace {

// Answers every message box that shows up and notes the window that owns it.
class BoxAnswerer {
 public:
  BoxAnswerer() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr || !box->isVisible()) continue;
        owners.push_back(box->parentWidget());
        box->done(QMessageBox::Ok);
      }
    });
    poll_.start();
  }
  std::vector<QWidget*> owners;

 private:
  QTimer poll_;
};

TEST(QtPromptsTest, BoxesBelongToThePlayerBeforeItIsActiveAndToADialogOpenAboveIt) {
  QtPrompts prompts;
  ScriptedPrompts unused;
  PlayerServices services = TestPlayerServices(unused);
  services.prompts = &prompts;
  PlayerWindow window(std::move(services));
  window.show();  // not yet activated: clips from the command line open right away
  MadeClips clips;
  const std::string notAClip = clips.PathOf("notes.avi");
  WriteBytes(notAClip, std::vector<uint8_t>(4096, 'x'));
  BoxAnswerer answerer;
  window.OpenClipFiles({notAClip});
  ASSERT_TRUE(QTest::qWaitFor([&] { return answerer.owners.size() == 1u; }, 15000));
  EXPECT_EQ(answerer.owners[0], &window);  // one box: the failure, its reason and code

  QDialog dialog(&window);
  QTimer::singleShot(0, &dialog, [&] {
    prompts.ShowMessage(u"from the dialog", u"halvo-player", PromptIcon::Warning);
    dialog.accept();
  });
  dialog.exec();
  ASSERT_EQ(answerer.owners.size(), 2u);
  EXPECT_EQ(answerer.owners[1], &dialog);
}

}  // namespace
}  // namespace halvo
