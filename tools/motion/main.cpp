// halvo-motion: where something happens in recorder clips, found from the sizes in their
// index without decoding a frame; one JSON object per line. `sheet` runs halvo-motion-sheet,
// which decodes just the frames found, into one contact sheet.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "clip/clip_paths.h"
#include "common/command_line.h"
#include "motion_command_line.h"
#include "motion_report.h"

namespace {

// Prints one object as a line; true when it reports an error.
bool Print(const halvo::Json& report) {
  // Dumps with no indentation, giving one line per object. The replace handler substitutes invalid
  // UTF-8, such as bytes in a file name, instead of throwing.
  const std::string line = report.dump(-1, ' ', false, halvo::Json::error_handler_t::replace);
  std::printf("%s\n", line.c_str());
  // The caller ORs this result into the exit status, so a single bad clip makes it 2 without
  // stopping the others.
  return report.contains("error");
}

// Hands the whole command line to halvo-motion-sheet (beside this program in a build tree,
// else where it is installed); returns only when it cannot be started.
int RunSheetProgram(char** argv) {
  std::error_code error;
  // Reads the running executable's path. If the link cannot be read, `error` is set and the path
  // is empty, so the check below is made on the bare relative name.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::string sheet = (self.parent_path() / "halvo-motion-sheet").string();
  // Falls back to the installed location when no executable sits beside this program.
  if (access(sheet.c_str(), X_OK) != 0) sheet = HALVO_MOTION_SHEET_INSTALLED;
  // execv replaces this process and passes the same argv, so the sheet program parses the very
  // same `sheet` line. It comes back only on failure, with errno set.
  execv(sheet.c_str(), argv);
  std::fprintf(stderr, "halvo-motion: %s cannot be run: %s\n", sheet.c_str(), std::strerror(errno));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Finds motion in recorder clips the way the player's Motion Search buttons do: by "
      "comparing the frame sizes in each clip's index against the threshold of a search level. "
      "`search` and `events` print one JSON object per clip; a clip that cannot be read gets "
      "`file` and `error` and makes the exit status 2. A usage error also exits with 2.",
      "halvo-motion"};
  // Exactly one of search, events or sheet must be given.
  app.require_subcommand(1);

  std::string searchClip;
  halvo::SearchOptions search;
  CLI::App* searchCommand =
      app.add_subcommand("search", "One search from a frame, as one click on a search button");
  searchCommand->add_option("CLIP", searchClip, "Clip file")->required();
  // The range check rules out negatives only. The upper bound depends on the clip's length, which
  // MotionReporter::Search checks once the clip is loaded.
  searchCommand->add_option("--from", search.from, "Current frame P, within the clip")
      ->required()
      ->check(CLI::NonNegativeNumber);
  halvo::AddLevelOption(*searchCommand, search.level)->required();
  searchCommand->add_flag("--backward", search.backward, "Search toward earlier frames");
  searchCommand->add_option("--frames", search.frames, "Clip length D (default: from its header)")
      ->check(CLI::PositiveNumber);

  std::vector<std::string> paths;
  halvo::EventsOptions events;
  CLI::App* eventsCommand = app.add_subcommand(
      "events", "Every frame the forward search button visits from frame 0, for each clip");
  eventsCommand->add_option("PATH", paths, "Clip files or folders (their .avi files, recursively)")
      ->required();
  // `events` defaults to level 5, while `search` requires the level to be given.
  halvo::AddLevelOption(*eventsCommand, events.level)->default_val(5);
  eventsCommand->add_option("--frames", events.frames, "Clip length D (default: from its header)")
      ->check(CLI::PositiveNumber);
  eventsCommand->add_flag(
      "--spans", events.spans,
      "Also list each stretch of motion as `spans`: its start and end (the frame after it), "
      "each with frame, seconds and recordedAt. A stretch starts where the picture leaves the "
      "one the clip starts with and ends where it comes back to it, or at the clip's end");

  halvo::SheetOptions sheet;
  CLI::App* sheetCommand = halvo::AddSheetCommand(app, sheet);
  // A returned status means parsing ended the run (help or a usage error) with that exit code.
  // Otherwise the program goes on.
  if (const auto status = halvo::ParseCommandLine(app, argc, argv)) return *status;

  // The sheet command is parsed here as well, so its options are validated and its help is shown
  // before the hand-off. The SheetOptions filled in here go unused.
  if (*sheetCommand) return RunSheetProgram(argv);
  halvo::MotionReporter reporter;
  bool failed = false;
  if (*searchCommand) {
    std::string usageError;
    // Search gives nothing only for a usage error such as --from past the end, which exits 2 at
    // once. An unreadable clip still comes back as a JSON error object.
    const std::optional<halvo::Json> found = reporter.Search(searchClip, search, usageError);
    if (!found) {
      std::fprintf(stderr, "halvo-motion: %s\n", usageError.c_str());
      return 2;
    }
    failed = Print(*found);
  } else {
    // A path that could not be expanded carries its error and is printed as an error object
    // without loading. Each clip is printed as soon as it is done.
    for (const halvo::ClipPath& clip : halvo::ExpandClipPaths(paths)) {
      failed |= Print(clip.error.empty() ? reporter.Events(clip.path, events)
                                         : halvo::ErrorReport(clip.path, clip.error));
    }
  }
  return failed ? 2 : 0;
}
