#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "clip/avi_export_writer.h"
#include "timeline/card_timeline.h"

namespace halvo {

// A span of the card to write as one clip: the pieces of its clips from the in point to the out
// point, frames copied as they are.
struct CardExportRequest {
  std::vector<std::string> clipPaths;  // the card's clips in recorded order
  std::vector<ClipPiece> pieces;       // in recorded order, as InOutPoints::Pieces gives them
  std::string outPath;
  bool replace = false;  // an existing file at outPath is replaced
};

// The name the export of a span suggests: its first frame's date and time,
// "2024-05-10_08-15-30.avi" (a form the recorded order reads back), or for a clip without a
// record time the clip's name and frame, "drive_000042.avi".
std::string SuggestedExportName(const CardTimeline& timeline, CardPosition in,
                                std::string_view clipPath);

// Reads the pieces' clips and writes the span; nothing is left at outPath unless it is Written.
// A failure names the clip or the file.
ExportOutcome ExportCardSpan(const CardExportRequest& request, const ExportControl& control);

// Runs one ExportCardSpan on a thread of its own. The callbacks run on that thread: post what
// they carry to the UI thread. The destructor cancels the export (its file is removed) and joins
// the thread; no callback runs after it returns.
class CardExport {
 public:
  using OnProgress = std::function<void(uint64_t done, uint64_t total)>;
  using OnFinished = std::function<void(ExportOutcome)>;

  CardExport(CardExportRequest request, OnProgress onProgress, OnFinished onFinished);
  ~CardExport();
  CardExport(const CardExport&) = delete;
  CardExport& operator=(const CardExport&) = delete;

  void Cancel() { cancel_.store(true); }

 private:
  std::atomic<bool> cancel_{false};
  std::thread worker_;
};

}  // namespace halvo
