#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace halvo {

// The GStreamer elements the recorder's clips need and the Debian packages that bring them.
struct DecoderRequirement {
  std::string_view element;
  std::string_view package;
};

inline constexpr DecoderRequirement kDecoderRequirements[] = {
    {"avidemux", "gstreamer1.0-plugins-good"},
    {"jpegdec", "gstreamer1.0-plugins-good"},
    {"avdec_mpeg4", "gstreamer1.0-libav"},
};

// The Debian package that brings a decoder for a media type ("video/x-h264"); empty when
// unknown.
std::string_view PackageForDecoder(std::string_view mediaType);

// The media type a missing-plugin installer detail asks a decoder for
// ("gstreamer|1.0|app|H.264 decoder|decoder-video/x-h264, level=..." gives "video/x-h264");
// empty when it asks for no decoder.
std::string DecoderMediaType(std::string_view installerDetail);

// The message naming the packages to install when any required element is missing (each package
// once, in table order); nothing when all are there.
std::optional<std::u16string> MissingDecoderMessage(
    const std::function<bool(std::string_view element)>& isInstalled);

}  // namespace halvo
