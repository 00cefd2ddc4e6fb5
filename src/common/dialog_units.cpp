/*
 * Converts dialog-unit rectangles to pixels by the fixed integer ratios 3/2 across and 13/8 down.
 */
#include "common/dialog_units.h"

namespace halvo {
namespace {

constexpr int XPixels(int units) { return units * 3 / 2; }
constexpr int YPixels(int units) { return units * 13 / 8; }

}  // namespace

TemplateRect DialogUnitsToPixels(const TemplateRect& units) {
  const int left = XPixels(units.x);
  const int top = YPixels(units.y);
  // The size comes from the converted edges. With x 3 and width 3, the edges map to 4 and 9, so
  // the width is 5, and a neighbour at x 6 starts at 9 and still touches.
  return {left, top, XPixels(units.x + units.width) - left, YPixels(units.y + units.height) - top};
}

}  // namespace halvo
