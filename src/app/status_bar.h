#pragma once

#include <QFrame>
#include <QLabel>
#include <array>

#include "app/player_template.h"

namespace halvo {

// The player window's status bar along the bottom of its client area: the six panes, then
// the time of day.
class StatusBar : public QFrame {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent);

  // Lays the panes out with the given right edges (-1: to the right end).
  void SetParts(const std::array<int, kStatusBarPaneCount>& rightEdges);
  void SetPaneText(StatusPane pane, const QString& text);
  QString PaneText(StatusPane pane) const;

  static constexpr int kHeight = 22;

 private:
  std::array<QLabel*, kStatusBarPaneCount> panes_{};
};

}  // namespace halvo
