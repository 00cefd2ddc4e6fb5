#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/control_ids.h"
#include "common/dialog_units.h"

namespace halvo {

enum class ControlKind {
  VideoArea,
  HorizontalScrollBar,
  VerticalScrollBar,
  SeekBar,
  StaticText,
  IconButton,
  VolumeBar,
  GroupBox,
  ListBox,
  PushButton,
  Edit,
  DefaultButton,
  StaticIcon,
};

struct ControlTemplate {
  ControlId id;
  ControlKind kind;
  TemplateRect units;
  std::u16string_view text;
  bool visible;
};

// The player window's caption; the playing clip's name follows it.
inline constexpr std::u16string_view kPlayerCaption = u"Halvo AVI Player";
// "Halvo AVI Player - clip.avi", or the caption alone for no clip.
std::u16string PlayerWindowTitle(std::u16string_view clipName);

// The player window: its client size in dialog units and its controls in tab order.
inline constexpr TemplateRect kPlayerWindowUnits{0, 0, 603, 381};
std::span<const ControlTemplate> PlayerControls();
TemplateRect TemplateUnitsOf(ControlId id);

inline constexpr int kStatusPaneCount = 6;
// After the six panes, at the right end: the time of day of the shown picture.
inline constexpr int kTimeOfDayPane = kStatusPaneCount;
inline constexpr int kStatusBarPaneCount = kStatusPaneCount + 1;
// Right edges of the status bar's panes for a status bar of the given width; -1 runs to the end.
std::array<int, kStatusBarPaneCount> StatusPaneRightEdges(int statusBarWidth);

}  // namespace halvo
