#pragma once

#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "app/player_controls.h"
#include "app/player_window.h"
#include "platform/media/gst_media_graph.h"
#include "support/scripted_prompts.h"

namespace halvo {

// The player's services for window tests: scripted prompts, the real media graph with a
// fake audio sink, no sound card, all decoders present.
inline PlayerServices TestPlayerServices(ScriptedPrompts& prompts,
                                         std::string locale = "en_US.UTF-8",
                                         std::optional<OsVersion> os = OsVersion{}) {
  return PlayerServices{
      .prompts = &prompts,
      .localeName = std::move(locale),
      .readOsVersion = [os] { return os; },
      .playback = std::make_unique<PlaybackController>(
          std::make_unique<GstMediaGraph>(nullptr, GstMediaGraphOptions{.fakeAudio = true})),
      .checkDecoders = [] { return std::optional<std::u16string>(); },
  };
}

// A control of the window found by its id, which it carries as its object name.
template <typename T = QWidget>
T* FindControl(const PlayerWindow& window, ControlId id) {
  return window.findChild<T*>(ControlObjectName(id));
}

// Waits until the clips given are listed and the one being opened is ready (or failed): both run
// in the background.
inline bool WaitForClip(PlayerWindow& window, int deadlineMs = 15000) {
  return QTest::qWaitFor(
      [&] { return !window.CardOpening() && window.playback().state() != PlaybackState::kOpening; },
      deadlineMs);
}

}  // namespace halvo
