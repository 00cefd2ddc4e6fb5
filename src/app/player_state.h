#pragma once

#include <cstdint>
#include <string>

#include "language/language_choice.h"
#include "language/language_id.h"
#include "language/player_texts.h"
#include "recorder_config/cam_set_model.h"

namespace halvo {

// Fixed product configuration, set at start-up and never changed.
struct Capabilities {
  int32_t showMotionSearch = 1;
  CamSetCapabilities camSet;  // what the camera settings offer
  LanguageAvailability languages;
};

// All state of the player window that is not a widget; one instance for the
// window's life. The playlist, seek bar and media graph live in their widgets
// and adapters, the open clip's scan in its ClipSession.
struct PlayerState {
  std::string clipFolder;  // of the current clip: each playlist entry keeps its own path
  std::string clipPath;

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
