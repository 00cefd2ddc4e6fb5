#pragma once

#include "app/player_window.h"

namespace halvo {

// The application: starts the platform facilities, runs the player window
// until it closes, then releases them in reverse order.
class PlayerApp {
 public:
  // Runs the player window modally, opening the given clips first; answers the exit code.
  int Run(PlayerServices services, const std::vector<std::string>& clips = {});
  // Runs the camera-settings dialog alone, as the player would open it, without the player.
  int RunCameraSettings(PlayerServices services);
  // The application's names and the 8-point dialog font its windows are laid out for; also for
  // the tools that draw the windows.
  static void PrepareApplication();

 private:
  bool InitInstance(PlayerServices services, const std::vector<std::string>& clips);
  int ExitInstance();
};

}  // namespace halvo
