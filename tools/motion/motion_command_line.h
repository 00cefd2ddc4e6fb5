#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace halvo {

// Search levels a user can type that pick different thresholds.
inline constexpr int kLowestLevel = 1;
inline constexpr int kHighestLevel = 10;

struct SheetLook {
  int columns = 4;
  int thumbWidth = 240;
};

struct SheetOptions {
  std::vector<std::string> paths;
  std::string out;
  int level = 5;
  SheetLook look;
};

// --level, a number from 1 to 10.
CLI::Option* AddLevelOption(CLI::App& command, int& level);

// The `sheet` subcommand of halvo-motion. The sheet is made by a program of its own,
// halvo-motion-sheet beside halvo-motion, so that the index commands start without loading
// any picture or media library; both read the same command line.
CLI::App* AddSheetCommand(CLI::App& app, SheetOptions& options);

}  // namespace halvo
