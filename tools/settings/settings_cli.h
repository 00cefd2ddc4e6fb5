#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <iostream>
#include <string>

#include "write_command.h"

namespace halvo {

struct EstimateOptions {
  uint64_t freeMegabytes = 0;
  std::string recordResolution = "640x480";
  std::string frameInterval = "0:01";
};

struct FormatPlanOptions {
  uint64_t sizeMegabytes = 0;
  bool quick = false;
  std::string device = "DEVICE";
};

// The estimate's text ("09 / 21 / 02"), or the wrong value; "TotalSec = N" goes to
// `diagnostics`.
std::variant<std::string, InvalidOption> EstimateTextFrom(const EstimateOptions& options,
                                                          std::ostream& diagnostics);

// The halvo-settings command line: its commands and the options they fill in.
struct SettingsCommandLine {
  SettingsCommandLine();
  SettingsCommandLine(const SettingsCommandLine&) = delete;
  SettingsCommandLine& operator=(const SettingsCommandLine&) = delete;

  // Runs the parsed command; its exit status.
  int Run();

  CLI::App app{"Writes and reads the recorder's settings.ini record", "halvo-settings"};
  WriteOptions writeOptions;
  std::string dumpPath;
  EstimateOptions estimateOptions;
  FormatPlanOptions planOptions;
  CLI::App* write = nullptr;
  CLI::App* dump = nullptr;
  CLI::App* estimate = nullptr;
  CLI::App* formatPlan = nullptr;
};

}  // namespace halvo
