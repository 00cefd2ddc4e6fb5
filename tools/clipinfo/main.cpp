// halvo-clipinfo: what the player's clip scanner reads from each clip, one JSON
// object per line.
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clip/clip_facts.h"
#include "clip/clip_file.h"
#include "clip/clip_scanner.h"
#include "common/regular_file.h"
#include "language/text.h"

namespace {

using Json = nlohmann::ordered_json;

// The command line is read by hand, not by the command-line library the other tools use: that
// library's set-up (its validators and the standard streams it includes, built before main)
// took about half a millisecond, longer than reading a 100 000-frame clip's index. The help
// is the library's layout, which the manual page and the shell completion read.
constexpr std::string_view kHelp =
    "Runs the player's clip scanner on each FILE and prints one JSON object per line: file, "
    "keyframeIndex, frameRateText, recordDateText, entries, messages, the clip's facts (frames, "
    "durationSeconds, width, height, codec, frameRate, audio), where its index came from "
    "(indexSource: recorder, idx1, opendml or rebuilt from the movie list), whether the file is "
    "cut short (truncated), problems found in its headers and index (and sizes with --sizes). A "
    "file that cannot be opened (or is not a regular file) or is not a RIFF AVI file is reported "
    "on standard error with the reason and makes the exit status 2, as does a usage error.\n"
    "Usage: halvo-clipinfo [OPTIONS] FILE...\n"
    "\n"
    "Positionals:\n"
    "  FILE TEXT ... REQUIRED      Clip files\n"
    "\n"
    "Options:\n"
    "  -h,--help                   Print this help message and exit\n"
    "  --sizes                     Also print the taken index sizes in order\n"
    "\n";

struct CommandLine {
  std::vector<std::string> files;
  bool sizes = false;
};

// Fills `line` from the arguments. Returns the exit status when the program ends here: 0 after
// printing the help, 2 after a usage error.
std::optional<int> ReadCommandLine(int argc, char** argv, CommandLine& line) {
  const auto usageError = [](const std::string& what) {
    std::fprintf(stderr, "%s\nRun with --help for more information.\n", what.c_str());
    return 2;
  };
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      line.files.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
      return 0;
    } else if (argument == "--sizes") {
      line.sizes = true;
    } else {
      return usageError("The following argument was not expected: " + std::string(argument));
    }
  }
  if (line.files.empty()) return usageError("FILE is required");
  return std::nullopt;
}

// Why the file is no RIFF AVI file; nothing when it starts as one (or cannot be read, which the
// scan reports).
std::optional<std::string> NotAviReason(const std::string& path) {
  std::optional<halvo::ClipFile> file = halvo::ClipFile::Open(path);
  if (!file) return std::nullopt;
  std::array<uint8_t, 12> head{};
  const std::optional<size_t> read = file->ReadAt(0, head);
  if (!read) return std::nullopt;
  return halvo::NotRiffAviReason(std::span<const uint8_t>(head.data(), *read));
}

// The frame rate as a number with three decimals at most: 29.97, 25.
double RoundedFrameRate(const halvo::VideoStream& video) {
  if (video.scale == 0) return 0;
  return std::round(1000.0 * video.rate / video.scale) / 1000.0;
}

// Index sizes that no frame of the file can have: larger than the file, or negative as the
// scanner's signed slots hold them.
Json SizeProblems(const halvo::SizeTally& sizes) {
  Json problems = Json::array();
  if (sizes.oversized > 0) {
    problems.push_back(std::to_string(sizes.oversized) +
                       " index entries give a size larger than the file (the first: entry " +
                       std::to_string(sizes.firstOversized) + ", " +
                       std::to_string(sizes.firstOversizedBytes) + " bytes)");
  }
  return problems;
}

void AddFacts(const std::string& path, const halvo::ScanResult& result, Json& out) {
  const std::optional<halvo::RiffLayout> layout = halvo::ReadClipLayout(path);
  const halvo::VideoStream* video = layout ? &layout->video : nullptr;
  const double frameRate = video ? RoundedFrameRate(*video) : 0;
  out["frames"] = result.videoFrames;
  out["durationSeconds"] = frameRate > 0
                               ? Json(std::round(1000.0 * static_cast<double>(result.videoFrames) *
                                                 video->scale / video->rate) /
                                      1000.0)
                               : Json();
  out["width"] = video ? Json(video->width) : Json();
  out["height"] = video ? Json(std::abs(int64_t{video->height})) : Json();
  const uint32_t codec = video ? (video->handler != 0 ? video->handler : video->compression) : 0;
  out["codec"] = codec != 0 ? Json(halvo::FourCcText(codec)) : Json();
  out["frameRate"] = video ? Json(frameRate) : Json();
  if (layout && layout->audio) {
    out["audio"] = {{"format", halvo::AudioFormatName(layout->audio->formatTag)},
                    {"rate", layout->audio->samplesPerSecond},
                    {"channels", layout->audio->channels}};
  } else {
    out["audio"] = nullptr;
  }
  out["indexSource"] = result.indexSource == halvo::IndexSource::None
                           ? Json()
                           : Json(std::string(halvo::IndexSourceName(result.indexSource)));
  out["truncated"] = result.truncated;

  Json problems = SizeProblems(result.sizes);
  if (video && !halvo::PlausiblePictureSize(video->width, video->height)) {
    problems.push_back("the picture size " + std::to_string(video->width) + " x " +
                       std::to_string(video->height) + " cannot be a real picture's");
  }
  out["problems"] = std::move(problems);
}

Json Describe(const std::string& path, const halvo::ClipInfo& info,
              const halvo::ScanResult& result) {
  Json out;
  out["file"] = path;
  out["keyframeIndex"] = info.keyframeIndex;
  out["frameRateText"] = halvo::ToUtf8(info.frameRateText);
  // The record name ends at its first NUL; the scanner keeps the padding behind it.
  const std::u16string& date = info.recordDateText;
  out["recordDateText"] = halvo::ToUtf8(date.substr(0, date.find(u'\0')));
  out["entries"] = result.sizes.entries;
  out["messages"] = Json::array();
  for (const halvo::ScanMessage& message : result.messages) {
    out["messages"].push_back(halvo::ToUtf8(message.text));
  }
  AddFacts(path, result, out);
  return out;
}

// Writes each size handed to it, comma-separated, as the JSON library would but through a
// buffer of its own: on a long clip, building the array as JSON values took most of the run,
// and even a string of it all costs as much as the rest of the run.
class SizeListWriter final : public halvo::IndexSink {
 public:
  explicit SizeListWriter(std::FILE* out) : out_(out) {}

  void Take(std::span<const int32_t> sizes, std::span<const int64_t>) override {
    for (const int32_t size : sizes) {
      if (static_cast<size_t>(buffer_.get() + kBufferBytes - at_) < kMostPerSize) Flush();
      if (!first_) *at_++ = ',';
      first_ = false;
      // As the index record holds it: a size is never negative.
      at_ = std::to_chars(at_, buffer_.get() + kBufferBytes, static_cast<uint32_t>(size)).ptr;
    }
  }

  void Flush() {
    std::fwrite(buffer_.get(), 1, static_cast<size_t>(at_ - buffer_.get()), out_);
    at_ = buffer_.get();
  }

 private:
  // Small: its pages are touched for the first time, which costs more than the writes it saves.
  static constexpr size_t kBufferBytes = 16 * 1024;
  static constexpr size_t kMostPerSize = 11;  // a comma and "4294967295"

  std::FILE* out_;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
  char* at_ = buffer_.get();
  bool first_ = true;
};

// Writes the object in `line` with "sizes" as its last member: the sizes the scan took, read
// again from the clip's index rather than kept. False when the clip could not be opened again
// (its list is then empty).
bool WriteWithSizes(std::string line, const std::string& path, const halvo::ScanResult& result,
                    std::FILE* out) {
  line.pop_back();  // the object's closing brace
  line += R"(,"sizes":[)";
  std::fwrite(line.data(), 1, line.size(), out);
  SizeListWriter writer(out);
  const bool visited = halvo::VisitTakenSizes(path, result, writer);
  writer.Flush();
  std::fputs("]}\n", out);
  return visited;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (const std::optional<int> status = ReadCommandLine(argc, argv, line)) return *status;

  int status = 0;
  for (const std::string& path : line.files) {
    halvo::ClipInfo info;
    halvo::ProbeIndexKind(path, info);
    const halvo::ScanResult result =
        halvo::ScanClip(path, info.keyframeIndex, nullptr, halvo::KeptSizes::Rebuilt);
    if (!result.opened) {
      std::fprintf(stderr, "%s%s: %s\n", halvo::ToUtf8(halvo::kClipOpenFailedText).c_str(),
                   path.c_str(), halvo::OpenErrorText(result.openError).c_str());
      status = 2;
      continue;
    }
    if (const std::optional<std::string> reason = NotAviReason(path)) {
      std::fprintf(stderr, "%s: not a RIFF AVI file: %s\n", path.c_str(), reason->c_str());
      status = 2;
      continue;
    }
    halvo::ApplyScanResult(result, info);
    std::string object =
        Describe(path, info, result).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (line.sizes) {
      if (!WriteWithSizes(std::move(object), path, result, stdout)) {
        std::fprintf(stderr, "%s%s: %s\n", halvo::ToUtf8(halvo::kClipOpenFailedText).c_str(),
                     path.c_str(), std::strerror(errno));
        status = 2;
      }
    } else {
      object += '\n';
      std::fwrite(object.data(), 1, object.size(), stdout);
    }
  }
  return status;
}
