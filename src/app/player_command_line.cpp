/*
 * Turns the player's argument list into a request and a list of clip paths, and supplies the usage
 * text. ReadPlayerRequest checks every argument: help or version returns as soon as it is seen,
 * while the camera-settings flag only replaces the default Play answer. ClipsFromArguments drops
 * that flag and hands the rest to ExpandClipPaths. It then skips entries that carry an error and
 * makes each remaining path absolute.
 */
#include "app/player_command_line.h"

#include <filesystem>
#include <system_error>

#include "clip/clip_paths.h"

namespace halvo {
namespace {

constexpr std::string_view kCameraSettings = "--camera-settings";

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

}  // namespace

PlayerRequest ReadPlayerRequest(const std::vector<std::string>& arguments) {
  PlayerRequest request = PlayerRequest::Play;
  for (const std::string& argument : arguments) {
    // A help or version argument anywhere wins, even after the camera-settings flag: for
    // {"--camera-settings", "-h"} the loop returns Help on its second pass.
    if (IsHelp(argument)) return PlayerRequest::Help;
    if (argument == "--version") return PlayerRequest::Version;
    if (argument == kCameraSettings) request = PlayerRequest::CameraSettings;
  }
  return request;
}

std::vector<std::string> ClipsFromArguments(const std::vector<std::string>& arguments) {
  std::vector<std::string> given;
  for (const std::string& argument : arguments) {
    // Only the camera-settings flag is filtered out here; every other argument is passed on to
    // ExpandClipPaths.
    if (argument != kCameraSettings) given.push_back(argument);
  }
  std::vector<std::string> clips;
  // A folder that cannot be read adds what was found before the error; nothing to open is
  // no reason to refuse the rest.
  for (const ClipPath& clip : ExpandClipPaths(given)) {
    if (!clip.error.empty()) continue;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(clip.path, error);
    // When absolute() fails, the path is kept as ExpandClipPaths gave it rather than dropped.
    clips.push_back(error ? clip.path : absolute.string());
  }
  return clips;
}

std::string_view PlayerUsage() {
  return "Plays the Halvo recorder's AVI clips, finds motion in them and prepares the "
         "recorder's SD card.\n"
         "Usage: halvo-player [OPTIONS] [CLIP.avi|FOLDER]...\n"
         "\n"
         "Clips and folders given are opened in the playlist; a folder adds its .avi files,\n"
         "also those in its sub-folders, in name order. The first clip plays.\n"
         "\n"
         "Options:\n"
         "  --camera-settings           Open only the camera settings, to prepare a card\n"
         "  -h,--help                   Print this help message and exit\n"
         "  --version                   Print the version and exit\n";
}

}  // namespace halvo
