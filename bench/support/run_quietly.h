#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace halvo {

// Runs a peer program to its end with its output thrown away, as the benchmarks time it:
// true when it started and exited with status 0.
inline bool RunQuietly(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int status = 0;
  const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                   waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  posix_spawn_file_actions_destroy(&actions);
  return ran;
}

// A benchmark of a whole program run, start to end, with its output thrown away.
inline void RunProgram(benchmark::State& state, std::vector<std::string> args) {
  if (!std::filesystem::exists(args[0])) {
    state.SkipWithError(
        (args[0] + " is not installed (the benchmark's run.sh installs it)").c_str());
    return;
  }
  for (auto _ : state) {
    if (!RunQuietly(args)) {
      state.SkipWithError((args[0] + " failed").c_str());
      break;
    }
  }
}

// Registers RunProgram for `args` under `name`, timed by the wall clock.
inline void RegisterProgramRun(const char* name, std::vector<std::string> args, int iterations,
                               benchmark::TimeUnit unit) {
  benchmark::RegisterBenchmark(name, RunProgram, std::move(args))
      ->Unit(unit)
      ->UseRealTime()
      ->Iterations(iterations);
}

// The two peers that list a clip's video packet sizes, one per record, start to end of the
// process: our clip-info tool (`clipInfoRuns` times) and ffprobe.
inline void RegisterSizeListingRuns(const char* clipInfoTool, const std::string& clip,
                                    int clipInfoRuns) {
  RegisterProgramRun("ClipInfoSizes", {clipInfoTool, "--sizes", clip}, clipInfoRuns,
                     benchmark::kMicrosecond);
  RegisterProgramRun("Ffprobe",
                     {"/usr/bin/ffprobe", "-v", "quiet", "-select_streams", "v:0", "-show_entries",
                      "packet=size", "-of", "csv=p=0", clip},
                     3, benchmark::kMicrosecond);
}

}  // namespace halvo
