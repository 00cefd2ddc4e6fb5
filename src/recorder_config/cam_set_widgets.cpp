/*
 * Builds two dialog widgets: stacked arrow buttons that emit a signed step, and a combo box that
 * signals before its popup opens so that its list can be filled first.
 */
#include "recorder_config/cam_set_widgets.h"

#include <QToolButton>

namespace halvo {

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (auto [button, arrow, delta] :
       {std::tuple{up_, Qt::UpArrow, +1}, {down_, Qt::DownArrow, -1}}) {
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, d = delta] { emit stepped(d); });
  }
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
}

void SpinArrows::resizeEvent(QResizeEvent*) {
  // With an odd height the lower button takes the extra pixel: a height of 21 gives 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

void DropDownNotifyingComboBox::showPopup() {
  // Emitted before the base call, so the popup shows whatever the slots put in the list.
  emit aboutToDropDown();
  QComboBox::showPopup();
}

}  // namespace halvo
