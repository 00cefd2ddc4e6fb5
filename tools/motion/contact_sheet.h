#pragma once

#include <QImage>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "motion_command_line.h"

namespace halvo {

// One thumbnail of the sheet and its label: the clip's name, the frame number, the position in
// the clip and, where the clip carries them, the date and time of day.
struct SheetTile {
  QImage picture;
  std::string clipName;
  int64_t frame = 0;
  std::string position;                   // "00:01:05.3"
  std::optional<std::string> recordedAt;  // "2024-05-10 08:00:07"
};

// Where each tile's picture landed on the sheet, in tile order.
struct ContactSheet {
  QImage image;
  std::vector<QRect> pictures;
};

// The tiles row by row, `columns` to a row, each picture scaled to the thumbnail width (its
// height in proportion) with its label under it.
ContactSheet DrawContactSheet(const std::vector<SheetTile>& tiles, const SheetLook& look);

// "hh:mm:ss.t" of a media time in 100 ns units, truncated to the tenth of a second.
std::string ClipPositionText(int64_t ticks);

}  // namespace halvo
