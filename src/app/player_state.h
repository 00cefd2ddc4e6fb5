#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clip/clip_info.h"
#include "clip/frame_index.h"
#include "language/language_choice.h"
#include "language/language_id.h"
#include "language/player_texts.h"

namespace halvo {

// Fixed product configuration, set at start-up and never changed.
struct Capabilities {
  int32_t showMotionSearch = 1;
  int32_t camResolutionCount = 1;
  int32_t showLooping = 1;
  int32_t allowTimePerFrame = 1;
  int32_t timePerFrameClipEnabled = 1;
  int32_t showSchedule = 0;
  LanguageAvailability languages;
};

// All state of the player window that is not a widget; one instance for the
// window's life. The playlist, seek bar and media graph live in their widgets
// and adapters.
struct PlayerState {
  std::string clipFolder;  // of the current clip: each playlist entry keeps its own path
  std::string clipPath;
  ClipInfo clipInfo;
  FrameIndex frameIndex;           // the current clip's, empty until its scan hands it over
  bool frameIndexScanned = false;  // the current clip's scan has handed its index over
  // The frames recovered from a clip cut short, told in the file pane; nothing for a whole one.
  std::optional<int64_t> recoveredFrames;

  int32_t videoWidth = 640;
  int32_t videoHeight = 480;
  double zoomFactor = 0.5;
  bool zoomFit = false;  // the picture as large as its area allows; zoomFactor waits meanwhile
  int32_t seekPosition = 0;
  int32_t panX = 0;
  int32_t panY = 0;

  LanguageId languageId = LanguageId::English;
  StatusPaneLabels labels;  // of the active language
  bool quickFormat = true;
  Capabilities capabilities;
};

inline constexpr std::u16string_view kBuildLabel = u"HX__TB_K_LN_V.2.0";

}  // namespace halvo
