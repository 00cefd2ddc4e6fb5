#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "clip/riff_layout.h"

namespace halvo {

// Why the file's first bytes are no RIFF AVI file ("not a RIFF file", ...); nothing when they
// start one.
std::optional<std::string> NotRiffAviReason(std::span<const uint8_t> head);

// What the headers of a RIFF AVI file say of its streams; nothing for a layout the RIFF walk
// does not find (no video stream header or no movie list).
std::optional<RiffLayout> ReadClipLayout(const std::string& clipPath);

// A four-character code as text, "MJPG"; bytes outside printable ASCII become "?".
std::string FourCcText(uint32_t code);

// "PCM", "MP3", ... for an audio format tag; "0x0055"-style for one without a name here.
std::string AudioFormatName(uint16_t formatTag);

// Whether a width and height (negative for top-row-first pictures) can be a picture's.
bool PlausiblePictureSize(int32_t width, int32_t height);

}  // namespace halvo
