/*
 * Names and writes an export of a span of card clips. ExportCardSpan reads each piece's clip,
 * stops at the first cancel or read error, turns the first piece's first frame and the last
 * piece's last frame into one span over the joined frames, plans it and writes the AVI. CardExport
 * runs that on its own thread, and cancel_ is the flag passed to the reading and the writing.
 */
#include "timeline/card_export.h"

#include <algorithm>
#include <variant>

#include "clip/clip_export.h"
#include "clip/snapshot_paths.h"

namespace halvo {

std::string SuggestedExportName(const CardTimeline& timeline, CardPosition in,
                                std::string_view clipPath) {
  // A clip without a record time is named by FrameImageName from its path and frame, with the
  // "avi" extension.
  if (!timeline.timed(in.clip)) return FrameImageName(clipPath, in.frame, "avi");
  // The time is floored to whole seconds, then 'T' becomes '_' and ':' becomes '-', so a time part
  // like 08:15:30 becomes 08-15-30 and the name has no colon.
  std::string name = IsoRecordText(std::chrono::floor<std::chrono::seconds>(timeline.TimeOf(in)));
  for (char& c : name) {
    if (c == 'T') c = '_';
    if (c == ':') c = '-';
  }
  return name + ".avi";
}

ExportOutcome ExportCardSpan(const CardExportRequest& request, const ExportControl& control) {
  // With no cancel flag, the export is never cancelled.
  const auto cancelled = [&] { return control.cancel && control.cancel->load(); };
  if (request.pieces.empty()) return {ExportStatus::Failed, "no frames to export"};
  std::vector<ExportSource> sources;
  for (const ClipPiece& piece : request.pieces) {
    const std::string& path = request.clipPaths.at(piece.clip);
    auto read = ReadExportSource(path, control.cancel);
    // The flag is checked after each read, so a cancel during a read gives Cancelled even if the
    // read itself succeeded.
    if (cancelled()) return {ExportStatus::Cancelled, {}};
    if (const std::string* error = std::get_if<std::string>(&read)) {
      return {ExportStatus::Failed, path + ": " + *error};
    }
    sources.push_back(std::move(std::get<ExportSource>(read)));
  }
  // The pieces between the first and the last are whole clips; the frames the clip walk finds
  // are the ones written, whatever the headers said.
  const int64_t beforeLast =
      TotalFrames(sources) - static_cast<int64_t>(sources.back().frames.size());
  const FrameSpan span{
      request.pieces.front().firstFrame,
      std::min(TotalFrames(sources), beforeLast + request.pieces.back().lastFrame + 1)};
  auto plan = PlanExport(std::move(sources), span);
  if (const std::string* error = std::get_if<std::string>(&plan)) {
    return {ExportStatus::Failed, *error};
  }
  // A copy gets the replace flag, leaving the caller's control as it was.
  ExportControl writing = control;
  writing.replace = request.replace;
  return WriteAviExport(std::get<ExportInput>(plan), request.outPath, writing);
}

CardExport::CardExport(CardExportRequest request, OnProgress onProgress, OnFinished onFinished) {
  // The thread owns moved copies of the request and callbacks. cancel_ is declared before worker_,
  // so the flag exists before the thread starts.
  worker_ = std::thread([this, request = std::move(request), onProgress = std::move(onProgress),
                         onFinished = std::move(onFinished)] {
    ExportControl control;
    control.progress = onProgress;
    control.cancel = &cancel_;
    // The outcome, Cancelled included, is delivered on the worker thread.
    onFinished(ExportCardSpan(request, control));
  });
}

CardExport::~CardExport() {
  // Setting the flag before the join stops a running export early. A finished export is just
  // joined.
  cancel_.store(true);
  worker_.join();
}

}  // namespace halvo
