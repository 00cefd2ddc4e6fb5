/*
 * Keeps the player window's fixed control table, with each control's id, kind, rectangle in dialog
 * units, starting text and visibility in tab order, and answers lookups on it. PlayerControls
 * hands out the whole constexpr table, and TemplateUnitsOf finds one control's rectangle by id.
 * PlayerWindowTitle adds a clip name to the caption, and StatusPaneRightEdges places the status
 * bar panes from the bar's width. Nothing here changes at run time, so the functions share no
 * mutable state and need no call order.
 */
#include "app/player_template.h"

namespace halvo {
namespace {

using K = ControlKind;
using C = ControlId;

// Rectangles are x, y, width, height (the elapsed label starts at 363 = 7 + 354 + 2, just past the
// seek bar); entries marked false, such as the pan bars, start out not visible.
constexpr std::array kControls{
    ControlTemplate{C::VideoArea, K::VideoArea, {7, 6, 425, 298}, u"", true},
    ControlTemplate{C::PanHorizontalBar, K::HorizontalScrollBar, {7, 304, 425, 9}, u"", false},
    ControlTemplate{C::PanVerticalBar, K::VerticalScrollBar, {432, 4, 9, 309}, u"", false},
    ControlTemplate{C::SeekBar, K::SeekBar, {7, 313, 354, 12}, u"", true},
    ControlTemplate{C::ElapsedTime, K::StaticText, {363, 315, 35, 9}, u"00:00:00", true},
    ControlTemplate{C::TotalTime, K::StaticText, {400, 315, 40, 9}, u"/00:00:00", true},
    ControlTemplate{C::Stop, K::IconButton, {64, 330, 18, 15}, u"", true},
    ControlTemplate{C::BackPlay, K::IconButton, {88, 330, 17, 15}, u"", true},
    ControlTemplate{C::Slower, K::IconButton, {113, 330, 18, 15}, u"", true},
    ControlTemplate{C::StepBack, K::IconButton, {137, 330, 18, 15}, u"", true},
    ControlTemplate{C::Play, K::IconButton, {162, 327, 24, 20}, u"", true},
    ControlTemplate{C::StepForward, K::IconButton, {193, 330, 18, 15}, u"", true},
    ControlTemplate{C::Faster, K::IconButton, {219, 330, 18, 15}, u"", true},
    ControlTemplate{C::Pause, K::IconButton, {246, 330, 18, 15}, u"", true},
    ControlTemplate{C::ZoomIn, K::IconButton, {271, 330, 18, 15}, u"", true},
    ControlTemplate{C::Voice, K::IconButton, {355, 331, 18, 15}, u"", true},
    ControlTemplate{C::VolumeBar, K::VolumeBar, {373, 335, 59, 10}, u"", true},
    ControlTemplate{C::PlayListGroup, K::GroupBox, {443, 1, 150, 300}, u"PlayList", true},
    ControlTemplate{C::PlayList, K::ListBox, {449, 14, 137, 261}, u"", true},
    ControlTemplate{C::PreviousFile, K::PushButton, {448, 280, 51, 15}, u"Previous file", true},
    ControlTemplate{C::NextFile, K::PushButton, {499, 280, 51, 15}, u"Next file", true},
    ControlTemplate{C::Delete, K::PushButton, {552, 280, 35, 15}, u"Delete", true},
    ControlTemplate{C::MotionSearchGroup, K::GroupBox, {443, 318, 71, 30}, u"Motion Search", true},
    ControlTemplate{C::SearchBack, K::IconButton, {449, 330, 18, 15}, u"", true},
    ControlTemplate{C::SearchForward, K::IconButton, {467, 330, 18, 15}, u"", true},
    ControlTemplate{C::SearchLevel, K::Edit, {486, 331, 22, 12}, u"", true},
    ControlTemplate{C::Ok, K::DefaultButton, {566, 311, 27, 17}, u"OK", false},
    ControlTemplate{C::Cancel, K::PushButton, {566, 331, 27, 17}, u"Cancel", false},
    ControlTemplate{C::SearchStop, K::IconButton, {535, 313, 27, 17}, u"Stop", false},
    ControlTemplate{C::ZoomOut, K::IconButton, {536, 332, 27, 17}, u"Out", false},
    ControlTemplate{C::StaticIcon, K::StaticIcon, {445, 353, 20, 20}, u"", false},
};

}  // namespace

// The span points at static storage and stays valid for the whole program.
std::span<const ControlTemplate> PlayerControls() { return kControls; }

std::u16string PlayerWindowTitle(std::u16string_view clipName) {
  std::u16string title(kPlayerCaption);
  if (!clipName.empty()) title.append(u" - ").append(clipName);
  return title;
}

// First match wins; an id missing from the table yields a value-initialised TemplateRect rather
// than an error.
TemplateRect TemplateUnitsOf(ControlId id) {
  for (const ControlTemplate& control : kControls) {
    if (control.id == id) return control.units;
  }
  return {};
}

// Worked example for width 1000: edges 280, 380, 480, 620, 760, 930, -1, so File name gets 280,
// Speed and Zoom 100 each, Resolution and Frame rate 140 each, Record date 170, and the time of
// day runs from 930 to the end.
std::array<int, kStatusBarPaneCount> StatusPaneRightEdges(int statusBarWidth) {
  const int w = statusBarWidth;
  // Speed, zoom and record date give up what their texts leave free to the time of day.
  return {w - 720, w - 620, w - 520, w - 380, w - 240, w - 70, -1};
}

}  // namespace halvo
