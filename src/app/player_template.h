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

// The status bar's panes from left to right: six with a label, then at the right end the time
// of day of the shown picture.
enum class StatusPane : int {
  FileName,
  Speed,
  Zoom,
  Resolution,
  FrameRate,
  RecordDate,
  TimeOfDay,
};
inline constexpr int kStatusPaneCount = 6;  // the labelled ones
inline constexpr int kStatusBarPaneCount = kStatusPaneCount + 1;
// The labelled panes in order.
inline constexpr std::array<StatusPane, kStatusPaneCount> kLabelledPanes{
    StatusPane::FileName,   StatusPane::Speed,     StatusPane::Zoom,
    StatusPane::Resolution, StatusPane::FrameRate, StatusPane::RecordDate};
// Right edges of the status bar's panes for a status bar of the given width; -1 runs to the end.
std::array<int, kStatusBarPaneCount> StatusPaneRightEdges(int statusBarWidth);

}  // namespace halvo
