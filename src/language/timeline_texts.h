#pragma once

#include <string>
#include <string_view>

#include "language/language_id.h"

namespace halvo {

// The texts of the card's timeline, the go-to-time box, in/out points, the clip export and
// motion-only play.
enum class TimelineText {
  GoToTimeTitle,          // the box's title and its menu item
  TimePrompt,             // "hh:mm:ss" on a card of one day
  DateTimePrompt,         // "yyyy-mm-dd hh:mm:ss" on a card of several days
  TimeFormatProblem,      // what was typed is no time
  DateTimeFormatProblem,  // what was typed is no date and time
  AfterCardEnd,           // %1: the time the card's last clip ends
  BetweenClips,           // %1: the time asked for, %2: the next clip's start
  GoToTimeItem,           // menu items
  SetInPointItem,
  SetOutPointItem,
  ExportClipItem,
  MotionOnlyItem,
  ExportProgress,    // %1: the clip being written
  NoInOutPoints,     // export asked for before both points are set
  ExportFileType,    // the save dialog's file type
  ReplaceQuestion,   // %1: the chosen file, which exists
  ExportIsSource,    // %1: the chosen file, one of the card's clips
  ExportFailed,      // %1: what failed
  ExportDone,        // %1: the written file
  NoMotionOnCard,    // motion-only play found nothing to play
  MotionEventCount,  // %1: a clip's number of motion events, in the playlist
  Ok,
  Cancel,
};

std::u16string_view TimelineTextFor(LanguageId language, TimelineText text);

// The text with %1 and %2 replaced.
std::u16string FilledTimelineText(LanguageId language, TimelineText text, std::u16string_view first,
                                  std::u16string_view second = {});

// The keys of those commands, as Qt key sequences name them.
inline constexpr std::string_view kGoToTimeKey = "Ctrl+G";
inline constexpr std::string_view kSetInPointKey = "I";
inline constexpr std::string_view kSetOutPointKey = "O";
inline constexpr std::string_view kExportClipKey = "Ctrl+E";
inline constexpr std::string_view kMotionOnlyKey = "Ctrl+M";

}  // namespace halvo
