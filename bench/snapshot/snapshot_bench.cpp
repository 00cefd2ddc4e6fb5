// Picture export on a 640 x 480 clip, all in one run: halvo-snapshot writing ten frames
// against ten ffmpeg runs writing one frame each (goal: at most 1.0 times), and Save Current
// from the menu command to the success message beside the picture's decoding and encoding
// alone (the share the encoding takes).
//   snapshot_bench [benchmark flags] CLIP      (CLIP: 30 fps, at least 300 frames)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenuBar>
#include <filesystem>
#include <string>
#include <vector>

#include "app/player_window.h"
#include "clip/bitmap_file.h"
#include "clip/picture_encoder.h"
#include "clip/snapshot_texts.h"
#include "platform/media/gst_runtime.h"
#include "support/run_quietly.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kFrameRate = 30;
constexpr int kFrames[] = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270};

void SnapshotTool(benchmark::State& state, const std::string& clip) {
  TempFolder out;
  std::vector<std::string> args{HALVO_SNAPSHOT_TOOL, clip};
  for (int frame : kFrames) args.push_back(std::to_string(frame));
  args.insert(args.end(), {"--out-dir", out.path()});
  for (auto _ : state) {
    if (!RunQuietly(args)) {
      state.SkipWithError("halvo-snapshot failed");
      break;
    }
  }
}

void Ffmpeg(benchmark::State& state, const std::string& clip) {
  const std::string ffmpeg = "/usr/bin/ffmpeg";
  if (!std::filesystem::exists(ffmpeg)) {
    state.SkipWithError("ffmpeg is not installed (bench/snapshot/run.sh installs it)");
    return;
  }
  TempFolder out;
  for (auto _ : state) {
    for (int frame : kFrames) {
      if (!RunQuietly({ffmpeg, "-v", "error", "-y", "-ss",
                       std::to_string(double(frame) / kFrameRate), "-i", clip, "-frames:v", "1",
                       out / (std::to_string(frame) + ".jpg")})) {
        state.SkipWithError("ffmpeg failed");
        return;
      }
    }
  }
}

// The player paused at frame 150 of the clip; Save Current is answered with a file that exists.
struct PausedPlayer {
  explicit PausedPlayer(const std::string& clip) {
    window.show();
    window.OpenClipFiles({clip});
    WaitForClip(window);
    window.Pause();
    window.playback().SeekToFrame(150);
    QTest::qWait(300);  // the sought picture arrives
    WriteBytes(out / "shot.jpg", {0});
  }
  ScriptedPrompts prompts;
  PlayerWindow window{TestPlayerServices(prompts)};
  TempFolder out;
};

void SaveCurrent(benchmark::State& state, const std::string& clip) {
  PausedPlayer player(clip);
  QAction* command = player.window.menuBar()->findChild<QAction*>(
      QStringLiteral("menu_%1").arg(static_cast<int>(MenuCommand::SaveCurrent)));
  for (auto _ : state) {
    const size_t before = player.prompts.messages.size();
    player.prompts.saveAnswer = player.out / "shot.jpg";  // each dialog is answered once
    command->trigger();
    while (player.prompts.messages.size() == before) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (player.prompts.messages.back().text != kSaveSuccessText) {
      state.SkipWithError("Save Current failed");
      break;
    }
  }
}

void DecodeAndEncode(benchmark::State& state, const std::string& clip) {
  PausedPlayer player(clip);
  const std::vector<uint8_t> bitmap =
      *BitmapFileFromDib(player.window.playback().CurrentImage().value);
  for (auto _ : state) benchmark::DoNotOptimize(EncodePicture(bitmap, "jpg"));
}

}  // namespace
}  // namespace halvo

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  halvo::InitMediaRuntime(&argc, &argv);
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: snapshot_bench [benchmark flags] CLIP\n");
    return 2;
  }
  const std::string clip = argv[1];
  // Save Current keeps its folder: in a configuration folder of this run, not the user's.
  const halvo::TempFolder config;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
  {
    QApplication application(argc, argv);
    auto add = [&clip](const char* name, void (*run)(benchmark::State&, const std::string&)) {
      return benchmark::RegisterBenchmark(name, run, clip)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    };
    // Each run of a program already repeats its work ten times.
    add("SnapshotTool", halvo::SnapshotTool)->Iterations(3);
    add("Ffmpeg", halvo::Ffmpeg)->Iterations(3);
    add("SaveCurrent", halvo::SaveCurrent);
    add("DecodeAndEncode", halvo::DecodeAndEncode);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  halvo::ShutdownMediaRuntime();
  return 0;
}
