// The player window's keys: one table, wired as window-wide shortcuts, named in the buttons'
// tooltips and in the menu.
#include "app/player_keys.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include "app/player_window.h"
#include "language/key_names.h"
#include "language/qt_text.h"

namespace halvo {
namespace {

using C = ControlId;
// Value-initialised values mark an empty slot in the table's key, button and menu columns.
constexpr ControlId kNoButton{};
constexpr MenuCommand kNoMenuItem{};
constexpr QKeyCombination kNoKey{};

// Each row holds keys, action, the buttons whose tooltips name the keys, and a menu item. Rows
// with a menu item have no action of their own, because WireKeys puts their keys on that item's
// QAction instead.
const PlayerKey kPlayerKeys[] = {
    {{Qt::Key_Space, kNoKey},
     [](PlayerWindow& w) { w.PlayOrPause(); },
     {C::Play, C::Pause},
     kNoMenuItem},
    {{Qt::Key_Right, kNoKey},
     [](PlayerWindow& w) { w.StepForward(); },
     {C::StepForward, kNoButton},
     kNoMenuItem},
    {{Qt::Key_Left, kNoKey},
     [](PlayerWindow& w) { w.StepBack(); },
     {C::StepBack, kNoButton},
     kNoMenuItem},
    {{Qt::ShiftModifier | Qt::Key_Left, kNoKey},
     [](PlayerWindow& w) { w.StepBackOneFrame(); },
     {kNoButton, kNoButton},
     kNoMenuItem},
    {{Qt::Key_Plus, Qt::Key_BracketRight},
     [](PlayerWindow& w) { w.SpeedUp(); },
     {C::Faster, kNoButton},
     kNoMenuItem},
    {{Qt::Key_Minus, Qt::Key_BracketLeft},
     [](PlayerWindow& w) { w.SlowDown(); },
     {C::Slower, kNoButton},
     kNoMenuItem},
    {{Qt::Key_Up, kNoKey},
     [](PlayerWindow& w) { w.volume().StepVolume(+1); },
     {kNoButton, kNoButton},
     kNoMenuItem},
    {{Qt::Key_Down, kNoKey},
     [](PlayerWindow& w) { w.volume().StepVolume(-1); },
     {kNoButton, kNoButton},
     kNoMenuItem},
    {{Qt::Key_M, kNoKey},
     [](PlayerWindow& w) { w.volume().ToggleVoice(); },
     {C::Voice, kNoButton},
     kNoMenuItem},
    {{Qt::Key_F, kNoKey}, nullptr, {kNoButton, kNoButton}, MenuCommand::Fit},
    {{Qt::Key_PageDown, kNoKey},
     [](PlayerWindow& w) { w.MotionSearch(true); },
     {C::SearchForward, kNoButton},
     kNoMenuItem},
    {{Qt::Key_PageUp, kNoKey},
     [](PlayerWindow& w) { w.MotionSearch(false); },
     {C::SearchBack, kNoButton},
     kNoMenuItem},
    // Keys of menu items run the item's own command.
    {{Qt::ControlModifier | Qt::Key_G, kNoKey},
     nullptr,
     {kNoButton, kNoButton},
     MenuCommand::GoToTime},
    {{Qt::Key_I, kNoKey}, nullptr, {kNoButton, kNoButton}, MenuCommand::SetInPoint},
    {{Qt::Key_O, kNoKey}, nullptr, {kNoButton, kNoButton}, MenuCommand::SetOutPoint},
    {{Qt::ControlModifier | Qt::Key_E, kNoKey},
     nullptr,
     {kNoButton, kNoButton},
     MenuCommand::ExportClip},
    {{Qt::ControlModifier | Qt::Key_M, kNoKey},
     nullptr,
     {kNoButton, kNoButton},
     MenuCommand::MotionOnly},
    {{Qt::ControlModifier | Qt::Key_O, kNoKey}, nullptr, {kNoButton, kNoButton}, MenuCommand::Open},
    {{Qt::ControlModifier | Qt::Key_S, kNoKey},
     nullptr,
     {kNoButton, kNoButton},
     MenuCommand::SaveCurrent},
    // Closes the player as Escape does.
    {{Qt::ControlModifier | Qt::Key_Q, kNoKey}, nullptr, {kNoButton, kNoButton}, MenuCommand::Exit},
};

// Space and the page keys use the language's own words, the arrows are shown as arrow signs, and
// any other key is Qt's native text, such as "Ctrl+G".
QString KeyText(QKeyCombination key, LanguageId language) {
  switch (key.key()) {
    case Qt::Key_Space:
      return ToQString(KeyName(language, NamedKey::Space));
    case Qt::Key_PageUp:
      return ToQString(KeyName(language, NamedKey::PageUp));
    case Qt::Key_PageDown:
      return ToQString(KeyName(language, NamedKey::PageDown));
    case Qt::Key_Right:
      return QStringLiteral("→");
    case Qt::Key_Left:
      return QStringLiteral("←");
    default:
      return QKeySequence(key).toString(QKeySequence::NativeText);
  }
}

// Modifiers and key must both match exactly, and empty slots are skipped so they never match.
bool IsPlayerKey(QKeyCombination pressed) {
  for (const PlayerKey& entry : kPlayerKeys) {
    for (QKeyCombination key : entry.keys) {
      if (key != kNoKey && key == pressed) return true;
    }
  }
  return false;
}

// Edits, sliders and lists take arrows, Space and typed characters for themselves before any
// shortcut sees them; for the player's keys the shortcut comes first, whatever has the focus.
class PlayerKeysFirst : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      auto* key = static_cast<QKeyEvent*>(event);
      // The keypad's + and - are the same keys.
      const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier,
                                    static_cast<Qt::Key>(key->key()));
      // The second try without Shift lets a listed plain key act with Shift held: Shift+Right
      // counts because Right is listed, while Shift+Left matches its own row directly.
      if (IsPlayerKey(pressed) ||
          IsPlayerKey(
              QKeyCombination(pressed.keyboardModifiers() & ~Qt::ShiftModifier, pressed.key()))) {
        // Ignoring the override hands the key to the shortcuts instead of the focused widget, and
        // returning true keeps the widget from handling the override itself.
        event->ignore();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

std::span<const PlayerKey> PlayerKeys() { return kPlayerKeys; }

QString KeyHintFor(ControlId button, LanguageId language) {
  QStringList keys;
  for (const PlayerKey& entry : kPlayerKeys) {
    // A row counts when either of its two button slots names this button.
    if (entry.buttons[0] != button && entry.buttons[1] != button) continue;
    for (QKeyCombination key : entry.keys) {
      if (key != kNoKey) keys << KeyText(key, language);
    }
  }
  // For Faster this gives " (+, ])" from Qt's native names; for Play it gives the language's word
  // for Space in brackets.
  return keys.isEmpty() ? QString() : QStringLiteral(" (") + keys.join(QStringLiteral(", ")) + ')';
}

void PlayerWindow::WireKeys() {
  for (const PlayerKey& entry : kPlayerKeys) {
    for (QKeyCombination key : entry.keys) {
      if (key == kNoKey) continue;
      // A row with a menu item sets its key on that item's action, so the menu shows the key and
      // pressing it runs the item's command.
      if (entry.menuItem != kNoMenuItem) {
        QAction* action = menuActions_.at(entry.menuItem);
        action->setShortcut(QKeySequence(key));
        // The window's own too: full screen hides the menu bar, and the keys go on working.
        addAction(action);
        continue;
      }
      auto* shortcut = new QShortcut(QKeySequence(key), this);
      // The window context fires the shortcut whichever child of the window has the focus.
      shortcut->setContext(Qt::WindowShortcut);
      // The row's function pointer is captured by value and is called with this window.
      connect(shortcut, &QShortcut::activated, this, [this, run = entry.run] { run(*this); });
    }
  }
  // The filter is parented to the window, and it is installed only on the children client_ holds
  // at this moment.
  auto* filter = new PlayerKeysFirst(this);
  for (QWidget* child : client_->findChildren<QWidget*>()) child->installEventFilter(filter);
}

}  // namespace halvo
