// halvo-snapshot: frames of a clip as image files, sought with the player's media graph and
// written by its Save Current export; one JSON object per written image.
#include <CLI/CLI.hpp>
#include <QCoreApplication>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "clip/clip_frames.h"
#include "clip/export_picture.h"
#include "clip/snapshot_paths.h"
#include "clip/snapshot_texts.h"
#include "common/cannot_play.h"
#include "common/command_line.h"
#include "common/path_rules.h"
#include "language/text.h"
#include "platform/media/gst_runtime.h"
#include "platform/media/media_units.h"

namespace {

// The frames, in the order given on the command line; output defaults to the current folder as
// JPEG.
struct Request {
  std::string clip;
  std::vector<int64_t> frames;
  std::string outDir = ".";
  std::string format = "jpg";
};

void Complain(const std::string& text) {
  std::fprintf(stderr, "halvo-snapshot: %s\n", text.c_str());
}

// An unplayable clip fails at once with status 2; after that each frame's failure is reported and
// skipped, so the remaining frames are still written and the final status is 2.
int Snapshot(const Request& request) {
  halvo::ClipFrames clip(request.clip);
  if (!clip.playable()) {
    Complain(halvo::CannotPlayText(request.clip, clip.problem()));
    return 2;
  }
  int status = 0;
  for (const int64_t frame : request.frames) {
    // Frames count from 0: a clip of 100 frames accepts 0..99, and 100 is past the end.
    if (frame >= clip.frameCount()) {
      Complain(request.clip + ": frame " + std::to_string(frame) + " is past the end (" +
               std::to_string(clip.frameCount()) + " frames)");
      status = 2;
      continue;
    }
    const halvo::MediaValue<std::vector<uint8_t>> picture = clip.PictureAt(frame);
    // Read after PictureAt, so "seconds" and recordedAt come from the position the clip actually
    // shows, not from one computed from the frame number.
    const int64_t position = clip.ShownPosition();
    const std::optional<halvo::RecordClock> recordedAt = clip.RecordedAtPosition(position);
    const std::string file = halvo::JoinClipPath(
        request.outDir, halvo::FrameImageName(request.clip, frame, request.format));
    // A failed seek never reaches the exporter; it becomes NoPicture with no error code.
    const halvo::ExportResult result =
        picture.ok() ? halvo::ExportPicture(picture.value, file, recordedAt)
                     : halvo::ExportResult{halvo::ExportResult::Status::NoPicture, 0};
    if (result.status != halvo::ExportResult::Status::Written) {
      Complain(result.status == halvo::ExportResult::Status::WriteFailed
                   ? halvo::ToUtf8(halvo::PictureWriteFailedText(file, result.error))
                   : request.clip + ": no picture at frame " + std::to_string(frame));
      status = 2;
      continue;
    }
    // ordered_json keeps the keys in this order in every printed line.
    nlohmann::ordered_json line{
        {"file", file},
        {"frame", frame},
        {"seconds", static_cast<double>(position) / halvo::kMediaTimePerSecond},
        {"width", clip.size().width},
        {"height", clip.size().height}};
    if (recordedAt) line["recordedAt"] = halvo::IsoRecordText(*recordedAt);
    // One line per image; invalid UTF-8, such as in a file name, is replaced instead of making
    // dump throw.
    std::printf("%s\n",
                line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    // Flushed per image so a reader of the pipe sees each result as soon as its file exists.
    std::fflush(stdout);
  }
  return status;
}

int Run(int argc, char** argv) {
  Request request;
  CLI::App app{
      "Writes the given frames of CLIP as images named <clip name>_<frame, 6 digits>.<format> "
      "into the output folder, seeking with the player's media graph, and prints one JSON "
      "object per written image: file, frame, seconds, width, height and, where the clip's record "
      "date carries a time, recordedAt (local time as recorded; JPEG images also carry it as "
      "EXIF DateTimeOriginal). A frame past the clip's "
      "end, a clip that cannot be played or a failed write is reported on standard error; the "
      "other frames are still written and the exit status is 2. Needs no display.",
      "halvo-snapshot"};
  app.add_option("CLIP", request.clip, "The clip")->required();
  app.add_option("FRAME", request.frames, "Frame numbers, counted from 0")
      ->required()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--out-dir", request.outDir, "Folder of the images (default: the current one)");
  app.add_option("--format", request.format, "Image format (default: jpg)")
      ->check(CLI::IsMember({"jpg", "png", "bmp"}));
  // A parse that ends the program (help, bad option) returns its status before any clip is opened.
  if (const auto status = halvo::ParseCommandLine(app, argc, argv)) return *status;
  return Snapshot(request);
}

}  // namespace

int main(int argc, char** argv) {
  // The media runtime is set up before Qt and shut down only after the application object has gone
  // out of scope.
  halvo::InitMediaRuntime(&argc, &argv);
  int status = 0;
  {
    // The image writers are plugins; a core application finds them without any display.
    QCoreApplication application(argc, argv);
    status = Run(argc, argv);
  }
  halvo::ShutdownMediaRuntime();
  return status;
}
