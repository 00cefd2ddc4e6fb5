/*
 * Lays labelled thumbnails out on a grid in one RGB image, and formats media positions as clock
 * text. DrawContactSheet first measures every tile so that all rows share the tallest scaled
 * picture height. It then paints the tiles left to right and top to bottom, centring shorter
 * pictures within that height and writing the label lines beneath each one. It records each
 * picture's rectangle in tile order, so a caller can pair rectangles with its own per-tile data by
 * index. ScaledHeight is the proportional-height rule that both passes use.
 */
#include "contact_sheet.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace halvo {
namespace {

constexpr int kGap = 8;
constexpr int kLabelLines = 3;
constexpr int kFontPixels = 12;
const QColor kBackground(0x20, 0x20, 0x20);
const QColor kLabelText(0xE8, 0xE8, 0xE8);
const QColor kTimeOfDayText(0xFF, 0xC8, 0x60);  // told apart from the position at a glance

// Height of the picture once it is scaled to `width` with its aspect ratio kept, and never less
// than 1. A zero-width or null picture gives 0. The 64-bit product keeps height*width from
// overflowing. For example, 1280x720 at width 240 gives 720*240/1280 = 135.
int ScaledHeight(const QImage& picture, int width) {
  if (picture.width() <= 0) return 0;
  return std::max(1, static_cast<int>(int64_t{picture.height()} * width / picture.width()));
}

}  // namespace

std::string ClipPositionText(int64_t ticks) {
  // At 100 ns per tick, 1,000,000 ticks make one tenth of a second. Division truncates, and
  // negative input clamps to 0. For example, 653,000,000 ticks give 653 tenths and 65 s, which
  // print as "00:01:05.3".
  const int64_t tenths = std::max<int64_t>(0, ticks / 1'000'000);
  const int64_t seconds = tenths / 10;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60), static_cast<long long>(tenths % 10));
  return text;
}

ContactSheet DrawContactSheet(const std::vector<SheetTile>& tiles, const SheetLook& look) {
  QFont font;
  font.setPixelSize(kFontPixels);
  const QFontMetrics metrics(font);
  // Three lines are reserved (name, frame with position, recorded time) even when a tile has no
  // time, so every cell has the same height.
  const int labelHeight = metrics.lineSpacing() * kLabelLines;

  // Pictures of clips of different sizes share a row height: the tallest thumbnail's.
  int pictureHeight = 0;
  for (const SheetTile& tile : tiles) {
    pictureHeight = std::max(pictureHeight, ScaledHeight(tile.picture, look.thumbWidth));
  }
  // Columns never exceed the tile count, so 2 tiles at 4 columns make a sheet 2 cells wide. The
  // minimum of 1 keeps the divisions below defined when the list is empty. Rows round up, so 5
  // tiles at 4 columns give 2 rows.
  const int columns = std::max(1, std::min<int>(look.columns, static_cast<int>(tiles.size())));
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  const int cellWidth = look.thumbWidth + kGap;
  const int cellHeight = pictureHeight + labelHeight + kGap;

  ContactSheet sheet;
  // Each cell carries its gap on the right and bottom, and one more kGap closes the left and top
  // border. For example, 4 columns at width 240 give 4*248+8 = 1000 pixels.
  sheet.image = QImage(columns * cellWidth + kGap, rows * cellHeight + kGap, QImage::Format_RGB32);
  sheet.image.fill(kBackground);
  QPainter painter(&sheet.image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  painter.setPen(kLabelText);
  for (size_t i = 0; i < tiles.size(); ++i) {
    const SheetTile& tile = tiles[i];
    const int left = kGap + static_cast<int>(i % columns) * cellWidth;
    const int top = kGap + static_cast<int>(i / columns) * cellHeight;
    const int height = ScaledHeight(tile.picture, look.thumbWidth);
    const QRect picture(left, top + (pictureHeight - height) / 2, look.thumbWidth, height);
    // Ignoring the aspect ratio here distorts nothing, because the target size already comes from
    // ScaledHeight's proportional height.
    painter.drawImage(picture.topLeft(), tile.picture.scaled(picture.size(), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation));
    sheet.pictures.push_back(picture);

    const int line = metrics.lineSpacing();
    // The name line starts 2 pixels below the shared picture area, so labels line up across a row
    // whatever each picture's own height. Long names are elided in the middle to fit the thumbnail
    // width.
    const QRect name(left, top + pictureHeight + 2, look.thumbWidth, line);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(QString::fromStdString(tile.clipName), Qt::ElideMiddle,
                                        look.thumbWidth));
    const QRect where = name.translated(0, line);
    painter.drawText(where, Qt::AlignLeft | Qt::AlignVCenter,
                     QString("#%1").arg(static_cast<qlonglong>(tile.frame)));
    painter.drawText(where, Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(tile.position));
    if (tile.recordedAt) {
      // The pen changes only for the time line and is set back afterwards, so the next tile's
      // labels are drawn in the label colour.
      painter.setPen(kTimeOfDayText);
      painter.drawText(where.translated(0, line), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(*tile.recordedAt));
      painter.setPen(kLabelText);
    }
  }
  return sheet;
}

}  // namespace halvo
