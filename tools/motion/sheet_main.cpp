// halvo-motion-sheet: the `sheet` command of halvo-motion, which runs it. It decodes just the
// event frames, through the player's media graph, into one contact sheet.
#include <QGuiApplication>

#include "common/command_line.h"
#include "motion_command_line.h"
#include "platform/media/gst_runtime.h"
#include "sheet_command.h"

int main(int argc, char** argv) {
  CLI::App app{"Makes the contact sheet of halvo-motion sheet.", "halvo-motion"};
  app.require_subcommand(1);
  halvo::SheetOptions options;
  halvo::AddSheetCommand(app, options);
  if (const auto status = halvo::ParseCommandLine(app, argc, argv)) return *status;

  // A font and the image writers, never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  halvo::InitMediaRuntime(nullptr, nullptr);
  int status = 0;
  {
    QGuiApplication application(argc, argv);
    halvo::MotionReporter reporter;
    status = halvo::MakeSheet(options, reporter);
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
