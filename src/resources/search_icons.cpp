// The magnifier and the framed motion-search symbols.
#include <QRadialGradient>

#include "resources/icon_artwork.h"

namespace halvo::artwork {
namespace {

const QColor kYellow(0xff, 0xd6, 0x1f);
const QColor kDeepYellow(0xe0, 0x9c, 0x00);

// A yellow square frame around a round blue face, with two yellow triangles.
void PaintSearch(QPainter& p, bool forward) {
  // The frame has no fill, and each rectangle sits half a unit in so its 1-wide pen covers whole
  // pixels: the outer deep-yellow edge spans 0 to 28 and the yellow one inside it spans 1 to 27.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kDeepYellow, 1.0));
  p.drawRect(QRectF(0.5, 0.5, 27, 27));
  p.setPen(QPen(kYellow, 1.0));
  p.drawRect(QRectF(1.5, 1.5, 25, 25));
  // The gradient's centre (11, 10) lies up and left of the face's centre (14, 14), so the light
  // blue sits at the upper left. Its radius of 14 reaches past the 10.5 face, so the darkest blue
  // is never fully reached.
  QRadialGradient face(QPointF(11, 10), 14);
  face.setColorAt(0.0, QColor(0x5a, 0x9a, 0xf0));
  face.setColorAt(1.0, QColor(0x10, 0x3c, 0x9c));
  p.setBrush(face);
  p.setPen(QPen(QColor(0x0a, 0x2a, 0x70), 1.0));
  p.drawEllipse(QPointF(14, 14), 10.5, 10.5);
  const qreal top = 9.0, bottom = 19.0, mid = 14.0;
  // Each triangle is 7 wide. Going forward, they run from 7.5 to 14.5 and from 13.5 to 20.5, so
  // the first tip passes the second base by one unit. Going back, 28 - start mirrors them about x
  // 14, so the bases sit at 20.5 and 14.5 and the tips at 13.5 and 7.5.
  for (qreal start : {7.5, 13.5}) {
    const QPainterPath arrow =
        forward ? Polygon({{start, top}, {start + 7, mid}, {start, bottom}})
                : Polygon({{28 - start, top}, {28 - start - 7, mid}, {28 - start, bottom}});
    FillWithOutline(p, arrow, QColor(0xff, 0xf0, 0x80), kYellow, QColor(0x80, 0x58, 0x00), 0.8);
  }
}

}  // namespace

void PaintZoomIn(QPainter& p) {
  // Handle first, so the lens rim lies over its end.
  p.setPen(QPen(QColor(0x5a, 0x3a, 0x1e), 4.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15.5, 15.5), QPointF(21.0, 21.0));
  // A thinner, lighter stroke is set half a unit off the dark handle and is shorter than it, so a
  // darker edge stays visible around it.
  p.setPen(QPen(QColor(0x9a, 0x6a, 0x3a), 1.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16.0, 15.0), QPointF(20.5, 19.5));
  // The glass is lightest at (8, 8), up and left of the lens centre (10, 10).
  QRadialGradient glass(QPointF(8, 8), 9);
  glass.setColorAt(0.0, QColor(0xf4, 0xfb, 0xff));
  glass.setColorAt(1.0, QColor(0x8c, 0xc4, 0xf0));
  p.setBrush(glass);
  p.setPen(QPen(QColor(0x3a, 0x44, 0x52), 2.0));
  p.drawEllipse(QPointF(10, 10), 7.0, 7.0);
  p.setPen(QPen(QColor(255, 255, 255, 220), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock. This
  // highlight starts at 100° and spans 70°, so it runs from just left of the top to just above the
  // left side.
  p.drawArc(QRectF(5.5, 5.5, 9, 9), 100 * 16, 70 * 16);
}

// With true the triangles point right; with false they are the same shapes mirrored about the
// centre.
void PaintSearchForward(QPainter& p) { PaintSearch(p, true); }
void PaintSearchBack(QPainter& p) { PaintSearch(p, false); }

}  // namespace halvo::artwork
