// halvo-window-shot player|camset OUT.png [LANGUAGE-ID] [--at SECONDS] [CLIP...]: the player
// window (with the clips opened and paused at SECONDS of the first) or the camera-settings
// dialog as it opens with one card, drawn without a display (QT_QPA_PLATFORM=offscreen) with
// the program's own fonts.
#include <QApplication>
#include <QDeadlineTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/player_app.h"
#include "app/player_window.h"
#include "platform/media/gst_media_graph.h"
#include "platform/media/gst_runtime.h"
#include "playback/time_labels.h"
#include "settings_window/camera_settings_dialog.h"

namespace {

class OneCard final : public halvo::RemovableDrives {
 public:
  std::vector<std::string> MountPoints() override { return {"/media/user/HALVO"}; }
  std::string FallbackFolder() override { return "/tmp"; }
  std::optional<uint64_t> FreeSpaceMegabytes(const std::string&) override { return 1000; }
};

class NoCardFormatter final : public halvo::CardFormatter {
 public:
  halvo::FormatOutcome FormatCard(const std::string&, bool, halvo::Prompts&) override {
    return halvo::FormatOutcome::Refused;
  }
};

class SilentPrompts final : public halvo::Prompts {
 public:
  void ShowMessage(std::u16string_view, std::u16string_view, halvo::PromptIcon) override {}
  bool AskYesNo(std::u16string_view, std::u16string_view, halvo::PromptIcon) override {
    return false;
  }
  std::vector<std::string> ChooseOpenFiles(const halvo::FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const halvo::FileDialogRequest&) override { return {}; }
};

constexpr const char* kUsage =
    "usage: halvo-window-shot player|camset OUT.png [LANGUAGE-ID 0..4] [--at SECONDS] [CLIP...]\n";

// The player starts in the language of its locale, as it does for a user.
std::string LocaleOf(halvo::LanguageId language) {
  constexpr const char* kLocales[] = {"en_US.UTF-8", "zh_TW.UTF-8", "zh_CN.UTF-8", "ja_JP.UTF-8",
                                      "ko_KR.UTF-8"};
  return kLocales[halvo::Index(language)];
}

bool SaveShot(QWidget& window, const char* out) {
  window.show();
  return window.grab().save(QString::fromLocal8Bit(out));
}

int DrawCameraSettings(const char* out, halvo::LanguageId language) {
  halvo::CamSetPlayerReading reading;
  reading.languageId = language;
  OneCard drives;
  NoCardFormatter formatter;
  SilentPrompts prompts;
  halvo::CameraSettingsDialog dialog(halvo::CamSetServices{
      .prompts = &prompts, .drives = &drives, .formatter = &formatter, .readPlayer = [&] {
        return reading;
      }});
  return SaveShot(dialog, out) ? 0 : 1;
}

int DrawPlayer(const char* out, halvo::LanguageId language, double seconds,
               const std::vector<std::string>& clips) {
  SilentPrompts prompts;
  halvo::PlayerWindow window(halvo::PlayerServices{
      .prompts = &prompts,
      .localeName = LocaleOf(language),
      .readOsVersion = [] { return std::optional<halvo::OsVersion>(halvo::OsVersion{}); },
      .playback =
          std::make_unique<halvo::PlaybackController>(std::make_unique<halvo::GstMediaGraph>(
              nullptr, halvo::GstMediaGraphOptions{.fakeAudio = true})),
      .checkDecoders = [] { return std::optional<std::u16string>(); },
  });
  window.show();
  if (!clips.empty()) {
    window.OpenClipFiles(clips);
    const auto waitUntil = [](auto done) {
      const QDeadlineTimer deadline(5000);
      while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      }
    };
    halvo::PlaybackController& playback = window.playback();
    waitUntil([&] { return playback.HasClip(); });
    playback.Pause();
    playback.SeekToTime(static_cast<int64_t>(seconds * 1e9));
    // The scan fills the status bar; the sought picture arrives meanwhile.
    waitUntil([&] { return !window.clipSession().info().recordDateText.empty(); });
    const QDeadlineTimer settle(300);
    while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return SaveShot(window, out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The shots show the windows as a new user sees them: no language or folder kept from the
  // user's own runs is read, and nothing of the shot's is kept.
  const QTemporaryDir freshConfig;
  qputenv("XDG_CONFIG_HOME", freshConfig.path().toLocal8Bit());
  // A shot is grabbed from the widgets: they paint the picture, also when run on an X display.
  qputenv("HALVO_VIDEO_OUTPUT", "widget");
  halvo::InitMediaRuntime(&argc, &argv);
  int status = 2;
  {
    QApplication application(argc, argv);
    halvo::PlayerApp::PrepareApplication();
    if (argc < 3) {
      std::fputs(kUsage, stderr);
    } else {
      const std::string_view window = argv[1];
      const char* out = argv[2];
      int next = 3;
      halvo::LanguageId language = halvo::LanguageId::English;
      if (next < argc && argv[next][0] != '-') {
        language = static_cast<halvo::LanguageId>(std::atoi(argv[next++]));
      }
      double seconds = 0;
      if (next + 1 < argc && std::string_view(argv[next]) == "--at") {
        seconds = std::atof(argv[next + 1]);
        next += 2;
      }
      const std::vector<std::string> clips(argv + next, argv + argc);
      if (window == "camset") {
        status = DrawCameraSettings(out, language);
      } else if (window == "player") {
        status = DrawPlayer(out, language, seconds, clips);
      } else {
        std::fputs(kUsage, stderr);
      }
    }
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
