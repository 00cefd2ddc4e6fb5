#pragma once

#include <QKeyCombination>
#include <QString>
#include <array>
#include <span>

#include "common/control_ids.h"
#include "language/language_id.h"

namespace halvo {

class PlayerWindow;

// One shortcut of the player window: up to two keys (the second may be empty), what it does,
// the buttons whose tooltips name it and the menu item that shows it (MenuCommand{} none).
struct PlayerKey {
  std::array<QKeyCombination, 2> keys;
  void (*run)(PlayerWindow& window);
  std::array<ControlId, 2> buttons;
  MenuCommand menuItem;
};

// Every key of the player window, in the order the README lists them.
std::span<const PlayerKey> PlayerKeys();

// " (Space)" for a button some keys act for, in the language's words; empty for the others.
QString KeyHintFor(ControlId button, LanguageId language);

}  // namespace halvo
