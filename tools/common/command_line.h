#pragma once

#include <CLI/CLI.hpp>
#include <optional>

namespace halvo {

// Parses the tool's command line. Returns the exit status when the program ends here: 0
// after printing the help, 2 after a usage error (CLI11's own codes would be 105..113).
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  return std::nullopt;
}

}  // namespace halvo
