/*
 * Formats a clip's playlist line from its record time, its length and, if known, its count of
 * motion events. Each part is added only when its data exists, and the parts are joined by two
 * spaces.
 */
#include "timeline/clip_summary.h"

#include <cstdio>

#include "language/text.h"
#include "language/timeline_texts.h"

namespace halvo {

std::string LengthText(std::chrono::seconds length) {
  const long long total = length.count();
  char text[32];
  // Hours appear only from one hour on: 3725 s gives "1:02:05", and 300 s gives "5:00".
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
  }
  return text;
}

std::u16string ClipSummaryText(LanguageId language, const CardClip& clip, bool withDate,
                               std::optional<size_t> motionEvents) {
  std::u16string text;
  const auto add = [&text](std::u16string_view part) {
    if (!text.empty()) text += u"  ";
    text += part;
  };
  if (clip.start) add(FromUtf8(CardTimeText(CardTime(*clip.start), withDate)));
  // The length is truncated to whole seconds, so 9000 frames at 30 fps gives 300 s, shown as
  // "5:00".
  if (clip.frameRate > 0 && clip.frameCount > 0) {
    add(FromUtf8(LengthText(std::chrono::seconds(
        static_cast<int64_t>(static_cast<double>(clip.frameCount) / clip.frameRate)))));
  }
  if (motionEvents) {
    add(FilledTimelineText(language, TimelineText::MotionEventCount,
                           FromUtf8(std::to_string(*motionEvents))));
  }
  return text;
}

}  // namespace halvo
