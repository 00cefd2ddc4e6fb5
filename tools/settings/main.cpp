// halvo-settings: the recorder's settings.ini record from the command line, for scripting a
// fleet of recorders and for reading a card back.
#include "common/command_line.h"
#include "settings_cli.h"

int main(int argc, char** argv) {
  halvo::SettingsCommandLine commandLine;
  if (const auto status = halvo::ParseCommandLine(commandLine.app, argc, argv)) return *status;
  return commandLine.Run();
}
