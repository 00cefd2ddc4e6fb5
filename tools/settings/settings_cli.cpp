/*
 * Registers the write, dump, estimate and format-plan subcommands on one CLI::App whose options
 * write straight into the members of SettingsCommandLine, then Run hands those filled members to
 * the runner of the one subcommand that was parsed. The estimate path parses and range-checks the
 * frame interval before estimating, so a bad interval is reported as an invalid value and nothing
 * is computed. The format-plan path only prints the planned file system, its cluster size and the
 * mkfs.fat call.
 */
#include "settings_cli.h"

#include "dump_command.h"
#include "field_values.h"
#include "language/text.h"
#include "platform/storage/format_plan.h"
#include "recorder_config/recording_estimate.h"

namespace halvo {
namespace {

// Accepts 1 to 15 decimal digits and nothing else (no sign, space or empty text); 15 digits stay
// below 10^15, well inside uint64_t. An empty return means valid, as CLI11 expects, and "MIB" is
// the validator's description.
CLI::Validator WholeMegabytes() {
  return CLI::Validator(
      [](std::string& text) {
        const bool digits = !text.empty() && text.size() <= 15 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::string() : "expected a whole number of MiB, got " + text;
      },
      "MIB");
}

// Exit status 2 with the invalid-value message when the interval is wrong, otherwise 0 after
// printing the estimate's text.
int RunEstimate(const EstimateOptions& o) {
  const auto text = EstimateTextFrom(o, std::cerr);
  if (const auto* invalid = std::get_if<InvalidOption>(&text)) {
    return InvalidValue(invalid->option, invalid->value, invalid->why);
  }
  std::cout << std::get<std::string>(text) << "\n";
  return 0;
}

// A clusterBytes of 0 leaves the cluster size to mkfs.fat, and that is what gets printed.
int RunFormatPlan(const FormatPlanOptions& o) {
  const FormatPlan plan = PlanFormat(o.sizeMegabytes, o.quick);
  std::cout << "file system: " << (plan.fat32 ? "FAT32" : "mkfs.fat default") << "\n"
            << "cluster size: "
            << (plan.clusterBytes != 0 ? std::to_string(plan.clusterBytes) + " bytes"
                                       : std::string("mkfs.fat default"))
            << "\n"
            << "format: " << (plan.quick ? "quick" : "full") << "\n";
  const auto arguments = MkfsFatArguments(plan, o.device);
  // Joined with single spaces and not quoted, so the line shows the argument list rather than a
  // ready shell command.
  for (size_t i = 0; i < arguments.size(); ++i) std::cout << (i ? " " : "") << arguments[i];
  std::cout << "\n";
  return 0;
}

}  // namespace

// The interval must be exactly two colon-separated numbers, e.g. "0:30" gives {0, 30}; "30" fails
// the parse and "11:00" fails the range check.
std::variant<std::string, InvalidOption> EstimateTextFrom(const EstimateOptions& o,
                                                          std::ostream& diagnostics) {
  const auto interval = ParseColonNumbers(o.frameInterval, 2);
  if (!interval) return InvalidOption{"--frame-interval", o.frameInterval, "expected M:S"};
  if (const std::string why = CheckFrameInterval((*interval)[0], (*interval)[1]); !why.empty()) {
    return InvalidOption{"--frame-interval", o.frameInterval, why};
  }
  const RecordingEstimate estimate =
      EstimateRecordingTime(o.recordResolution, (*interval)[0], (*interval)[1],
                            EstimateFreeKilobytes(false, o.freeMegabytes), diagnostics);
  return ToUtf8(EstimateText(estimate));
}

// The options hold references to this object's members, which is why copying is deleted;
// require_subcommand(1) makes the parse fail unless exactly one subcommand is given.
SettingsCommandLine::SettingsCommandLine() {
  app.require_subcommand(1);
  write = AddWriteCommand(app, writeOptions);

  dump = app.add_subcommand("dump", "Print a settings record's fields as JSON");
  dump->add_option("file", dumpPath, "Settings record to read")->required();

  estimate = app.add_subcommand("estimate", "Recording time on a card's free space");
  estimate->add_option("--free-mib", estimateOptions.freeMegabytes, "Free space in MiB")
      ->required()
      ->check(WholeMegabytes());
  estimate->add_option("--record-resolution", estimateOptions.recordResolution)
      ->check(CLI::IsMember({"1360x1020", "1280x960", "640x480", "320x240"}));
  // No CLI11 check here: EstimateTextFrom checks the interval so its errors read like the write
  // command's.
  estimate->add_option("--frame-interval", estimateOptions.frameInterval, "Time per frame M:S");

  formatPlan =
      app.add_subcommand("format-plan", "How a card of a size is formatted, and the mkfs.fat call");
  formatPlan->add_option("--size-mib", planOptions.sizeMegabytes, "Card size in MiB")
      ->required()
      ->check(WholeMegabytes());
  formatPlan->add_flag("--quick", planOptions.quick, "Quick format (no bad-block scan)");
  formatPlan->add_option("--device", planOptions.device, "Device named in the mkfs.fat call");
}

int SettingsCommandLine::Run() {
  if (write->parsed()) return RunWrite(writeOptions);
  if (dump->parsed()) return RunDump(dumpPath);
  if (estimate->parsed()) return RunEstimate(estimateOptions);
  if (formatPlan->parsed()) return RunFormatPlan(planOptions);
  // Reached only when no subcommand was parsed.
  return 2;
}

}  // namespace halvo
