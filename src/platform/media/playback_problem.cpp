#include "platform/media/playback_problem.h"

#include <algorithm>
#include <string_view>

#include "platform/media/decoder_requirements.h"

namespace halvo {
namespace {

// Each item once, in the order first seen.
std::string Joined(const std::vector<std::string_view>& items, std::string_view separator) {
  std::vector<std::string_view> seen;
  std::string list;
  for (std::string_view item : items) {
    if (item.empty() || std::find(seen.begin(), seen.end(), item) != seen.end()) continue;
    seen.push_back(item);
    if (!list.empty()) list += separator;
    list += item;
  }
  return list;
}

}  // namespace

ClipProblem PlaybackProblem(const std::vector<MediaEvent>& events) {
  std::vector<std::string_view> descriptions;
  std::vector<std::string_view> packages;
  for (const MediaEvent& event : events) {
    if (event.kind != MediaEvent::Kind::kMissingDecoder) continue;
    descriptions.push_back(event.text);
    packages.push_back(PackageForDecoder(event.mediaType));
  }
  if (!descriptions.empty()) {
    return {ClipProblemKind::MissingDecoder, Joined(descriptions, ", "), Joined(packages, " ")};
  }
  for (const MediaEvent& event : events) {
    if (event.kind == MediaEvent::Kind::kError) {
      return {ClipProblemKind::NotPlayable, event.text, {}};
    }
  }
  return {ClipProblemKind::NotPlayable, {}, {}};
}

}  // namespace halvo
