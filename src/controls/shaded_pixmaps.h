#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <vector>

#include "controls/colour.h"
#include "controls/shaded_bands.h"

namespace halvo {

// Paints the bands in order: each a rounded rectangle with a 2 x 2 corner; empty ones paint
// nothing.
void PaintBands(QPainter& painter, const std::vector<ShadedBand>& bands);

// The seek bar's shaded drawings, painted once per colour and size and reused: the thumb
// whole, and the progress fill at its full length, of which each paint shows the part up to
// the fill's right edge followed by the full bar's rounded end. Between the ends every column
// of a shaded bar is the same, so the pieces match a bar painted at the fill's own length.
class ShadedPixmaps {
 public:
  void PaintBlock(QPainter& painter, Colour colour, const QRect& rect);
  void PaintBar(QPainter& painter, Colour colour, int firstStep, const QRect& fill, int fullWidth);

 private:
  struct Entry {
    Colour colour = 0;
    int firstStep = 0;  // 0 for a block
    QSize size;
    qreal pixelRatio = 1.0;
    QPixmap pixmap;
  };
  const QPixmap& Find(Colour colour, int firstStep, QSize size, qreal pixelRatio);

  std::vector<Entry> entries_;
};

}  // namespace halvo
