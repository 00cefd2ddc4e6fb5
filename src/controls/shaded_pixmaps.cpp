#include "controls/shaded_pixmaps.h"

#include "controls/qt_paint.h"

namespace halvo {
namespace {

// The columns at a shaded bar's right end that differ from its middle: the rim, the first
// band's inset and their rounded corners, with a column to spare.
constexpr int kBarEnd = 4;
// Thumb colours (rest, hover, drag, two blink colours) at one size, and the fill.
constexpr size_t kMaxEntries = 8;

}  // namespace

void PaintBands(QPainter& painter, const std::vector<ShadedBand>& bands) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (const ShadedBand& band : bands) {
    if (band.rect.IsEmpty()) continue;
    painter.setBrush(ToQColor(band.colour));
    painter.drawRoundedRect(QRectF(ToQRect(band.rect)), 1.0, 1.0);
  }
  painter.restore();
}

const QPixmap& ShadedPixmaps::Find(Colour colour, int firstStep, QSize size, qreal pixelRatio) {
  for (const Entry& e : entries_) {
    if (e.colour == colour && e.firstStep == firstStep && e.size == size &&
        e.pixelRatio == pixelRatio) {
      return e.pixmap;
    }
  }
  // A new size makes the old pictures useless.
  if (entries_.size() >= kMaxEntries) entries_.clear();
  QPixmap pixmap(size * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const ControlRect whole{0, 0, size.width(), size.height()};
  PaintBands(painter,
             firstStep == 0 ? ShadedBlock(colour, whole) : ShadedBar(colour, firstStep, whole));
  painter.end();
  entries_.push_back({colour, firstStep, size, pixelRatio, std::move(pixmap)});
  return entries_.back().pixmap;
}

void ShadedPixmaps::PaintBlock(QPainter& painter, Colour colour, const QRect& rect) {
  if (rect.isEmpty()) return;
  painter.drawPixmap(rect.topLeft(),
                     Find(colour, 0, rect.size(), painter.device()->devicePixelRatio()));
}

void ShadedPixmaps::PaintBar(QPainter& painter, Colour colour, int firstStep, const QRect& fill,
                             int fullWidth) {
  if (fill.isEmpty()) return;
  if (fill.width() < 2 * kBarEnd || fullWidth < fill.width()) {
    PaintBands(painter, ShadedBar(colour, firstStep, ToControlRect(fill)));
    return;
  }
  const qreal ratio = painter.device()->devicePixelRatio();
  const QPixmap& bar = Find(colour, firstStep, QSize(fullWidth, fill.height()), ratio);
  const int body = fill.width() - kBarEnd;
  painter.drawPixmap(QRectF(fill.x(), fill.y(), body, fill.height()), bar,
                     QRectF(0, 0, body * ratio, fill.height() * ratio));
  painter.drawPixmap(
      QRectF(fill.x() + body, fill.y(), kBarEnd, fill.height()), bar,
      QRectF((fullWidth - kBarEnd) * ratio, 0, kBarEnd * ratio, fill.height() * ratio));
}

}  // namespace halvo
