#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QShortcut;
class QWidget;

namespace halvo {

class VideoAreaWidget;

// Full screen of the player window: the picture alone on black (the window fits it while this is
// active); moving the mouse shows the bar (the transport row, motion search, the seek bar and
// the status bar with the speed and the time of day) over the picture for a few seconds. F11 and
// a double click on the picture toggle it; Escape only leaves it. Leaving restores the window's
// state (normal or maximised) and what was shown.
class FullScreenMode : public QObject {
  Q_OBJECT

 public:
  // layOut places the controls for the window's mode and size; it is called on every change.
  FullScreenMode(QWidget& window, QWidget& menuBar, VideoAreaWidget& picture,
                 std::vector<QWidget*> bar, std::function<void()> layOut);

  bool IsActive() const { return active_; }
  bool BarShown() const { return barShown_; }
  // The panel behind the bar's controls.
  QWidget* BarPanel() const { return panel_; }
  void Toggle();

  static constexpr int kBarShownMs = 3000;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Enter();
  void Leave();
  void ShowBar();
  void HideBar();

  QWidget& window_;
  QWidget& menuBar_;
  VideoAreaWidget& picture_;
  std::vector<QWidget*> bar_;
  std::function<void()> layOut_;
  QWidget* panel_ = nullptr;
  QShortcut* leave_ = nullptr;  // Escape, only while in full screen
  QTimer barTimer_;
  bool active_ = false;
  bool barShown_ = false;
  Qt::WindowStates savedStates_;
};

}  // namespace halvo
