#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvo {

// A wall-clock reading as the recorder's clock gave it: local time, no zone.
using RecordClock = std::chrono::local_seconds;

// The start of the recording from a clip's record date text: the recorder's
// "YYYY.MM.DD.hh.mm.ss" (seconds may be missing) or the file-name form "YYYY.MM.DD.hhmm[ss]…".
// Whatever follows the time (".avi", NULs) is ignored. Nothing when the text holds no real
// calendar date with a time of day.
std::optional<RecordClock> RecordStartTime(std::u16string_view recordDateText);

// The wall-clock time of the picture at media time `ticks` (100 ns units) after the start; the
// second it falls in, as a clock shows it.
RecordClock RecordedAt(RecordClock start, int64_t ticks);

// The same for a frame at a frame rate (frames per second, > 0).
RecordClock RecordedAtFrame(RecordClock start, int64_t frame, double frameRate);

// "08:00:07": the time of day alone.
std::string TimeOfDayText(RecordClock time);
// "2024-05-10T08:00:07".
std::string IsoRecordText(RecordClock time);
// "2024:05:10 08:00:07", the form of EXIF date fields.
std::string ExifDateTimeText(RecordClock time);
// "2024_05_10_08_00_07", the record name the recorder writes after "REC\"; read back by
// RecordStartTime once its "_" are made ".".
std::string RecordNameText(RecordClock time);

}  // namespace halvo
