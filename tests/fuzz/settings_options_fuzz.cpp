// libFuzzer target: halvo-settings' option parsing and value checks on arbitrary command
// lines (one argument per NUL-separated field). Nothing is written or read: the write and
// estimate commands stop after building what they would write or print.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/format_plan.h"
#include "recorder_config/settings_limits.h"
#include "recorder_config/settings_record.h"
#include "settings_cli.h"

namespace {

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"halvo-settings"};
  std::string current;
  for (size_t i = 0; i < size && arguments.size() < 64; ++i) {
    if (data[i] == 0) {
      arguments.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments = Arguments(data, size);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  halvo::SettingsCommandLine commandLine;
  try {
    commandLine.app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ParseError&) {
    return 0;
  }
  if (commandLine.write->parsed()) {
    const auto request = halvo::WriteRequestFrom(commandLine.writeOptions);
    if (const auto* built = std::get_if<halvo::WriteRequest>(&request)) {
      halvo::ImpossibleCombination(built->settings);
      const auto clock = [] { return std::optional<halvo::LocalTime>(); };
      // Every value the options accept encodes.
      if (!halvo::EncodeSettings(built->settings, clock)) std::abort();
    }
  }
  if (commandLine.estimate->parsed()) {
    std::ostringstream diagnostics;
    const auto text = halvo::EstimateTextFrom(commandLine.estimateOptions, diagnostics);
    if (const auto* shown = std::get_if<std::string>(&text); shown && shown->size() < 12) {
      std::abort();  // "DD / HH / MM" at least
    }
  }
  if (commandLine.formatPlan->parsed()) {
    const auto& o = commandLine.planOptions;
    if (halvo::MkfsFatArguments(halvo::PlanFormat(o.sizeMegabytes, o.quick), o.device).back() !=
        o.device) {
      std::abort();
    }
  }
  return 0;
}
