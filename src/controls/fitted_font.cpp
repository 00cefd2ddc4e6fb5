#include "controls/fitted_font.h"

#include <QFontMetrics>

namespace halvo {
namespace {

constexpr double kSmallestPointSize = 5.0;
constexpr double kPointStep = 0.25;

}  // namespace

void FitFontToTexts(QWidget& widget, const QStringList& texts) {
  const int room = widget.contentsRect().width();
  QFont font = widget.font();
  const auto fits = [&] {
    const QFontMetrics metrics(font);
    for (const QString& text : texts) {
      if (metrics.horizontalAdvance(text) > room) return false;
    }
    return true;
  };
  while (!fits() && font.pointSizeF() - kPointStep >= kSmallestPointSize) {
    font.setPointSizeF(font.pointSizeF() - kPointStep);
  }
  widget.setFont(font);
}

}  // namespace halvo
