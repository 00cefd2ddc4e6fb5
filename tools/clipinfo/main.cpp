// halvo-clipinfo: what the player's clip scanner reads from each clip, one JSON
// object per line.
#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "clip/clip_facts.h"
#include "clip/clip_file.h"
#include "clip/clip_scanner.h"
#include "common/command_line.h"
#include "common/regular_file.h"
#include "language/text.h"

namespace {

using Json = nlohmann::ordered_json;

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
Json SizeProblems(const halvo::FrameIndex& index, uint64_t fileSize) {
  Json problems = Json::array();
  int count = 0;
  int first = -1;
  for (int slot = 0; slot < index.size(); ++slot) {
    if (static_cast<uint32_t>(index.Get(slot)) > fileSize) {
      if (count++ == 0) first = slot;
    }
  }
  if (count > 0) {
    problems.push_back(std::to_string(count) +
                       " index entries give a size larger than the file (the first: entry " +
                       std::to_string(first) + ", " +
                       std::to_string(static_cast<uint32_t>(index.Get(first))) + " bytes)");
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

  std::error_code error;
  const uint64_t fileSize = std::filesystem::file_size(path, error);
  Json problems = SizeProblems(result.frameIndex, error ? UINT64_MAX : fileSize);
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
  out["entries"] = result.frameIndex.size();
  out["messages"] = Json::array();
  for (const halvo::ScanMessage& message : result.messages) {
    out["messages"].push_back(halvo::ToUtf8(message.text));
  }
  AddFacts(path, result, out);
  return out;
}

// Writes the object in `line` with "sizes" added as its last member, as the JSON library would
// write it, formatted through one small buffer: on a long clip, the sizes built as JSON values,
// or as one long line, took most of the run (that line's memory first touched page by page).
void WriteWithSizes(std::string& line, const halvo::FrameIndex& index, std::FILE* out) {
  line.pop_back();  // the object's closing brace
  line += R"(,"sizes":[)";
  std::fwrite(line.data(), 1, line.size(), out);
  // From the heap, where the scan's own block of the same size was just given back.
  constexpr size_t kBufferBytes = 64 * 1024;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBufferBytes);
  constexpr ptrdiff_t kMostPerSize = 11;  // a comma and "4294967295"
  char* at = buffer.get();
  char* const end = buffer.get() + kBufferBytes;
  for (int slot = 0; slot < index.size(); ++slot) {
    if (end - at < kMostPerSize) {
      std::fwrite(buffer.get(), 1, static_cast<size_t>(at - buffer.get()), out);
      at = buffer.get();
    }
    if (slot != 0) *at++ = ',';
    // As the index record holds it: a size is never negative.
    at = std::to_chars(at, end, static_cast<uint32_t>(index.Get(slot))).ptr;
  }
  std::fwrite(buffer.get(), 1, static_cast<size_t>(at - buffer.get()), out);
  std::fputs("]}\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  bool sizes = false;
  CLI::App app{
      "Runs the player's clip scanner on each FILE and prints one JSON object per line: file, "
      "keyframeIndex, frameRateText, recordDateText, entries, messages, the clip's facts "
      "(frames, durationSeconds, width, height, codec, frameRate, audio), where its index came "
      "from (indexSource: recorder, idx1, opendml or rebuilt from the movie list), whether the "
      "file is cut short (truncated), problems found in its headers and index (and sizes with "
      "--sizes). A file that cannot be opened (or is not a regular file) or is not a RIFF AVI "
      "file is reported on standard error with the reason and makes the exit status 2, as does "
      "a usage error.",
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
    if (const std::optional<std::string> reason = NotAviReason(path)) {
      std::fprintf(stderr, "%s: not a RIFF AVI file: %s\n", path.c_str(), reason->c_str());
      status = 2;
      continue;
    }
    halvo::ApplyScanResult(result, info);
    std::string line =
        Describe(path, info, result).dump(-1, ' ', false, Json::error_handler_t::replace);
    if (sizes) {
      WriteWithSizes(line, result.frameIndex, stdout);
    } else {
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  }
  return status;
}
