/*
 * Maps GStreamer media types and missing elements to the Debian packages that supply them, and
 * words the install advice. DecoderMediaType pulls the media type out of an installer detail
 * string, and PackagesForDecoder names the packages for that type. MissingDecoderMessage instead
 * runs the given element check over every entry of kDecoderRequirements.
 */
#include "platform/media/decoder_requirements.h"

#include <vector>

#include "language/text.h"

namespace halvo {
namespace {

struct DecoderPackage {
  std::string_view mediaType;
  std::string_view package;
};

// Debian 12's decoders for what AVI files commonly carry.
constexpr DecoderPackage kDecoderPackages[] = {
    {"image/jpeg", "gstreamer1.0-plugins-good"},    {"video/x-h264", "gstreamer1.0-libav"},
    {"video/x-h265", "gstreamer1.0-libav"},         {"video/x-h263", "gstreamer1.0-libav"},
    {"video/mpeg", "gstreamer1.0-libav"},           {"video/x-divx", "gstreamer1.0-libav"},
    {"video/x-xvid", "gstreamer1.0-libav"},         {"video/x-msmpeg", "gstreamer1.0-libav"},
    {"video/x-wmv", "gstreamer1.0-libav"},          {"video/x-vp8", "gstreamer1.0-plugins-good"},
    {"video/x-vp9", "gstreamer1.0-plugins-good"},   {"video/x-dv", "gstreamer1.0-plugins-good"},
    {"audio/mpeg", "gstreamer1.0-plugins-good"},    {"audio/x-alaw", "gstreamer1.0-plugins-good"},
    {"audio/x-mulaw", "gstreamer1.0-plugins-good"}, {"audio/x-ac3", "gstreamer1.0-libav"},
    {"audio/x-wma", "gstreamer1.0-libav"},          {"audio/x-adpcm", "gstreamer1.0-libav"},
};

// Parsers that must stand between the AVI demuxer and the decoder: H.264 and H.265 leave the
// demuxer as a bare byte stream that the decoders only take once parsed.
struct ParserElement {
  std::string_view mediaType;
  std::string_view element;
  std::string_view package;
};

constexpr ParserElement kParsers[] = {
    {"video/x-h264", "h264parse", "gstreamer1.0-plugins-bad"},
    {"video/x-h265", "h265parse", "gstreamer1.0-plugins-bad"},
};

std::string_view DecoderPackageOf(std::string_view mediaType) {
  for (const DecoderPackage& entry : kDecoderPackages) {
    if (entry.mediaType == mediaType) return entry.package;
  }
  return {};
}

}  // namespace

// With a check, an H.264 type whose h264parse is missing gives only "gstreamer1.0-plugins-bad",
// and one with h264parse installed gives "gstreamer1.0-libav". With an empty check both are named:
// "gstreamer1.0-plugins-bad gstreamer1.0-libav". A type in neither table gives an empty string.
std::string PackagesForDecoder(std::string_view mediaType, const ElementCheck& isInstalled) {
  std::string packages;
  for (const ParserElement& parser : kParsers) {
    if (parser.mediaType != mediaType || (isInstalled && isInstalled(parser.element))) continue;
    if (isInstalled) return std::string(parser.package);
    packages = std::string(parser.package) + " ";
  }
  return packages + std::string(DecoderPackageOf(mediaType));
}

// Takes the text after the last '|' (or all of it), requires the "decoder-" prefix and stops at
// the first comma or space. For example, "a|decoder-video/x-h264, stream-format=byte-stream" gives
// "video/x-h264"; anything without the prefix gives an empty string.
std::string DecoderMediaType(std::string_view installerDetail) {
  constexpr std::string_view kDecoder = "decoder-";
  const size_t bar = installerDetail.rfind('|');
  std::string_view request =
      bar == std::string_view::npos ? installerDetail : installerDetail.substr(bar + 1);
  if (!request.starts_with(kDecoder)) return {};
  request.remove_prefix(kDecoder.size());
  return std::string(request.substr(0, request.find_first_of(", ")));
}

// isInstalled is called for each requirement without an empty check. Missing element names are
// joined with ", ", and their packages are kept once each, in first-seen order, and joined with
// spaces. nullopt means nothing is missing; the message itself is English only.
std::optional<std::u16string> MissingDecoderMessage(const ElementCheck& isInstalled) {
  std::vector<std::string_view> packages;
  std::string elements;
  for (const DecoderRequirement& requirement : kDecoderRequirements) {
    if (isInstalled(requirement.element)) continue;
    elements += elements.empty() ? "" : ", ";
    elements += requirement.element;
    bool listed = false;
    for (std::string_view package : packages) listed = listed || package == requirement.package;
    if (!listed) packages.push_back(requirement.package);
  }
  if (packages.empty()) return std::nullopt;

  std::string names;
  for (std::string_view package : packages) {
    names += names.empty() ? "" : " ";
    names += package;
  }
  return FromUtf8("Some recordings cannot be played: the GStreamer element(s) " + elements +
                  " are missing.\nInstall the Debian package(s): " + names);
}

}  // namespace halvo
