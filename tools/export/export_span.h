#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "clip/clip_export.h"

namespace halvo {

// "A:B" of --frames: frames A up to B (exclusive), B after A; nothing otherwise.
std::optional<FrameSpan> ParseFrameSpan(const std::string& text);

// "HH:MM:SS" of --from and --to as the time since midnight; nothing otherwise.
std::optional<std::chrono::seconds> ParseTimeOfDay(const std::string& text);

}  // namespace halvo
