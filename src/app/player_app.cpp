/*
 * Starts the player. It sets the application's names, style and font, then runs either the player
 * window or the camera-settings dialog alone, modally until it closes. Both Run and
 * RunCameraSettings answer 0.
 */
#include "app/player_app.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include "app/cam_set_reading.h"
#include "app/deferred_icon_style.h"
#include "app/kept_choices.h"
#include "language/language_choice.h"
#include "settings_window/camera_settings_dialog.h"

namespace halvo {

int PlayerApp::Run(PlayerServices services, const std::vector<std::string>& clips) {
  InitInstance(std::move(services), clips);
  return ExitInstance();
}

int PlayerApp::RunCameraSettings(PlayerServices services) {
  PrepareApplication();
  const Capabilities capabilities;
  // The starting language comes from the kept choice, the locale's language and the languages a
  // default Capabilities offers.
  const LanguageId language = StartLanguage(
      KeptLanguage(), SystemLanguageFromLocale(services.localeName), capabilities.languages);
  const bool quickFormat = ProbeOsVersion(services.readOsVersion(), true).quickFormat;
  CameraSettingsDialog dialog(CamSetServices{
      .prompts = services.prompts,
      .drives = services.drives,
      .formatter = services.formatter,
      .readPlayer = [&] { return CamSetReading(language, capabilities, quickFormat); }});
  dialog.exec();
  return 0;
}

void PlayerApp::PrepareApplication() {
  QApplication::setApplicationName(QStringLiteral("halvo-player"));
  QApplication::setOrganizationName(QStringLiteral("Halvo"));
  // The new style wraps the current style by name; QApplication takes ownership of it.
  QApplication::setStyle(new DeferredIconStyle(QApplication::style()->name()));
  // The window templates are laid out for an 8-point dialog font.
  QFont font = QApplication::font();
  font.setPointSize(8);
  QApplication::setFont(font);
}

bool PlayerApp::InitInstance(PlayerServices services, const std::vector<std::string>& clips) {
  PrepareApplication();
  {
    PlayerWindow dialog(std::move(services));
    dialog.show();
    // Clips are opened after show, so the window is on screen while they open.
    if (!clips.empty()) dialog.OpenClipFiles(clips);
    dialog.exec();
  }
  return false;
}

int PlayerApp::ExitInstance() { return 0; }

}  // namespace halvo
