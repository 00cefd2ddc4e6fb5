// halvo-camset-shot OUT.png [LANGUAGE-ID]: the camera-settings dialog as it opens, with one
// card, drawn without a display (run with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "app/ctamio_app.h"
#include "recorder_config/ccam_set.h"

namespace {

// Reports one fixed mount point with 1000 MB free, so the dialog opens as with one card, whatever
// drives the machine has.
class OneCard final : public halvo::RemovableDrives {
 public:
  std::vector<std::string> MountPoints() override { return {"/media/user/HALVO"}; }
  std::string FallbackFolder() override { return "/tmp"; }
  std::optional<uint64_t> FreeSpaceMegabytes(const std::string&) override { return 1000; }
};

// Refuses every request, so drawing the dialog can never format anything.
class NoCardFormatter final : public halvo::CardFormatter {
 public:
  halvo::FormatOutcome FormatCard(const std::string&, bool, halvo::Prompts&) override {
    return halvo::FormatOutcome::Refused;
  }
};

// Shows nothing, answers no, and picks no file, so the run needs no one at the keyboard.
class SilentPrompts final : public halvo::Prompts {
 public:
  void ShowMessage(std::u16string_view, std::u16string_view, halvo::PromptIcon) override {}
  bool AskYesNo(std::u16string_view, std::u16string_view, halvo::PromptIcon) override {
    return false;
  }
  std::vector<std::string> ChooseOpenFiles(const halvo::FileDialogRequest&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const halvo::FileDialogRequest&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // QApplication comes first so Qt can take its own options out of argv before the count is
  // checked.
  if (argc < 2) {
    std::fprintf(stderr, "usage: halvo-camset-shot OUT.png [LANGUAGE-ID 0..4]\n");
    return 2;
  }
  // The program's own fonts, so the picture shows what users see.
  halvo::CTamioApp::PrepareApplication();
  halvo::CamSetPlayerReading reading;
  // The second argument picks the language; without it, id 0 is used.
  reading.languageId = static_cast<halvo::LanguageId>(argc > 2 ? std::atoi(argv[2]) : 0);
  OneCard drives;
  NoCardFormatter formatter;
  SilentPrompts prompts;
  halvo::CCamSet dialog(halvo::CamSetServices{
      .prompts = &prompts, .drives = &drives, .formatter = &formatter, .readPlayer = [&] {
        return reading;
      }});
  dialog.show();
  // grab draws the shown dialog into a pixmap. The exit code is 0 when the PNG is saved, 1 when
  // saving fails, and 2 when the output path is missing.
  return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
