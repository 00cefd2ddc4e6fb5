#include <QApplication>
#include <filesystem>
#include <string_view>

#include "app/ctamio_app.h"
#include "app/qt_prompts.h"
#include "platform/media/gst_decoder_check.h"
#include "platform/media/gst_media_graph.h"
#include "platform/media/gst_runtime.h"
#include "platform/mixer/alsa_volume_mixer.h"
#include "platform/storage/helper_card_formatter.h"
#include "platform/storage/system_removable_drives.h"
#include "platform/system/os_version_probe.h"
#include "platform/system/system_locale.h"

int main(int argc, char** argv) {
  halvo::InitMediaRuntime(&argc, &argv);
  int status = 0;
  {
    QApplication application(argc, argv);
    // The arguments left after Qt took its own, as bytes: a file name need not be UTF-8 text.
    bool cameraSettingsOnly = false;
    std::vector<std::string> clips;
    for (int i = 1; i < argc; ++i) {
      if (std::string_view(argv[i]) == "--camera-settings") {
        cameraSettingsOnly = true;
        continue;
      }
      std::error_code error;
      const std::filesystem::path absolute = std::filesystem::absolute(argv[i], error);
      clips.push_back(error ? std::string(argv[i]) : absolute.string());
    }
    halvo::QtPrompts prompts;
    halvo::SystemRemovableDrives drives;
    halvo::HelperCardFormatter formatter;
    halvo::PlayerServices services{
        .prompts = &prompts,
        .localeName = halvo::SystemLocaleName(),
        .readOsVersion = halvo::ReadOsVersion,
        .makeMediaGraph =
            [](halvo::FrameSink* sink) { return std::make_unique<halvo::GstMediaGraph>(sink); },
        .checkDecoders = halvo::CheckDecoders,
        .mixer = std::make_unique<halvo::AlsaVolumeMixer>(),
        .drives = &drives,
        .formatter = &formatter,
    };
    status = cameraSettingsOnly ? halvo::CTamioApp().RunCameraSettings(std::move(services))
                                : halvo::CTamioApp().Run(std::move(services), clips);
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
