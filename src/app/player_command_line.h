#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvo {

// What the player's command line asks for. Help and version are answered before anything
// else is set up, so they work without a display and return at once.
enum class PlayerRequest { Play, CameraSettings, Help, Version };

PlayerRequest ReadPlayerRequest(const std::vector<std::string>& arguments);

// The clips to open: files as given, folders replaced by their ".avi" files (recursively, in
// name order), each made absolute. Options are left out.
std::vector<std::string> ClipsFromArguments(const std::vector<std::string>& arguments);

std::string_view PlayerUsage();

}  // namespace halvo
