#pragma once

namespace halvo {

// A rectangle in dialog units or pixels: left, top, width, height.
struct TemplateRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TemplateRect&) const = default;
};

// Dialog units of an 8-point dialog font at 96 dpi. Edges are mapped one by
// one so that controls that touch in the template still touch on screen.
TemplateRect DialogUnitsToPixels(const TemplateRect& units);

}  // namespace halvo
