/*
 * Turns player state into the reading the camera-settings dialog takes; the state overload hands
 * its language, capabilities and quick-format flag to the three-argument form.
 */
#pragma once

#include "app/player_state.h"
#include "recorder_config/cam_set_model.h"

namespace halvo {

// What the camera-settings dialog reads from the player.
inline CamSetPlayerReading CamSetReading(LanguageId language, const Capabilities& capabilities,
                                         bool quickFormat) {
  // The capabilities' camSet member is handed over whole.
  return {.languageId = language, .capabilities = capabilities.camSet, .quickFormat = quickFormat};
}
inline CamSetPlayerReading CamSetReading(const PlayerState& state) {
  return CamSetReading(state.languageId, state.capabilities, state.quickFormat);
}

}  // namespace halvo
