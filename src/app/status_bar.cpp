/*
 * Makes one sunken plain-text label per pane, indexed by the pane's enum value; SetParts places
 * them side by side, and the text calls reach a label through that same index.
 */
#include "app/status_bar.h"

namespace halvo {

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("statusBar"));
  for (int i = 0; i < kStatusBarPaneCount; ++i) {
    auto* pane = new QLabel(this);
    pane->setObjectName(QStringLiteral("pane%1").arg(i));
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setIndent(2);
    pane->setTextFormat(Qt::PlainText);
    panes_[i] = pane;
  }
  panes_[static_cast<int>(StatusPane::TimeOfDay)]->setAlignment(Qt::AlignCenter);
}

void StatusBar::SetParts(const std::array<int, kStatusBarPaneCount>& rightEdges) {
  int left = 0;
  for (int i = 0; i < kStatusBarPaneCount; ++i) {
    // Each pane runs from the previous right edge to its own, less a 2-pixel gap: edges {100, -1,
    // …} give widths 98 and width()−102, and panes after a -1 get width 0.
    const int right = rightEdges[i] < 0 ? width() : rightEdges[i];
    panes_[i]->setGeometry(left, 2, std::max(0, right - left - 2), height() - 2);
    left = right;
  }
}

void StatusBar::SetPaneText(StatusPane pane, const QString& text) {
  panes_[static_cast<int>(pane)]->setText(text);
}

QString StatusBar::PaneText(StatusPane pane) const {
  return panes_[static_cast<int>(pane)]->text();
}

}  // namespace halvo
