/*
 * Decides how each player control follows the window as it grows, and which controls stay on the
 * full-screen bar. PlayerControlAnchors maps a control id to edge flags, and AnchoredRect moves or
 * stretches a template rectangle by the growth along those edges. OnFullScreenBar picks out the
 * playback, time, sound and motion-search controls.
 */
#include "app/player_layout.h"

#include <algorithm>

namespace halvo {

uint8_t PlayerControlAnchors(ControlId id) {
  using C = ControlId;
  constexpr uint8_t kAll = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom;
  constexpr uint8_t kBottomLeft = kAnchorLeft | kAnchorBottom;
  constexpr uint8_t kBottomRight = kAnchorRight | kAnchorBottom;
  constexpr uint8_t kBottomWide = kAnchorLeft | kAnchorRight | kAnchorBottom;
  constexpr uint8_t kRightTall = kAnchorTop | kAnchorRight | kAnchorBottom;
  switch (id) {
    case C::VideoArea:
      return kAll;
    case C::PanHorizontalBar:
    case C::SeekBar:
      return kBottomWide;
    case C::PanVerticalBar:
    case C::PlayListGroup:
    case C::PlayList:
      return kRightTall;
    case C::Stop:
    case C::BackPlay:
    case C::Slower:
    case C::StepBack:
    case C::Play:
    case C::StepForward:
    case C::Faster:
    case C::Pause:
    case C::ZoomIn:
      return kBottomLeft;
    default:  // time labels, sound, playlist buttons, motion search, the hidden controls
      return kBottomRight;
  }
}

TemplateRect AnchoredRect(const TemplateRect& r, uint8_t anchors, int grownWidth, int grownHeight) {
  // Negative growth is treated as zero, so a window smaller than the template never moves or
  // shrinks any control.
  const int dx = std::max(0, grownWidth);
  const int dy = std::max(0, grownHeight);
  TemplateRect out = r;
  // Anchored right and left, a control stretches; anchored right only, it moves. For example,
  // width 50 at x 10 grown by 30 becomes width 80, or x 40.
  if (anchors & kAnchorRight) {
    if (anchors & kAnchorLeft) {
      out.width += dx;
    } else {
      out.x += dx;
    }
  }
  if (anchors & kAnchorBottom) {
    if (anchors & kAnchorTop) {
      out.height += dy;
    } else {
      out.y += dy;
    }
  }
  return out;
}

bool OnFullScreenBar(ControlId id) {
  using C = ControlId;
  switch (id) {
    case C::SeekBar:
    case C::ElapsedTime:
    case C::TotalTime:
    case C::Stop:
    case C::BackPlay:
    case C::Slower:
    case C::StepBack:
    case C::Play:
    case C::StepForward:
    case C::Faster:
    case C::Pause:
    case C::Voice:
    case C::VolumeBar:
    case C::MotionSearchGroup:
    case C::SearchBack:
    case C::SearchForward:
    case C::SearchLevel:
      return true;
    default:
      return false;
  }
}

}  // namespace halvo
