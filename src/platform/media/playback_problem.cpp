/*
 * Turns a clip's collected pipeline messages into one clip problem. Missing decoders take
 * precedence over errors and are reported with their descriptions and package names, each joined
 * without repeats. Failing that, the first error's text is used, and failing both, an empty
 * not-playable problem.
 */
#include "platform/media/playback_problem.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "platform/media/decoder_requirements.h"

namespace halvo {
namespace {

// Each item once, in the order first seen.
std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
  // The views point into items, which outlive the loop. Example: {"a", "", "a", "b"} joined with
  // ", " gives "a, b".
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

ClipProblem PlaybackProblem(const std::vector<MediaEvent>& events,
                            const ElementCheck& isInstalled) {
  std::vector<std::string> descriptions;
  std::vector<std::string> packages;
  for (const MediaEvent& event : events) {
    if (event.kind != MediaEvent::Kind::kMissingDecoder) continue;
    descriptions.push_back(event.text);
    // One package name per item, so that each is named once.
    std::istringstream names(PackagesForDecoder(event.mediaType, isInstalled));
    for (std::string name; names >> name;) packages.push_back(name);
  }
  if (!descriptions.empty()) {
    return {ClipProblemKind::MissingDecoder, Joined(descriptions, ", "), Joined(packages, " ")};
  }
  // Only reached when no decoder was missing; the first kError's text is reported and any later
  // errors are ignored.
  for (const MediaEvent& event : events) {
    if (event.kind == MediaEvent::Kind::kError) {
      return {ClipProblemKind::NotPlayable, event.text, {}};
    }
  }
  // Neither a missing decoder nor an error was seen: not playable, with no description.
  return {ClipProblemKind::NotPlayable, {}, {}};
}

}  // namespace halvo
