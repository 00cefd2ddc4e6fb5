// The player window's routing table: every command, button, scroll bar and timer
// of the window is connected here, in one place, in the order of the table.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "app/cam_set_reading.h"
#include "app/kept_choices.h"
#include "app/player_window.h"
#include "controls/icon_button.h"
#include "controls/seek_bar.h"
#include "language/about_box.h"
#include "language/menu_model.h"
#include "language/qt_text.h"
#include "resources/icons.h"
#include "settings_window/camera_settings_dialog.h"
#include "timeline/timeline_strip.h"

namespace halvo {

// Qt lets a slot take fewer arguments than its signal, so the checked flag of triggered(bool) is
// dropped and the handler needs no parameter.
void PlayerWindow::ConnectMenu(MenuCommand command, void (PlayerWindow::*handler)()) {
  connect(menuActions_.at(command), &QAction::triggered, this, handler);
}

// The same for buttons: clicked(bool) reaches a parameterless handler.
void PlayerWindow::ConnectClick(QAbstractButton* button, void (PlayerWindow::*handler)()) {
  connect(button, &QAbstractButton::clicked, this, handler);
}

// Call once: Qt does not merge repeated connections, so a second call would run every handler
// twice per signal.
void PlayerWindow::WireRoutes() {
  ConnectMenu(MenuCommand::Open, &PlayerWindow::OpenFiles);
  ConnectMenu(MenuCommand::SaveCurrent, &PlayerWindow::SaveCurrentPicture);
  ConnectMenu(MenuCommand::Exit, &PlayerWindow::accept);
  ConnectMenu(MenuCommand::CameraSettings, &PlayerWindow::ShowCameraSettings);
  ConnectMenu(MenuCommand::Fit, &PlayerWindow::ToggleFit);
  ConnectMenu(MenuCommand::GoToTime, &PlayerWindow::GoToTime);
  ConnectMenu(MenuCommand::SetInPoint, &PlayerWindow::SetInPoint);
  ConnectMenu(MenuCommand::SetOutPoint, &PlayerWindow::SetOutPoint);
  ConnectMenu(MenuCommand::ExportClip, &PlayerWindow::ExportClip);
  // Triggered, not toggled: a language switch sets the check again without a command.
  connect(menuActions_.at(MenuCommand::MotionOnly), &QAction::triggered, this,
          &PlayerWindow::SetMotionOnly);
  // Each language command captures its own LanguageId when connected; the language is applied to
  // the window first, then passed to KeepLanguage.
  for (MenuCommand command : {MenuCommand::LanguageEnglish, MenuCommand::LanguageTraditionalChinese,
                              MenuCommand::LanguageSimplifiedChinese, MenuCommand::LanguageJapanese,
                              MenuCommand::LanguageKorean}) {
    // LanguageForCommand must give a language for each of these five commands, because the
    // optional is dereferenced unchecked.
    const LanguageId language = *LanguageForCommand(command);
    connect(menuActions_.at(command), &QAction::triggered, this, [this, language] {
      ApplyLanguage(language);
      KeepLanguage(language);
    });
  }
  ConnectMenu(MenuCommand::About, &PlayerWindow::ShowAboutBox);

  // Each transport handler checks for an empty playlist itself, so the buttons are wired without
  // conditions.
  ConnectClick(widgets_.backPlay, &PlayerWindow::BackPlay);
  ConnectClick(widgets_.play, &PlayerWindow::Play);
  ConnectClick(widgets_.pause, &PlayerWindow::Pause);
  ConnectClick(widgets_.stop, &PlayerWindow::Stop);
  ConnectClick(widgets_.faster, &PlayerWindow::SpeedUp);
  ConnectClick(widgets_.slower, &PlayerWindow::SlowDown);
  ConnectClick(widgets_.stepForward, &PlayerWindow::StepForward);
  ConnectClick(widgets_.stepBack, &PlayerWindow::StepBack);
  // Voice goes straight to the volume control; with it as receiver, Qt drops the connection if
  // that object is destroyed first.
  connect(widgets_.voice, &QAbstractButton::clicked, volume_.get(), &VolumeControl::ToggleVoice);
  ConnectClick(widgets_.zoomIn, &PlayerWindow::ZoomIn);
  // The playlist handles its own buttons and list; whichever entry it settles on comes back
  // through entryChosen to OpenClip.
  Playlist* playlist = playlist_.get();
  connect(widgets_.previousFile, &QAbstractButton::clicked, playlist, &Playlist::PreviousFile);
  connect(widgets_.nextFile, &QAbstractButton::clicked, playlist, &Playlist::NextFile);
  connect(widgets_.deleteEntry, &QAbstractButton::clicked, playlist, &Playlist::DeleteEntry);
  connect(widgets_.playList, &QListWidget::itemDoubleClicked, playlist, &Playlist::OpenSelected);
  connect(playlist, &Playlist::entryChosen, this, &PlayerWindow::OpenClip);
  connect(widgets_.searchBack, &QAbstractButton::clicked, this, [this] { MotionSearch(false); });
  connect(widgets_.searchForward, &QAbstractButton::clicked, this, [this] { MotionSearch(true); });
  ConnectClick(widgets_.ok, &PlayerWindow::ScanCurrentClip);
  // Motion marks, card marks and the playlist's summary lines are all computed from the search
  // level text, so every edit redraws all three.
  connect(widgets_.searchLevel, &QLineEdit::textChanged, this, [this] {
    ShowMotionMarks();
    ShowCardMarks();
    playlist_->ShowLines();
  });
  connect(strip_, &TimelineStrip::goTo, this, &PlayerWindow::OnStripClick);

  // A click, a drag or a key on the bar shows the picture there at once.
  connect(widgets_.seekBar, &QAbstractSlider::actionTriggered, this, &PlayerWindow::SeekFromBar);
  connect(widgets_.seekBar, &SeekBar::hovered, this, &PlayerWindow::ShowSeekHover);
  // sliderReleased carries no action, so -1 is passed for it, which PanPicture reads as the thumb
  // being dropped.
  for (QScrollBar* bar : {widgets_.panHorizontalBar, widgets_.panVerticalBar}) {
    connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, bar](int action) { PanPicture(bar, action); });
    // Dropping the thumb ends a drag the way the thumb-position code does.
    connect(bar, &QAbstractSlider::sliderReleased, this, [this, bar] { PanPicture(bar, -1); });
  }
  // The volume is set both on each action and on release, so the level where a drag ends is
  // applied.
  connect(widgets_.volumeBar, &QAbstractSlider::actionTriggered, volume_.get(),
          &VolumeControl::SetVolumeFromBar);
  connect(widgets_.volumeBar, &QAbstractSlider::sliderReleased, volume_.get(),
          &VolumeControl::SetVolumeFromBar);
}

// Modal: exec blocks until the box closes, and the box lives only in this stack frame.
void PlayerWindow::ShowAboutBox() {
  AboutBox about(QPixmap::fromImage(IconImage(IconId::Application)), ToQString(kBuildLabel), this);
  about.exec();
}

// readPlayer reads the window's state when the dialog calls it, not when the dialog is built, so
// it sees the player as it is at that moment.
void PlayerWindow::ShowCameraSettings() {
  CameraSettingsDialog dialog(
      CamSetServices{.prompts = services_.prompts,
                     .drives = services_.drives,
                     .formatter = services_.formatter,
                     .readPlayer = [this] { return CamSetReading(*state_); }},
      this);
  dialog.exec();
}

}  // namespace halvo
