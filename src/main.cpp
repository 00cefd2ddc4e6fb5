/*
 * Starts the player. It reads the command line and answers help and version requests without
 * starting GStreamer or Qt. Otherwise it initialises the media runtime, builds the Qt application
 * and the services the player uses, and runs either the camera-settings window or the clip player.
 * It shuts the media runtime down last.
 */
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/player_app.h"
#include "app/player_command_line.h"
#include "app/qt_prompts.h"
#include "platform/media/gst_decoder_check.h"
#include "platform/media/gst_media_graph.h"
#include "platform/media/gst_runtime.h"
#include "platform/storage/helper_card_formatter.h"
#include "platform/storage/system_removable_drives.h"
#include "platform/system/os_version_probe.h"
#include "platform/system/system_locale.h"

namespace {

// The arguments as bytes: a file name need not be UTF-8 text.
std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

// True only when every byte was written, which main turns into exit status 0, and otherwise 1.
bool Print(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

}  // namespace

int main(int argc, char** argv) {
  const halvo::PlayerRequest request = halvo::ReadPlayerRequest(Arguments(argc, argv));
  if (request == halvo::PlayerRequest::Help) return Print(halvo::PlayerUsage()) ? 0 : 1;
  if (request == halvo::PlayerRequest::Version)
    return Print("halvo-player " HALVO_VERSION "\n") ? 0 : 1;
  halvo::InitMediaRuntime(&argc, &argv);
  int status = 0;
  {
    // This block destroys the application, the services and the objects their pointers refer to
    // before ShutdownMediaRuntime runs.
    QApplication application(argc, argv);
    // The arguments left after GStreamer and Qt took their own.
    const std::vector<std::string> clips = halvo::ClipsFromArguments(Arguments(argc, argv));
    halvo::QtPrompts prompts;
    halvo::SystemRemovableDrives drives;
    halvo::HelperCardFormatter formatter;
    // The prompts, drives and formatter are passed by address, so they must outlive the Run call,
    // which they do inside this block.
    halvo::PlayerServices services{
        .prompts = &prompts,
        .localeName = halvo::SystemLocaleName(),
        .readOsVersion = halvo::ReadOsVersion,
        .playback =
            std::make_unique<halvo::PlaybackController>(std::make_unique<halvo::GstMediaGraph>()),
        .checkDecoders = halvo::CheckDecoders,
        .drives = &drives,
        .formatter = &formatter,
    };
    status = request == halvo::PlayerRequest::CameraSettings
                 ? halvo::PlayerApp().RunCameraSettings(std::move(services))
                 : halvo::PlayerApp().Run(std::move(services), clips);
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
