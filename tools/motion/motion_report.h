#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "clip/frame_index.h"

namespace halvo {

using Json = nlohmann::ordered_json;

struct SearchOptions {
  int64_t from = 0;
  int level = 5;
  bool backward = false;
  std::optional<int64_t> frames;  // D; the clip's own frame count when absent
};

struct EventsOptions {
  int level = 5;
  std::optional<int64_t> frames;
  bool spans = false;  // also each stretch of motion, as its start and end
};

// Scans clips one after another into one index and reports on each as a JSON object; a clip
// that cannot be read gets an object with `file` and `error` instead.
class MotionReporter {
 public:
  // One search exactly as the player's button makes it, from frame options.from; nothing
  // (a usage error, said in `usageError`) when that frame lies past the clip.
  std::optional<Json> Search(const std::string& clipPath, const SearchOptions& options,
                             std::string& usageError);
  // Every frame the forward button visits from frame 0 on.
  Json Events(const std::string& clipPath, const EventsOptions& options);

 private:
  struct Clip;
  // The clip scanned into the index, or the reason it cannot be.
  std::optional<Clip> Load(const std::string& clipPath, std::optional<int64_t> frames,
                           std::string& error);

  FrameIndex index_;  // of the clip loaded last
};

// The object of a clip that could not be read.
Json ErrorReport(const std::string& path, const std::string& error);

}  // namespace halvo
