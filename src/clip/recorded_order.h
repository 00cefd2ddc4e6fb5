#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clip/record_time.h"

namespace halvo {

// The record time a clip's path carries in its name: a date and a time with any prefix and
// separators "_", "-" or "." ("2024_05_10_08_15_30", "CAM_20240510_081530",
// "2024-05-10_08-15-30", "2024.05.10.0815"), or a time alone ("08_15_30", "081530") in a
// file whose folder is named by its date ("2024-05-10", "20240510"). Nothing when neither
// holds a real calendar date and time of day.
std::optional<RecordClock> RecordTimeOfPath(std::string_view path);

// Natural name order: runs of digits compare by their value ("clip9" before "clip10"), letters
// without regard to case; names equal that way fall back to their bytes.
bool NaturalLess(std::string_view a, std::string_view b);

struct RecordedClip {
  std::string path;
  std::optional<RecordClock> start;
};

// Clips with a record time by that time (equal times by natural name), then the clips without
// one in natural name order.
void SortInRecordedOrder(std::vector<RecordedClip>& clips);

// The record time of a clip: the recorder's record name in its first bytes, else the forms of
// its path above.
std::optional<RecordClock> ClipRecordTime(const std::string& clipPath);

// The clips in recorded order, each with its record time (reads each clip's first bytes).
std::vector<RecordedClip> InRecordedOrder(const std::vector<std::string>& clipPaths);

}  // namespace halvo
