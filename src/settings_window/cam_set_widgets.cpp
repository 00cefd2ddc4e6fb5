/*
 * Implements the dialog's two custom controls and the width of a combo box's text field.
 * SpinArrows stacks two auto-repeating arrow buttons that emit stepped(+1) or stepped(-1), and it
 * splits its height between them on each resize. DropDownNotifyingComboBox signals before its list
 * opens, widens the open list to its longest entry, and paints the closed box with the current
 * text elided in the middle. The elided width is what ComboTextWidth gets from the style for the
 * edit field.
 */
#include "settings_window/cam_set_widgets.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>

namespace halvo {

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (auto [button, arrow, delta] :
       {std::tuple{up_, Qt::UpArrow, +1}, {down_, Qt::DownArrow, -1}}) {
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // With no focus, clicking an arrow leaves keyboard focus on whatever control had it.
    button->setFocusPolicy(Qt::NoFocus);
    // The delta is copied into the lambda, because the loop variable ends with the loop.
    connect(button, &QToolButton::clicked, this, [this, d = delta] { emit stepped(d); });
  }
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
}

void SpinArrows::resizeEvent(QResizeEvent*) {
  // An odd height gives the extra pixel to the down button: a height of 21 gives up 10 and down
  // 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

void DropDownNotifyingComboBox::showPopup() {
  // The signal goes out before the entries are measured, so entries a handler adds are counted in
  // the width.
  emit aboutToDropDown();
  int longest = 0;
  for (int i = 0; i < count(); ++i) {
    longest = std::max(longest, view()->fontMetrics().horizontalAdvance(itemText(i)));
  }
  // Room for the entry's margins, the list's frame and a scroll bar.
  const int margins = 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                      2 * view()->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  view()->setMinimumWidth(longest + margins + 8);
  QComboBox::showPopup();
}

void DropDownNotifyingComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The frame and arrow are drawn from the unchanged option. Only the label is then drawn with the
  // text shortened in the middle to the edit field's width.
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText =
      fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, ComboTextWidth(*this));
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

int ComboTextWidth(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  return combo.style()
      ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
      .width();
}

}  // namespace halvo
