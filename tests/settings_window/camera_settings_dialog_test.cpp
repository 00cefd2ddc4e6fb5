/*
 * Drives CameraSettingsDialog through real Qt input events, using fake drives, a fake card
 * formatter and scripted prompts, and then checks the widgets, the prompt messages and the bytes
 * saved. The CamSetDialog fixture builds each dialog from CamSetServices with a fixed clock, so a
 * saved record can be compared byte for byte with one encoded here by Record. FakeFormatter blocks
 * inside FormatCard on a promise, which lets a test inspect the dialog while a format runs and
 * then release it. PlayerCameraSettings opens the dialog from the player window and from the
 * standalone entry point, and cancels it from inside the modal loop.
 */
#include "settings_window/camera_settings_dialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "app/player_app.h"
#include "language/qt_text.h"
#include "language/text.h"
#include "recorder_config/cam_set_template.h"
#include "recorder_config/cam_set_texts.h"
#include "recorder_config/settings_record.h"
#include "settings_window/cam_set_widgets.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/test_player.h"
#include "support/text_fit.h"

namespace halvo {
namespace {

using C = CamSetControlId;

// Reports whatever mount points and fallback folder the test sets, and counts each time the dialog
// lists the drives.
struct FakeDrives : RemovableDrives {
  std::vector<std::string> MountPoints() override {
    ++listed;
    return mountPoints;
  }
  std::string FallbackFolder() override { return fallback; }
  // Always 1000 MiB free, which fixes the estimate the dialog shows at any resolution and
  // interval.
  std::optional<uint64_t> FreeSpaceMegabytes(const std::string&) override { return 1000; }

  std::vector<std::string> mountPoints;
  std::string fallback;
  int listed = 0;
};

// Formats nothing: asks the user like the real one, then waits until the test lets it end.
struct FakeFormatter : CardFormatter {
  // Records the arguments, then asks the question through the dialog's prompts; a no answer
  // returns Declined at once. Otherwise it blocks until release is set, so a promise set before
  // the format starts lets it return immediately, and each fixture can finish only one format.
  // unmountCard empties the mount list, so the dialog's next look finds no card.
  FormatOutcome FormatCard(const std::string& driveEntry, bool quickFormat,
                           Prompts& prompts) override {
    drive = driveEntry;
    quick = quickFormat;
    if (!prompts.AskYesNo(u"format?", u"Format", PromptIcon::Warning))
      return FormatOutcome::Declined;
    release.get_future().wait();
    if (unmountCard) drives->mountPoints.clear();
    return outcome;
  }

  FakeDrives* drives = nullptr;
  std::promise<void> release;
  std::string drive;
  bool quick = false;
  bool unmountCard = false;
  FormatOutcome outcome = FormatOutcome::Formatted;
};

// The same fixed instant as the tool test, so records saved by the dialog are reproducible byte
// for byte.
const LocalTimeSource kClock = [] {
  return std::optional<LocalTime>(LocalTime{2010, 3, 17, 14, 5, 9, 3});
};

// Encodes with kClock so the result matches what the dialog saves at that instant; it assumes
// encoding succeeds.
std::vector<uint8_t> Record(const CameraSettings& settings) {
  const SettingsRecord record = *EncodeSettings(settings, kClock);
  return {record.begin(), record.end()};
}

class CamSetDialog : public ::testing::Test {
 protected:
  // The card folder is the only mount point and the first drive shown, and yes answers accept the
  // format question.
  CamSetDialog() {
    drives.mountPoints = {card.path()};
    drives.fallback = fallback.path();
    formatter.drives = &drives;
    prompts.yesNoAnswer = true;
  }

  // readPlayer reports only the language, so each test picks the dialog's texts; the dialog is
  // shown so that visibility and key events behave as on screen.
  std::unique_ptr<CameraSettingsDialog> Open(LanguageId language = LanguageId::English) {
    auto dialog =
        std::make_unique<CameraSettingsDialog>(CamSetServices{.prompts = &prompts,
                                                              .drives = &drives,
                                                              .formatter = &formatter,
                                                              .readPlayer =
                                                                  [language] {
                                                                    CamSetPlayerReading reading;
                                                                    reading.languageId = language;
                                                                    return reading;
                                                                  },
                                                              .clock = kClock});
    dialog->show();
    return dialog;
  }

  std::string SettingsFile() const { return card / "settings.ini"; }

  TempFolder card;
  TempFolder fallback;
  FakeDrives drives;
  FakeFormatter formatter;
  ScriptedPrompts prompts;
};

void Type(CameraSettingsDialog& dialog, C edit, const char* text) {
  auto* line = dialog.control<QLineEdit>(edit);
  // Typing over the selection: clearing first would run the edit's rule on an empty text.
  line->selectAll();
  QTest::keyClicks(line, QString::fromUtf8(text));
}

// Moves through the list with the arrow keys so that the same signals fire as for a user; the
// focus is needed for the key clicks to reach the combo box.
void Choose(CameraSettingsDialog& dialog, C list, int index) {
  auto* combo = dialog.control<QComboBox>(list);
  combo->setFocus();
  while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
  while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}

QString Text(CameraSettingsDialog& dialog, C edit) {
  return dialog.control<QLineEdit>(edit)->text();
}

// Each control must sit at its template rectangle converted to pixels, be at least as wide, and
// not reach past the room RoomToTheRight allows. Its visibility must match the model's.
TEST_F(CamSetDialog, ControlsSitAtTheirTemplatePlacesAndShowTheOpeningState) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Camera Setting"));
  EXPECT_EQ(dialog->size(), QSize(519, 380));
  for (const CamSetControlTemplate& t : CamSetControls()) {
    QWidget* widget = dialog->control(t.id);
    ASSERT_NE(widget, nullptr) << static_cast<int>(t.id);
    const TemplateRect r = DialogUnitsToPixels(t.units);
    EXPECT_EQ(widget->pos(), QPoint(r.x, r.y)) << static_cast<int>(t.id);
    EXPECT_GE(widget->width(), r.width) << static_cast<int>(t.id);
    EXPECT_LE(widget->x() + widget->width(),
              DialogUnitsToPixels({t.units.x, 0, RoomToTheRight(t.id), 0}).width + r.x)
        << static_cast<int>(t.id);
    EXPECT_EQ(widget->isVisibleTo(dialog.get()), dialog->model().control(t.id).visible)
        << static_cast<int>(t.id);
  }
  EXPECT_EQ(Text(*dialog, C::FrameValue), QStringLiteral("15"));
  EXPECT_EQ(Text(*dialog, C::ClipMinutes), QStringLiteral("10"));
  EXPECT_EQ(Text(*dialog, C::Volume), QStringLiteral("6"));
  EXPECT_EQ(dialog->control<QComboBox>(C::Drive)->currentText(),
            QString::fromStdString(card.path()));
  EXPECT_EQ(dialog->control<QLabel>(C::ClipLengthLabel)->text(),
            QStringLiteral("Time-slip of movie clip(M/S)"));
  EXPECT_TRUE(dialog->control<QPushButton>(C::Ok)->isDefault());
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CamSetDialog, TypingIntoEditsRunsTheRules) {
  auto dialog = Open();
  // Index 1 is time per frame: the interval edits appear, the clip edits hide, and the values
  // reset to 0 minutes and 1 second.
  Choose(*dialog, C::FrameRateMode, 1);
  EXPECT_TRUE(dialog->control(C::IntervalMinutes)->isVisible());
  EXPECT_FALSE(dialog->control(C::ClipMinutes)->isVisible());
  EXPECT_EQ(Text(*dialog, C::IntervalMinutes), QStringLiteral("0"));
  EXPECT_EQ(Text(*dialog, C::FrameValue), QStringLiteral("1"));

  Type(*dialog, C::FrameValue, "30");
  // 30 seconds per frame with 1000 MiB free gives 09 / 21 / 02, the same text the tool prints for
  // 1000 MiB, 640x480 and 0:30.
  EXPECT_EQ(dialog->control<QLabel>(C::Estimate)->text(), QStringLiteral("09 / 21 / 02"));
  Type(*dialog, C::IntervalMinutes, "12");
  // 12 minutes is clamped to the 10:00 ceiling, which also forces the seconds to 0.
  EXPECT_EQ(Text(*dialog, C::IntervalMinutes), QStringLiteral("10"));
  EXPECT_EQ(Text(*dialog, C::FrameValue), QStringLiteral("0"));

  Type(*dialog, C::Volume, "x7");  // letters never reach a number edit
  EXPECT_EQ(Text(*dialog, C::Volume), QStringLiteral("7"));
  Type(*dialog, C::IdCode, "ab12cdefgh");
  // The ten typed characters are upper-cased and cut to the first eight.
  EXPECT_EQ(Text(*dialog, C::IdCode), QStringLiteral("AB12CDEF"));

  // The spin arrow raises the volume by one, from the 7 typed above to 8.
  QTest::mouseClick(dialog->control<SpinArrows>(C::VolumeSpin)->upButton(), Qt::LeftButton);
  EXPECT_EQ(Text(*dialog, C::Volume), QStringLiteral("8"));
  QTest::mouseClick(dialog->control<QCheckBox>(C::MuteRecording), Qt::LeftButton);
  EXPECT_FALSE(dialog->control(C::Volume)->isEnabled());
}

TEST_F(CamSetDialog, OkWritesTheRecordOfTheControlsAndCloses) {
  auto dialog = Open(LanguageId::Korean);
  // Index 1 of the record-mode list is MPEG4. Return reaches the Ok button because it is the
  // default button, as the opening test checks.
  Choose(*dialog, C::RecordMode, 1);
  QTest::mouseClick(dialog->control(C::Banding50), Qt::LeftButton);
  Type(*dialog, C::ClipMinutes, "45");
  QTest::keyClick(dialog.get(), Qt::Key_Return);

  // Starts from CameraSettings defaults; only the fields set here must differ in the saved record.
  CameraSettings expected;
  expected.recordMode = RecordMode::Mpeg4;
  expected.framesPerSecond = 30;
  expected.clipMinutes = 45;
  expected.bandingFilter = BandingFilter::Hz50;
  expected.windowFilm = WindowFilm::NoWindowFilm;
  EXPECT_EQ(ReadBytes(SettingsFile()), Record(expected));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, u"성공 !");
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(CamSetDialog, AFailedSaveKeepsTheDialogOpenWithItsValues) {
  // A mount point that does not exist makes the open fail: first the open error, then the
  // save-failed warning.
  drives.mountPoints = {card / "gone"};
  auto dialog = Open();
  Type(*dialog, C::ClipSeconds, "25");
  QTest::mouseClick(dialog->control(C::Ok), Qt::LeftButton);
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text, u"Can not open file");
  EXPECT_EQ(prompts.messages[1].text, kSaveFailedText);
  EXPECT_EQ(prompts.messages[1].caption, kSaveFailedCaption);
  EXPECT_EQ(prompts.messages[1].icon, PromptIcon::Warning);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Text(*dialog, C::ClipSeconds), QStringLiteral("25"));
}

TEST_F(CamSetDialog, WithoutACardSavesIntoTheFallbackFolderAndNeverFormats) {
  // With no card, the dialog falls back to the fallback folder, warns with that folder in the
  // text, and disables formatting.
  drives.mountPoints.clear();
  auto dialog = Open();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].caption, u"Warning");
  EXPECT_NE(prompts.messages[0].text.find(FromUtf8(fallback.path())), std::u16string::npos);
  EXPECT_EQ(dialog->control<QComboBox>(C::Drive)->currentText(),
            QString::fromStdString(fallback.path()));
  EXPECT_FALSE(dialog->control(C::FormatCard)->isEnabled());

  // Opening the list looks again and warns again.
  auto* list = dialog->control<QComboBox>(C::Drive);
  list->showPopup();
  list->hidePopup();
  // Opening the popup lists the drives a second time, so the count is 2 and a second warning is
  // shown.
  EXPECT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(drives.listed, 2);

  QTest::mouseClick(dialog->control(C::Ok), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(fallback / "settings.ini").size(), kSettingsRecordSize);
  // The formatter was never called, since drive keeps its empty start value.
  EXPECT_TRUE(formatter.drive.empty());
}

TEST_F(CamSetDialog, FormattingShowsTheBusyStateThenSaves) {
  auto dialog = Open();
  // Ticking the format box and pressing Ok starts the format first; qWaitFor runs the event loop
  // until the formatter's question has been asked.
  QTest::mouseClick(dialog->control(C::FormatCard), Qt::LeftButton);
  QTest::mouseClick(dialog->control(C::Ok), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.messages.size() == 1; }, 10000));
  EXPECT_EQ(prompts.messages[0].caption, u"Format") << "the question is asked on the UI thread";

  auto* busy = dialog->findChild<QFrame*>(QStringLiteral("busy"));
  ASSERT_NE(busy, nullptr);
  EXPECT_TRUE(dialog->formatting());
  EXPECT_TRUE(busy->isVisible());
  EXPECT_TRUE(busy->findChild<QLabel*>()->text().contains(QString::fromStdString(card.path())));
  EXPECT_FALSE(dialog->control(C::Ok)->isEnabled());
  // Escape and close are both ignored while formatting, and nothing is saved yet.
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  dialog->close();
  EXPECT_TRUE(dialog->isVisible()) << "no way out while the card is formatted";
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));

  // Releasing the formatter lets the format end; the dialog then saves, closes and is accepted,
  // and formatter.quick shows a quick format was asked for.
  formatter.release.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 10000));
  EXPECT_EQ(formatter.drive, card.path());
  EXPECT_TRUE(formatter.quick);
  EXPECT_EQ(ReadBytes(SettingsFile()).size(), kSettingsRecordSize);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(CamSetDialog, DestroyingTheDialogWaitsForARunningFormatAndSavesNothing) {
  auto dialog = Open();
  QTest::mouseClick(dialog->control(C::FormatCard), Qt::LeftButton);
  QTest::mouseClick(dialog->control(C::Ok), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.messages.size() == 1; }, 10000));
  // The promise is set from another thread because reset blocks this thread until the running
  // format returns.
  std::thread releaser([&] { formatter.release.set_value(); });
  dialog.reset();
  releaser.join();
  EXPECT_EQ(formatter.drive, card.path());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(CamSetDialog, ACardThatDidNotComeBackIsNotWrittenTo) {
  formatter.unmountCard = true;
  formatter.outcome = FormatOutcome::CardNotMounted;
  // Set in advance so the format returns at once, with the card unmounted and CardNotMounted as
  // the outcome.
  formatter.release.set_value();
  auto dialog = Open();
  QTest::mouseClick(dialog->control(C::FormatCard), Qt::LeftButton);
  QTest::mouseClick(dialog->control(C::Ok), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->formatting(); }, 10000));
  ASSERT_EQ(prompts.messages.size(), 2u);
  // The second message names the card that did not come back; nothing is saved and Ok is enabled
  // again for another try.
  EXPECT_EQ(prompts.messages[1].text, FormatText(kCardGoneText, card.path().c_str()));
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->control(C::Ok)->isEnabled());
}

TEST_F(CamSetDialog, CancelAndEscapeWriteNothing) {
  auto dialog = Open();
  QTest::mouseClick(dialog->control(C::Cancel), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // A second dialog checks Escape on its own, because the first is already closed.
  auto again = Open();
  QTest::keyClick(again.get(), Qt::Key_Escape);
  EXPECT_FALSE(again->isVisible());
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CamSetDialog, JapaneseTextsReachTheWidgets) {
  auto dialog = Open(LanguageId::Japanese);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("カメラの設定"));
  EXPECT_EQ(dialog->control<QCheckBox>(C::FormatCard)->text(),
            QStringLiteral(" SDカード フォーマット"));
  EXPECT_EQ(dialog->control<QComboBox>(C::FrameRateMode)->itemText(1),
            QStringLiteral("それぞれの記録時間"));
}

struct PlayerCameraSettings : ::testing::Test {
  // The fallback folder is set but no mount point, so opening the dialog warns that there is no
  // card; the locale is Japanese.
  PlayerServices Services() {
    drives.fallback = fallback.path();
    PlayerServices services = TestPlayerServices(prompts, "ja_JP.UTF-8");
    services.drives = &drives;
    services.formatter = &formatter;
    return services;
  }
  // Once the modal loop runs: notes the dialog that runs it and cancels it.
  void CancelTheModalDialog() {
    // A zero-delay timer fires only once an event loop runs, here the dialog's modal loop, so the
    // blocking call that opened the dialog can return after the cancel.
    QTimer::singleShot(0, [this] {
      auto* dialog = qobject_cast<CameraSettingsDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle();
      owner = dialog->parentWidget();
      QTest::mouseClick(dialog->control(C::Cancel), Qt::LeftButton);
    });
  }

  ScriptedPrompts prompts;
  FakeDrives drives;
  TempFolder fallback;
  FakeFormatter formatter;
  QString title;
  QWidget* owner = nullptr;
};

TEST_F(PlayerCameraSettings, OptionsMenuOpensTheDialogModally) {
  PlayerWindow player(Services());
  player.show();
  CancelTheModalDialog();
  QAction* command = nullptr;
  // Finds the menu action whose data is the camera-settings command; trigger blocks in the modal
  // loop until the timer cancels it.
  for (QAction* action : player.menuBar()->findChildren<QAction*>()) {
    if (action->data().toInt() == static_cast<int>(MenuCommand::CameraSettings)) command = action;
  }
  ASSERT_NE(command, nullptr);
  command->trigger();
  EXPECT_EQ(title, QStringLiteral("カメラの設定"));
  // The player window is the parent, and cancelling writes nothing into the fallback folder.
  EXPECT_EQ(owner, &player);
  EXPECT_FALSE(std::filesystem::exists(fallback / "settings.ini"));
}

TEST_F(PlayerCameraSettings, OpensAloneInTheLanguageOfTheLocale) {
  CancelTheModalDialog();
  EXPECT_EQ(PlayerApp().RunCameraSettings(Services()), 0);
  EXPECT_EQ(title, QStringLiteral("カメラの設定"));
  EXPECT_EQ(owner, nullptr) << "no player window behind it";
  // The single warning is the no-card warning, with its caption in the locale's language.
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].caption, u"警告");
}

TEST_F(CamSetDialog, EveryTextFitsItsControlInEveryLanguage) {
  PlayerApp::PrepareApplication();  // the program's own font
  // The long mount point comes first, so it is the current entry whose text must fit.
  drives.mountPoints = {"/media/someone/A-CARD-WITH-A-LONG-NAME", card.path()};
  for (LanguageId language :
       {LanguageId::English, LanguageId::TraditionalChinese, LanguageId::SimplifiedChinese,
        LanguageId::Japanese, LanguageId::Korean}) {
    SCOPED_TRACE(static_cast<int>(language));
    auto dialog = Open(language);
    auto* driveList = dialog->control<DropDownNotifyingComboBox>(C::Drive);
    EXPECT_EQ(TextsCutOff(*dialog, driveList), QStringList());
    // Checked again in time-per-frame mode, because that mode shows other labels and the estimate.
    Choose(*dialog, C::FrameRateMode, 1);  // time per frame: other labels and the estimate
    EXPECT_EQ(TextsCutOff(*dialog, driveList), QStringList());
  }
}

TEST_F(CamSetDialog, TheDriveListOpensAsWideAsItsLongestEntryAndTellsTheWholeEntry) {
  const std::string longPath = "/media/someone/A-CARD-WITH-A-LONG-NAME";
  drives.mountPoints = {longPath, card.path()};
  auto dialog = Open();
  auto* driveList = dialog->control<DropDownNotifyingComboBox>(C::Drive);
  driveList->showPopup();
  const QFontMetrics metrics = driveList->view()->fontMetrics();
  // The open list is at least as wide as the longest path, so no entry is cut off in it.
  EXPECT_GE(driveList->view()->width(),
            metrics.horizontalAdvance(QString::fromStdString(longPath)));
  driveList->hidePopup();
  ASSERT_EQ(driveList->currentText(), QString::fromStdString(longPath));
  // The closed list shows the whole current path as its tooltip.
  EXPECT_EQ(driveList->toolTip(), QString::fromStdString(longPath));
}

}  // namespace
}  // namespace halvo
