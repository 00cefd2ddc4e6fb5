#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clip/clip_info.h"
#include "clip/frame_index.h"
#include "clip/index_place.h"
#include "clip/index_sink.h"
#include "common/prompts.h"

namespace halvo {

inline constexpr std::u16string_view kClipOpenFailedText = u"Failed !! Error code:1001 ";
inline constexpr std::u16string_view kMoviAtLimitText = u"File Format is not match the latest";

// Past this size a file's old-style index covers only its first RIFF list, so an OpenDML index
// is read instead where there is one.
inline constexpr uint64_t kOpenDmlFileSize = uint64_t{1} << 30;

// Where a clip's index came from: the recorder's own records read by its rule, another
// muxer's old-style or OpenDML index, or the movie list's chunks when the clip has no index that
// agrees with them (cut short, damaged, or none).
enum class IndexSource { None, Recorder, Idx1, OpenDml, Rebuilt };

// "recorder", "idx1", "opendml" or "rebuilt"; "none" when the scan read no index.
std::string_view IndexSourceName(IndexSource source);

// A message box the scan asks for; shown in order, captioned with the application's name.
struct ScanMessage {
  std::u16string text;
  PromptIcon icon = PromptIcon::None;
  bool operator==(const ScanMessage&) const = default;
};

// Everything one scan has for the player window. The window shows `messages`
// in order; when `opened` it takes over the texts, panes and index.
struct ScanResult {
  bool opened = false;
  int openError = 0;             // errno of the failed open, when not opened
  std::u16string frameRateText;  // "%d"; set whenever opened
  std::u16string frameRatePane;  // value of pane 4 after its label: "%d fps"
  // Absent when the scan found no movie list.
  std::optional<std::u16string> recordDateText;
  std::optional<std::u16string> recordDatePane;  // first 10 characters, up to a NUL
  std::vector<ScanMessage> messages;
  FrameIndex frameIndex;   // the sizes of the taken index records, in order, when kept
  SizeTally sizes;         // of the taken index records, also when not kept
  bool cancelled = false;  // the stop flag ended the index walk early
  IndexSource indexSource = IndexSource::None;
  IndexPlace indexPlace;    // where the taken index records lie
  bool truncated = false;   // the file ends before its RIFF lists say
  int64_t videoFrames = 0;  // the video frames the index lists (all, also in key-frame mode)
};

// Sets keyframeIndex from byte 115 (true unless it is "G"; a file too short to
// hold it counts as not "G"). Returns false, leaving info alone, when the file
// cannot be opened.
bool ProbeIndexKind(const std::string& clipPath, ClipInfo& info);

// Which index sizes a scan keeps in its result's frameIndex.
enum class KeptSizes {
  All,
  // Only those of a rebuilt index: an index read from the file is read again more cheaply
  // (VisitTakenSizes) than its sizes are kept, where the rebuild walks the whole movie list.
  Rebuilt,
};

// Reads the clip's markers, frame rate, record name and index into a result of its own. The
// recorder's layout (the movie list within the first 1024 bytes, its index records) is read as
// the recorder writes it; other AVIs are read by walking their RIFF chunks, from their
// old-style or OpenDML index; an index that is missing, cut short or disagrees with the movie
// list is rebuilt from the movie list's chunks. `stop`, when given, is checked during the index
// walk.
ScanResult ScanClip(const std::string& clipPath, bool keyframeIndex,
                    const std::atomic<bool>* stop = nullptr, KeptSizes kept = KeptSizes::All);

// Hands the sizes of the index the scan took to `sink` in order: from its frameIndex when it
// kept them, else read again from the clip's index. False when the clip cannot be opened again.
bool VisitTakenSizes(const std::string& clipPath, const ScanResult& result, IndexSink& sink);

// Copies the scan's texts into the clip's info (what the window does on its thread); a clip
// without a record date gets an empty one.
void ApplyScanResult(const ScanResult& result, ClipInfo& info);

}  // namespace halvo
