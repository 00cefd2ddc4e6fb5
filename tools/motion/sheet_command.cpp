/*
 * Builds the contact sheet from the clips' motion events. For each clip it takes the event frames
 * from MotionReporter::Events, decodes them through ClipFrames, and collects a SheetTile to draw
 * and a TileReport to print, keeping the two lists in step. Reports are printed only after the
 * sheet has been drawn, encoded and written, each paired by index with the picture rectangle
 * DrawContactSheet returns, so a failed write prints no thumbnail lines.
 */
#include "sheet_command.h"

#include <cstdio>

#include "clip/clip_frames.h"
#include "clip/picture_encoder.h"
#include "clip/snapshot_paths.h"
#include "clip/snapshot_texts.h"
#include "common/path_rules.h"
#include "common/replace_file.h"
#include "contact_sheet.h"
#include "language/text.h"

namespace halvo {
namespace {

void Complain(const std::string& text) { std::fprintf(stderr, "halvo-motion: %s\n", text.c_str()); }

// What the sheet prints of a thumbnail, less its place.
struct TileReport {
  std::string file;
  int64_t frame = 0;
  int64_t position = 0;
  std::optional<RecordClock> recordedAt;
};

// The thumbnails of one clip's events; false when the clip cannot be read.
bool AddClipTiles(const std::string& path, const std::vector<int64_t>& frames,
                  std::vector<SheetTile>& tiles, std::vector<TileReport>& reports) {
  ClipFrames clip(path);
  if (!clip.playable()) {
    Complain(path + ": cannot be played");
    return false;
  }
  // Tiles gather locally and are appended only after every frame has decoded, so a clip that fails
  // partway adds no thumbnails at all.
  std::vector<SheetTile> clipTiles;
  std::vector<TileReport> clipReports;
  for (const int64_t frame : frames) {
    // An event can be the clip's frame count itself, where a search stops, and there is no picture
    // there to show.
    if (frame >= clip.frameCount()) continue;  // the end of the clip, where a search stops
    const QImage picture = PictureOfDib(clip.PictureAt(frame).value);
    if (picture.isNull()) {
      Complain(path + ": no picture at frame " + std::to_string(frame));
      return false;
    }
    // The label and the recorded time use the position the clip reports after the picture was
    // taken, not a value computed from the frame number.
    const int64_t position = clip.ShownPosition();
    const std::optional<RecordClock> recordedAt = clip.RecordedAtPosition(position);
    std::optional<std::string> when;
    // The character at index 10, between the date and the time of the ISO text, becomes a space
    // for the label. The JSON line keeps the ISO form.
    if (recordedAt) when = IsoRecordText(*recordedAt).replace(10, 1, " ");
    clipTiles.push_back(
        {picture, std::string(BareName(path)), frame, ClipPositionText(position), when});
    clipReports.push_back({path, frame, position, recordedAt});
  }
  tiles.insert(tiles.end(), clipTiles.begin(), clipTiles.end());
  reports.insert(reports.end(), clipReports.begin(), clipReports.end());
  return true;
}

void PrintTile(const TileReport& report, const QRect& place) {
  Json line{{"file", report.file},
            {"frame", report.frame},
            {"seconds", static_cast<double>(report.position) / 10'000'000}};
  if (report.recordedAt) line["recordedAt"] = IsoRecordText(*report.recordedAt);
  line["x"] = place.x();
  line["y"] = place.y();
  line["width"] = place.width();
  line["height"] = place.height();
  std::printf("%s\n", line.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
}

}  // namespace

int MakeSheet(const SheetOptions& options, MotionReporter& reporter) {
  bool failed = false;
  std::vector<SheetTile> tiles;
  std::vector<TileReport> reports;
  for (const ClipPath& clip : ExpandClipPaths(options.paths)) {
    if (!clip.error.empty()) {
      Complain(clip.path + ": " + clip.error);
      failed = true;
      continue;
    }
    // Each clip is read twice: once by the reporter's index scan for the event frames, and once by
    // ClipFrames to decode them.
    const Json events =
        reporter.Events(clip.path, {.level = options.level, .frames = std::nullopt});
    if (events.contains("error")) {
      Complain(clip.path + ": " + events["error"].get<std::string>());
      failed = true;
      continue;
    }
    std::vector<int64_t> frames;
    for (const Json& event : events["events"]) frames.push_back(event["frame"].get<int64_t>());
    // A clip without events is named on standard error but does not count as a failure.
    if (frames.empty()) {
      Complain(clip.path + ": no motion event at level " + std::to_string(options.level));
      continue;
    }
    failed |= !AddClipTiles(clip.path, frames, tiles, reports);
  }
  if (tiles.empty()) {
    Complain("no motion event in the given clips at level " + std::to_string(options.level) +
             "; no sheet written");
    // Any unreadable clip makes the status 2. Otherwise the status is 1, meaning there was simply
    // no event.
    return failed ? 2 : 1;
  }

  const ContactSheet sheet = DrawContactSheet(tiles, options.look);
  const std::optional<std::vector<uint8_t>> encoded =
      EncodeImage(sheet.image, ImageFormatOfPath(options.out));
  if (!encoded) {
    Complain(options.out + ": the sheet could not be encoded");
    return 2;
  }
  if (const FileReplaceResult written = ReplaceFileContents(options.out, *encoded);
      written.error != 0) {
    Complain(ToUtf8(PictureWriteFailedText(options.out, written.error)));
    return 2;
  }
  // Indexes match because each tile was pushed together with its report, and DrawContactSheet
  // returns one rectangle per tile in tile order.
  for (size_t i = 0; i < reports.size(); ++i) PrintTile(reports[i], sheet.pictures[i]);
  return failed ? 2 : 0;
}

}  // namespace halvo
