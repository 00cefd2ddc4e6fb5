/*
 * Switches the player window in and out of full screen, and shows a bar of controls over the
 * picture while the mouse moves. Window shortcuts and an event filter on the picture and on the
 * bar panel drive Toggle and ShowBar. A single-shot timer hides the bar kBarShownMs after the last
 * move, unless the pointer rests on the panel. Enter saves the window state and Leave restores it;
 * each then calls the layout callback so the controls fit the new mode.
 */
#include "app/full_screen_mode.h"

#include <QCursor>
#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "playback/video_area_widget.h"

namespace halvo {

FullScreenMode::FullScreenMode(QWidget& window, QWidget& menuBar, VideoAreaWidget& picture,
                               std::vector<QWidget*> bar, std::function<void()> layOut)
    : QObject(&window),
      window_(window),
      menuBar_(menuBar),
      picture_(picture),
      bar_(std::move(bar)),
      layOut_(std::move(layOut)) {
  // Window-wide keys: they reach us whichever control has the focus.
  auto* toggle = new QShortcut(QKeySequence(Qt::Key_F11), &window_);
  connect(toggle, &QShortcut::activated, this, &FullScreenMode::Toggle);
  leave_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
  // Escape stays disabled until Enter, so it is not taken outside full screen.
  leave_->setEnabled(false);
  connect(leave_, &QShortcut::activated, this, &FullScreenMode::Leave);

  // The panel shares the picture's parent, so raising it puts it over the picture.
  panel_ = new QWidget(picture_.parentWidget());
  panel_->setObjectName(QStringLiteral("fullScreenBar"));
  panel_->setAutoFillBackground(true);
  panel_->hide();
  // Mouse tracking makes moves over the panel reach eventFilter too, which keeps the bar shown.
  panel_->setMouseTracking(true);
  panel_->installEventFilter(this);

  picture_.installEventFilter(this);
  barTimer_.setSingleShot(true);
  barTimer_.setInterval(kBarShownMs);
  connect(&barTimer_, &QTimer::timeout, this, [this] {
    // Not while the pointer rests on the bar: the user is about to use it.
    if (panel_->rect().contains(panel_->mapFromGlobal(QCursor::pos()))) {
      // The timer restarts instead of hiding the bar, so the check repeats every kBarShownMs.
      barTimer_.start();
    } else {
      HideBar();
    }
  });
}

void FullScreenMode::Toggle() {
  if (active_) {
    Leave();
  } else {
    Enter();
  }
}

void FullScreenMode::Enter() {
  active_ = true;
  savedStates_ = window_.windowState();
  leave_->setEnabled(true);
  menuBar_.hide();
  // The picture covers the other controls; the bar goes over it when shown.
  picture_.raise();
  picture_.setMouseTracking(true);
  picture_.setCursor(Qt::BlankCursor);
  // Maximised is taken out and full screen added; savedStates_ keeps the maximised flag for Leave
  // to restore.
  window_.setWindowState((savedStates_ & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
  layOut_();
}

void FullScreenMode::Leave() {
  // Both Escape and Toggle can call Leave; when not active it does nothing.
  if (!active_) return;
  active_ = false;
  leave_->setEnabled(false);
  HideBar();
  picture_.unsetCursor();
  picture_.setMouseTracking(false);
  picture_.lower();
  menuBar_.show();
  window_.setWindowState(savedStates_);
  layOut_();
}

void FullScreenMode::ShowBar() {
  barTimer_.start();
  // The timer restarts on every move. Showing and raising happen only on the first move.
  if (barShown_) return;
  barShown_ = true;
  picture_.unsetCursor();
  panel_->show();
  panel_->raise();
  // The bar's controls are raised after the panel, so they sit on top of it.
  for (QWidget* control : bar_) control->raise();
}

void FullScreenMode::HideBar() {
  barTimer_.stop();
  if (!barShown_) return;
  barShown_ = false;
  panel_->hide();
  // The picture goes back over the other controls it covers in full screen.
  picture_.raise();
  if (active_) picture_.setCursor(Qt::BlankCursor);
}

bool FullScreenMode::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &picture_ && event->type() == QEvent::MouseButtonDblClick) {
    Toggle();
    // The double click is consumed and does not reach the picture.
    return true;
  }
  // Moves count only in full screen, over the picture or the panel; the event still passes on.
  if (active_ && event->type() == QEvent::MouseMove) ShowBar();
  return QObject::eventFilter(watched, event);
}

}  // namespace halvo
