// halvo-export: chosen frames of recorder clips, with the sound between them, copied byte for
// byte into one AVI with a fresh header and complete indexes.
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "clip/clip_export.h"
#include "common/command_line.h"
#include "export/export_progress.h"
#include "export/export_span.h"

namespace {

// Set by the signal handler and read while clips are read and the export is written. It is atomic
// so the handler and the main code can share it.
std::atomic<bool> interrupted{false};

// The handler only sets the flag, and the export notices it at its next check.
void Interrupt(int) { interrupted.store(true); }

// Ctrl+C, a closed terminal or a polite kill cancel the export, which then removes its file.
void CatchInterrupts() {
  // With no flags and an empty mask, the handler stays installed for later signals and no other
  // signal is blocked while it runs.
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "halvo-export: %s\n", message.c_str());
  return status;
}

// Why the output path cannot be written (as asked), or nothing.
std::optional<std::string> OutputProblem(const std::string& out, bool force,
                                         const std::vector<std::string>& sources) {
  struct stat target {};
  // lstat does not follow links, so a symbolic link at the output path counts as not a regular
  // file. When lstat fails, as for a path that does not exist, there is nothing to report.
  if (::lstat(out.c_str(), &target) != 0) return std::nullopt;
  if (!S_ISREG(target.st_mode)) return out + " exists and is not a regular file";
  for (const std::string& source : sources) {
    struct stat read {};
    // Matching device and inode catches a source reached by another name, such as a hard link or a
    // relative path. This check comes before the --force test, so --force never allows it.
    if (::stat(source.c_str(), &read) == 0 && read.st_dev == target.st_dev &&
        read.st_ino == target.st_ino) {
      return out + " is one of the clips to export";
    }
  }
  if (!force) return out + " exists (--force replaces it)";
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Copies chosen frames of recorder clips, and the sound between them, into one AVI clip "
      "without re-encoding: frames are counted over the clips in the order given, which must "
      "share one format. Without a span the whole clips are written (for a clip cut short, a "
      "repaired copy with a complete index). Prints one JSON object on success. Exit status: 0 "
      "written, 1 writing failed, 2 a usage error or a clip that cannot be exported, 130 "
      "interrupted; an unfinished file is always removed.",
      "halvo-export"};
  std::vector<std::string> sources;
  std::string out;
  std::string frames;
  std::string from;
  std::string to;
  bool force = false;
  app.add_option("SOURCE", sources, "Clip files, in recorded order")->required();
  app.add_option("--out", out, "The AVI file to write")->required();
  CLI::Option* framesOption =
      app.add_option("--frames", frames, "Frames A up to B (B not included), e.g. 300:900");
  CLI::Option* fromOption =
      app.add_option("--from", from, "Time of day of the first frame, HH:MM:SS");
  CLI::Option* toOption = app.add_option("--to", to, "Time of day the span ends, HH:MM:SS");
  // --from and --to come only together and never with --frames, and CLI11 reports a breach as a
  // usage error with status 2.
  fromOption->needs(toOption)->excludes(framesOption);
  toOption->needs(fromOption)->excludes(framesOption);
  app.add_flag("--force", force, "Replace FILE when it exists");
  if (const auto status = halvo::ParseCommandLine(app, argc, argv)) return *status;

  std::optional<halvo::FrameSpan> span;
  // span is assigned inside the condition, so it holds the parsed --frames value when the option
  // was given and stays empty otherwise.
  if (*framesOption && !(span = halvo::ParseFrameSpan(frames))) {
    return Fail("--frames " + frames + ": give A:B with B greater than A", 2);
  }
  std::optional<std::chrono::seconds> fromTime;
  std::optional<std::chrono::seconds> toTime;
  // --to is present whenever --from is, so both texts must parse and toTime is then set too.
  if (*fromOption &&
      (!(fromTime = halvo::ParseTimeOfDay(from)) || !(toTime = halvo::ParseTimeOfDay(to)))) {
    return Fail("--from and --to take a time of day as HH:MM:SS", 2);
  }
  // Checked before any clip is read, so a refused output costs no reading.
  if (const std::optional<std::string> problem = OutputProblem(out, force, sources)) {
    return Fail(*problem, 2);
  }

  // Installed only after the option checks, so before this point Ctrl+C ends the program by the
  // default action.
  CatchInterrupts();
  std::vector<halvo::ExportSource> clips;
  for (const std::string& path : sources) {
    auto read = halvo::ReadExportSource(path, &interrupted);
    // The flag is checked after each clip, so an interrupt during a long read stops before the
    // next clip.
    if (interrupted) return Fail("interrupted; nothing written", 130);
    if (const std::string* error = std::get_if<std::string>(&read)) {
      return Fail(path + ": " + *error, 2);
    }
    clips.push_back(std::move(std::get<halvo::ExportSource>(read)));
  }
  // The time-of-day span becomes a frame span over the clips in the order given.
  if (fromTime) {
    auto found = halvo::FrameSpanOfDay(clips, *fromTime, *toTime);
    if (const std::string* error = std::get_if<std::string>(&found)) return Fail(*error, 2);
    span = std::get<halvo::FrameSpan>(found);
  }
  halvo::FrameSpan chosen = span.value_or(halvo::FrameSpan{0, halvo::TotalFrames(clips)});
  // The start is moved back and the end is kept. For example, for 310:900 with key frame 300
  // found, the export covers 300 up to 900 and reports 600 frames.
  if (const int64_t key = halvo::KeyFrameAtOrBefore(clips, chosen.first); key != chosen.first) {
    std::fprintf(stderr,
                 "halvo-export: frame %lld needs key frame %lld to decode; the export starts "
                 "there\n",
                 static_cast<long long>(chosen.first), static_cast<long long>(key));
    chosen.first = key;
  }
  for (const halvo::ExportSource& clip : clips) {
    if (clip.cutShort) {
      std::fprintf(stderr, "halvo-export: %s was cut short; its %zu whole frames are read\n",
                   clip.path.c_str(), clip.frames.size());
    }
  }
  // clips is moved into the plan and not used after this.
  auto plan = halvo::PlanExport(std::move(clips), chosen);
  if (const std::string* error = std::get_if<std::string>(&plan)) return Fail(*error, 2);
  // A reference into plan, valid for as long as plan is in scope.
  const halvo::ExportInput& input = std::get<halvo::ExportInput>(plan);

  // The bar is drawn in place only when standard error is a terminal.
  halvo::ExportProgress progress(stderr, ::isatty(STDERR_FILENO) == 1);
  halvo::ExportControl control;
  control.progress = [&](uint64_t done, uint64_t total) { progress.Show(done, total); };
  // The writer reads the same flag that the signal handler sets.
  control.cancel = &interrupted;
  control.replace = force;
  const halvo::ExportOutcome outcome = halvo::WriteAviExport(input, out, control);
  // Ends the bar's line before any message below, so that message starts on a line of its own.
  progress.Finish();
  if (outcome.status == halvo::ExportStatus::Cancelled) {
    return Fail("interrupted; nothing written", 130);
  }
  if (outcome.status == halvo::ExportStatus::Failed) return Fail(outcome.error, 1);

  nlohmann::ordered_json report;
  report["file"] = out;
  // Counted from the first frame after any move back to a key frame.
  report["frames"] = chosen.end - chosen.first;
  report["firstFrame"] = chosen.first;
  report["recordName"] = input.recordName ? nlohmann::ordered_json(*input.recordName) : nullptr;
  report["sources"] = input.sources;
  std::printf("%s\n", report.dump().c_str());
  return 0;
}
