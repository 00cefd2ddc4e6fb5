#pragma once

#include <cstdint>

#include "common/control_ids.h"
#include "common/dialog_units.h"

namespace halvo {

// The edges of the window a control keeps its distance to when the window grows. A control held
// at both opposite edges stretches; held at neither it stays where the template puts it.
enum AnchorEdge : uint8_t {
  kAnchorLeft = 1,
  kAnchorTop = 2,
  kAnchorRight = 4,
  kAnchorBottom = 8,
};

uint8_t PlayerControlAnchors(ControlId id);

// A control's rectangle (template pixels) in a window grown by the given amounts beyond its
// template size; the window never gets smaller than the template, so negative growth counts as 0.
TemplateRect AnchoredRect(const TemplateRect& templatePixels, uint8_t anchors, int grownWidth,
                          int grownHeight);

// Whether the control is part of the bar shown over the picture in full screen: the transport
// row, the sound, motion search and the seek bar with its time labels. Zoom In is not: full
// screen fits the picture.
bool OnFullScreenBar(ControlId id);

}  // namespace halvo
