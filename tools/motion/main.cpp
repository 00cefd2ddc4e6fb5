// halvo-motion: where something happens in recorder clips, found from the sizes in their
// index without decoding a frame; one JSON object per line.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "clip/clip_paths.h"
#include "motion_report.h"

namespace {

// Prints one object as a line; true when it reports an error.
bool Print(const halvo::Json& report) {
  const std::string line = report.dump(-1, ' ', false, halvo::Json::error_handler_t::replace);
  std::printf("%s\n", line.c_str());
  return report.contains("error");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Finds motion in recorder clips the way the player's Motion Search buttons do: by "
      "comparing the frame sizes in each clip's index against the threshold of a search level. "
      "Prints one JSON object per clip; a clip that cannot be read gets `file` and `error` and "
      "makes the exit status 2.",
      "halvo-motion"};
  app.require_subcommand(1);

  std::string searchClip;
  halvo::SearchOptions search;
  CLI::App* searchCommand =
      app.add_subcommand("search", "One search from a frame, as one click on a search button");
  searchCommand->add_option("CLIP", searchClip, "Clip file")->required();
  searchCommand->add_option("--from", search.from, "Current frame P")->required();
  searchCommand->add_option("--level", search.level, "Search level text, as typed")->required();
  searchCommand->add_flag("--backward", search.backward, "Search toward earlier frames");
  searchCommand->add_option("--frames", search.frames, "Clip length D (default: from its header)")
      ->check(CLI::PositiveNumber);

  std::vector<std::string> paths;
  halvo::EventsOptions events;
  CLI::App* eventsCommand = app.add_subcommand(
      "events", "Every frame the forward search button visits from frame 0, for each clip");
  eventsCommand->add_option("PATH", paths, "Clip files or folders (their .avi files, recursively)")
      ->required();
  eventsCommand->add_option("--level", events.level, "Search level text")->default_val("5");
  eventsCommand->add_option("--frames", events.frames, "Clip length D (default: from its header)")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  halvo::MotionReporter reporter;
  bool failed = false;
  if (*searchCommand) {
    failed = Print(reporter.Search(searchClip, search));
  } else {
    for (const halvo::ClipPath& clip : halvo::ExpandClipPaths(paths)) {
      failed |= Print(clip.error.empty() ? reporter.Events(clip.path, events)
                                         : halvo::ErrorReport(clip.path, clip.error));
    }
  }
  return failed ? 2 : 0;
}
