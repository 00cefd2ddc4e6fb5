/*
 * Shrinks a widget's font in quarter-point steps and sets it on the widget after each step, so the
 * caller's test measures the new size; shrinking stops at 5 points.
 */
#include "controls/fitted_font.h"

#include <QFontMetrics>

namespace halvo {
namespace {

constexpr double kSmallestPointSize = 5.0;
constexpr double kPointStep = 0.25;

}  // namespace

void ShrinkFontUntil(QWidget& widget, const std::function<bool()>& fits) {
  QFont font = widget.font();
  // A step is taken only if it leaves at least 5 points: from 5.6 the font goes to 5.35, then to
  // 5.1, and stops there.
  while (!fits() && font.pointSizeF() - kPointStep >= kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - kPointStep);
    widget.setFont(font);
  }
}

void FitFontToTexts(QWidget& widget, const QStringList& texts) {
  const int room = widget.contentsRect().width();
  ShrinkFontUntil(widget, [&] {
    const QFontMetrics metrics(widget.font());
    for (const QString& text : texts) {
      if (metrics.horizontalAdvance(text) > room) return false;
    }
    return true;
  });
}

}  // namespace halvo
