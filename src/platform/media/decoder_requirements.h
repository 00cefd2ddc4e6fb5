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

// Whether a GStreamer element is installed ("h264parse").
using ElementCheck = std::function<bool(std::string_view element)>;

// The Debian packages that bring what decoding a media type ("video/x-h264") needs: the parser
// the decoder wants in front of it, where it needs one, and the decoder. With isInstalled, only
// the packages of the elements missing (the decoder's when none is); without, every one of them,
// space-separated. Empty when unknown.
std::string PackagesForDecoder(std::string_view mediaType, const ElementCheck& isInstalled = {});

// The media type a missing-plugin installer detail asks a decoder for
// ("gstreamer|1.0|app|H.264 decoder|decoder-video/x-h264, level=..." gives "video/x-h264");
// empty when it asks for no decoder.
std::string DecoderMediaType(std::string_view installerDetail);

// The message naming the packages to install when any required element is missing (each package
// once, in table order); nothing when all are there.
std::optional<std::u16string> MissingDecoderMessage(const ElementCheck& isInstalled);

}  // namespace halvo
