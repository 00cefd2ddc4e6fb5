/*
 * Builds the camera-settings dialog's reading of the player. It copies the language, the
 * quick-format flag and five camera-settings fields, one by one, out of the player's capabilities.
 */
#include "app/cam_set_reading.h"

namespace halvo {

CamSetPlayerReading CamSetReading(LanguageId language, const Capabilities& capabilities,
                                  bool quickFormat) {
  // Only the listed fields are carried over; the dialog's capabilities type gets nothing else.
  return {.languageId = language,
          .capabilities = {.camResolutionCount = capabilities.camResolutionCount,
                           .showLooping = capabilities.showLooping,
                           .allowTimePerFrame = capabilities.allowTimePerFrame,
                           .timePerFrameClipEnabled = capabilities.timePerFrameClipEnabled,
                           .showSchedule = capabilities.showSchedule},
          .quickFormat = quickFormat};
}

}  // namespace halvo
