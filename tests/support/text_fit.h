#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

#include "settings_window/cam_set_widgets.h"

namespace halvo {

// The texts of the visible controls under root that their control cuts off, each as
// "<control>: <text>". A drop-down list that elides its closed box on purpose (elidingList) is
// left out: its open list shows the entries, checked where it opens.
inline QStringList TextsCutOff(const QWidget& root, const QWidget* elidingList = nullptr) {
  QStringList cut;
  const auto note = [&](const QWidget& widget, const QString& text, bool fits) {
    if (!fits) cut << widget.objectName() + ": " + text;
  };
  for (const QWidget* widget : root.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&root)) continue;
    const QFontMetrics metrics = widget->fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (label->text().isEmpty()) continue;
      note(*label, label->text(),
           label->wordWrap()
               ? label->heightForWidth(label->width()) <= label->height()
               : metrics.horizontalAdvance(label->text()) <= label->contentsRect().width());
    } else if (qobject_cast<const QCheckBox*>(widget) ||
               qobject_cast<const QRadioButton*>(widget)) {
      const auto* button = qobject_cast<const QAbstractButton*>(widget);
      note(*button, button->text(), button->sizeHint().width() <= button->width());
    } else if (const auto* push = qobject_cast<const QPushButton*>(widget)) {
      if (push->text().isEmpty()) continue;
      // Where the style draws the label.
      QStyleOptionButton option;
      option.initFrom(push);
      option.text = push->text();
      const QRect room =
          push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
      note(*push, push->text(), metrics.horizontalAdvance(push->text()) <= room.width());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      note(*group, group->title(), metrics.horizontalAdvance(group->title()) + 8 <= group->width());
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
      if (combo == elidingList) continue;
      for (int i = 0; i < combo->count(); ++i) {
        note(*combo, combo->itemText(i),
             metrics.horizontalAdvance(combo->itemText(i)) <= ComboTextWidth(*combo));
      }
    }
  }
  return cut;
}

}  // namespace halvo
