#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "recorder_config/camera_settings.h"

namespace halvo {

// The longest clip in minutes the camera-settings dialog allows in frames-per-second mode for
// a record mode and resolution; nothing for a resolution the dialog never offers in that mode.
std::optional<int> MaxClipMinutes(RecordMode mode, std::string_view recordResolution);

// The rule a settings value breaks when the dialog could never have produced it (MPEG4 with
// time per frame, a resolution the mode does not offer, a clip longer than the resolution
// allows); empty when it is a combination the dialog can produce.
std::string ImpossibleCombination(const CameraSettings& settings);

}  // namespace halvo
