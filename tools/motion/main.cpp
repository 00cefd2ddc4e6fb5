// halvo-motion: where something happens in recorder clips, found from the sizes in their
// index without decoding a frame; one JSON object per line. `sheet` decodes just the frames
// found, into one contact sheet.
#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <cstdio>

#include "clip/snapshot_paths.h"
#include "clip_paths.h"
#include "common/command_line.h"
#include "motion_report.h"
#include "platform/media/gst_runtime.h"
#include "sheet_command.h"

namespace {

// Prints one object as a line; true when it reports an error.
bool Print(const halvo::Json& report) {
  const std::string line = report.dump(-1, ' ', false, halvo::Json::error_handler_t::replace);
  std::printf("%s\n", line.c_str());
  return report.contains("error");
}

CLI::Option* AddLevel(CLI::App& command, int& level) {
  return command.add_option("--level", level, "Search level, 1 (smallest changes) to 10")
      ->check(CLI::Range(halvo::kLowestLevel, halvo::kHighestLevel));
}

// The sheet needs a picture decoder and a font, never a display.
int RunSheet(int argc, char** argv, const std::vector<halvo::ClipPath>& clips,
             const halvo::SheetOptions& options, halvo::MotionReporter& reporter) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  halvo::InitMediaRuntime(nullptr, nullptr);
  int status = 0;
  {
    QGuiApplication application(argc, argv);
    status = halvo::MakeSheet(clips, options, reporter);
  }
  halvo::ShutdownMediaRuntime();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Finds motion in recorder clips the way the player's Motion Search buttons do: by "
      "comparing the frame sizes in each clip's index against the threshold of a search level. "
      "`search` and `events` print one JSON object per clip; a clip that cannot be read gets "
      "`file` and `error` and makes the exit status 2. A usage error also exits with 2.",
      "halvo-motion"};
  app.require_subcommand(1);

  std::string searchClip;
  halvo::SearchOptions search;
  CLI::App* searchCommand =
      app.add_subcommand("search", "One search from a frame, as one click on a search button");
  searchCommand->add_option("CLIP", searchClip, "Clip file")->required();
  searchCommand->add_option("--from", search.from, "Current frame P, within the clip")
      ->required()
      ->check(CLI::NonNegativeNumber);
  AddLevel(*searchCommand, search.level)->required();
  searchCommand->add_flag("--backward", search.backward, "Search toward earlier frames");
  searchCommand->add_option("--frames", search.frames, "Clip length D (default: from its header)")
      ->check(CLI::PositiveNumber);

  std::vector<std::string> paths;
  halvo::EventsOptions events;
  CLI::App* eventsCommand = app.add_subcommand(
      "events", "Every frame the forward search button visits from frame 0, for each clip");
  eventsCommand->add_option("PATH", paths, "Clip files or folders (their .avi files, recursively)")
      ->required();
  AddLevel(*eventsCommand, events.level)->default_val(5);
  eventsCommand->add_option("--frames", events.frames, "Clip length D (default: from its header)")
      ->check(CLI::PositiveNumber);

  halvo::SheetOptions sheet;
  CLI::App* sheetCommand = app.add_subcommand(
      "sheet",
      "One image with a thumbnail of every motion event of the clips, in clip order, each "
      "labelled with the clip's name, the position in the clip and, where the clip carries it, "
      "the time of day; prints one JSON object per thumbnail (file, frame, seconds, "
      "recordedAt, and x, y, width, height of the picture on the sheet). A clip that cannot be "
      "read is named on standard error and makes the exit status 2; with no event at all "
      "nothing is written and the exit status is 1");
  sheetCommand->add_option("PATH", paths, "Clip files or folders (their .avi files, recursively)")
      ->required();
  sheetCommand->add_option("--out", sheet.out, "The sheet: a .jpg, .jpeg or .png file")
      ->required()
      ->check(
          [](const std::string& out) -> std::string {
            const std::string format = halvo::ImageFormatOfPath(out);
            return format == "jpg" || format == "jpeg" || format == "png"
                       ? ""
                       : "the sheet's name must end in .jpg, .jpeg or .png";
          },
          "IMAGE");
  AddLevel(*sheetCommand, sheet.level)->default_val(5);
  sheetCommand->add_option("--columns", sheet.look.columns, "Thumbnails per row")
      ->default_val(4)
      ->check(CLI::Range(1, 64));
  sheetCommand->add_option("--thumb-width", sheet.look.thumbWidth, "Thumbnail width in pixels")
      ->default_val(240)
      ->check(CLI::Range(16, 4096));
  if (const auto status = halvo::ParseCommandLine(app, argc, argv)) return *status;

  halvo::MotionReporter reporter;
  if (*sheetCommand) {
    return RunSheet(argc, argv, halvo::ExpandClipPaths(paths), sheet, reporter);
  }
  bool failed = false;
  if (*searchCommand) {
    std::string usageError;
    const std::optional<halvo::Json> found = reporter.Search(searchClip, search, usageError);
    if (!found) {
      std::fprintf(stderr, "halvo-motion: %s\n", usageError.c_str());
      return 2;
    }
    failed = Print(*found);
  } else {
    for (const halvo::ClipPath& clip : halvo::ExpandClipPaths(paths)) {
      failed |= Print(clip.error.empty() ? reporter.Events(clip.path, events)
                                         : halvo::ErrorReport(clip.path, clip.error));
    }
  }
  return failed ? 2 : 0;
}
