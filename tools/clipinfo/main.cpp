// halvo-clipinfo: what the player's clip scanner reads from each clip, one JSON
// object per line.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "clip/clip_scanner.h"
#include "common/command_line.h"
#include "common/regular_file.h"
#include "language/text.h"

namespace {

using Json = nlohmann::ordered_json;

Json Describe(const std::string& path, const halvo::ClipInfo& info,
              const halvo::ScanResult& result) {
  Json out;
  out["file"] = path;
  out["keyframeIndex"] = info.keyframeIndex;
  out["frameRateText"] = halvo::ToUtf8(info.frameRateText);
  out["recordDateText"] = halvo::ToUtf8(info.recordDateText);
  out["entries"] = result.frameIndex.size();
  out["messages"] = Json::array();
  for (const halvo::ScanMessage& message : result.messages) {
    out["messages"].push_back(halvo::ToUtf8(message.text));
  }
  return out;
}

// Adds "sizes" as the last member of the object in `line`, written as the JSON library would
// write it but straight into the line's buffer: on a long clip, building the array as JSON
// values took most of the run.
void AppendSizes(std::string& line, const halvo::FrameIndex& index) {
  const int entries = index.size();
  constexpr size_t kMostPerSize = 12;  // a comma and "-2147483648"
  line.pop_back();                     // the object's closing brace
  line += R"(,"sizes":[)";
  const size_t start = line.size();
  line.resize(start + static_cast<size_t>(entries) * kMostPerSize + 2);
  char* at = line.data() + start;
  char* const end = line.data() + line.size();
  for (int slot = 0; slot < entries; ++slot) {
    if (slot != 0) *at++ = ',';
    at = std::to_chars(at, end, index.Get(slot)).ptr;
  }
  *at++ = ']';
  *at++ = '}';
  line.resize(static_cast<size_t>(at - line.data()));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  bool sizes = false;
  CLI::App app{
      "Runs the player's clip scanner on each FILE and prints one JSON object per line: file, "
      "keyframeIndex, frameRateText, recordDateText, entries, messages (and sizes with "
      "--sizes). A file that cannot be opened (or is not a regular file) is reported on "
      "standard error with the reason and makes the exit status 2, as does a usage error.",
      "halvo-clipinfo"};
  app.add_option("FILE", files, "Clip files")->required();
  app.add_flag("--sizes", sizes, "Also print the taken index sizes in order");
  if (const auto status = halvo::ParseCommandLine(app, argc, argv)) return *status;

  int status = 0;
  for (const std::string& path : files) {
    halvo::ClipInfo info;
    halvo::ProbeIndexKind(path, info);
    const halvo::ScanResult result = halvo::ScanClip(path, info.keyframeIndex);
    if (!result.opened) {
      std::fprintf(stderr, "%s%s: %s\n", halvo::ToUtf8(halvo::kClipOpenFailedText).c_str(),
                   path.c_str(), halvo::OpenErrorText(result.openError).c_str());
      status = 2;
      continue;
    }
    halvo::ApplyScanResult(result, info);
    std::string line =
        Describe(path, info, result).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (sizes) AppendSizes(line, result.frameIndex);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return status;
}
