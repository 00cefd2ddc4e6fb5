/*
 * Defines the command-line options shared by halvo-motion and halvo-motion-sheet, so both programs
 * accept and validate the same `sheet` line. AddLevelOption attaches a range-checked --level to
 * any subcommand and returns the option, so each caller can make it required or give it a default.
 * AddSheetCommand builds the whole `sheet` subcommand around a SheetOptions owned by the caller,
 * which parsing fills in.
 */
#include "motion_command_line.h"

#include "clip/snapshot_paths.h"

namespace halvo {

CLI::Option* AddLevelOption(CLI::App& command, int& level) {
  return command.add_option("--level", level, "Search level, 1 (smallest changes) to 10")
      ->check(CLI::Range(kLowestLevel, kHighestLevel));
}

CLI::App* AddSheetCommand(CLI::App& app, SheetOptions& options) {
  CLI::App* sheet = app.add_subcommand(
      "sheet", "One image with a labelled thumbnail of every motion event of the clips");
  sheet->footer(
      "The thumbnails come in clip order, each labelled with the clip's name, the frame number, "
      "the position in the clip to a tenth of a second and, where the clip carries them, the "
      "date and time of day. A clip read without any motion event is named on standard error. "
      "Prints one JSON object per "
      "thumbnail: file, frame, seconds, recordedAt, and x, y, width, height of the picture on "
      "the sheet. A clip that cannot be read is named on standard error and makes the exit "
      "status 2; with no event at all nothing is written and the exit status is 1. Needs no "
      "display.");
  sheet->add_option("PATH", options.paths, "Clip files or folders (their .avi files, recursively)")
      ->required();
  sheet->add_option("--out", options.out, "The sheet: a .jpg, .jpeg or .png file")
      ->required()
      ->check(
          [](const std::string& out) -> std::string {
            // A CLI11 validator accepts on an empty string and treats any other text as the error
            // message. Only the extension decides the format.
            const std::string format = ImageFormatOfPath(out);
            return format == "jpg" || format == "jpeg" || format == "png"
                       ? ""
                       : "the sheet's name must end in .jpg, .jpeg or .png";
          },
          "IMAGE");
  AddLevelOption(*sheet, options.level)->default_val(5);
  // This range and the thumb-width range below bound the image size that DrawContactSheet
  // allocates.
  sheet->add_option("--columns", options.look.columns, "Thumbnails per row")
      ->default_val(4)
      ->check(CLI::Range(1, 64));
  sheet->add_option("--thumb-width", options.look.thumbWidth, "Thumbnail width in pixels")
      ->default_val(240)
      ->check(CLI::Range(16, 4096));
  return sheet;
}

}  // namespace halvo
