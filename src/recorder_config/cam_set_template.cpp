/*
 * Holds the fixed layout of the camera-settings dialog as a table of control templates: id, kind,
 * rectangle in dialog units, starting text, and optionally visibility and enabled state. Alongside
 * it are the starting entries of three drop-down lists, the pairing of each spin with its number
 * edit, and the two radio groups. The exported functions only look things up in these tables; none
 * of them changes state. RoomToTheRight measures free space against the whole table, so adding or
 * moving a template can change its answer for neighbouring controls.
 */
#include "recorder_config/cam_set_template.h"

#include <algorithm>
#include <array>
#include <utility>

namespace halvo {
namespace {

using K = CamSetControlKind;
using C = CamSetControlId;
// These name the template's two trailing booleans, which are read as visible then enabled. The
// schedule Start/Stop rows pass kShown only so that they can pass kDisabled after it.
constexpr bool kHidden = false;
constexpr bool kShown = true;
constexpr bool kDisabled = false;

// Each rectangle is {x, y, width, height} in dialog units. Lookups take the first template with a
// matching id, so each id should appear once.
constexpr std::array kControls{
    CamSetControlTemplate{C::Looping, K::CheckBox, {12, 166, 41, 10}, u"Looping"},
    CamSetControlTemplate{C::LcdMore, K::RadioButton, {22, 114, 36, 10}, u"More"},
    CamSetControlTemplate{C::LcdMid, K::RadioButton, {65, 114, 29, 10}, u"Mid"},
    CamSetControlTemplate{C::LcdLess, K::RadioButton, {102, 114, 30, 10}, u"Less"},
    CamSetControlTemplate{C::Ok, K::DefaultPushButton, {229, 206, 50, 14}, u"OK"},
    CamSetControlTemplate{C::Cancel, K::PushButton, {281, 206, 50, 14}, u"Cancel"},
    CamSetControlTemplate{C::RecordMode, K::DropDownList, {72, 30, 64, 44}, u""},
    CamSetControlTemplate{C::BandingAuto, K::RadioButton, {22, 82, 34, 10}, u"Auto"},
    CamSetControlTemplate{C::Banding60, K::RadioButton, {65, 82, 27, 10}, u"60"},
    CamSetControlTemplate{C::Banding50, K::RadioButton, {102, 82, 27, 10}, u"50"},
    CamSetControlTemplate{C::BandingFilterGroup, K::GroupBox, {11, 71, 124, 26}, u"Banding Filter"},
    CamSetControlTemplate{C::FrameValue, K::NumberEdit, {298, 9, 21, 12}, u""},
    CamSetControlTemplate{C::ClipMinutes, K::NumberEdit, {264, 30, 21, 12}, u""},
    CamSetControlTemplate{C::Volume, K::NumberEdit, {264, 52, 56, 12}, u""},
    CamSetControlTemplate{
        C::FramePerSecondLabel, K::Label, {105, 128, 50, 8}, u"Frame per sec", kHidden},
    CamSetControlTemplate{
        C::ClipLengthLabel, K::Label, {170, 31, 84, 16}, u"Time-slice of movie clip"},
    CamSetControlTemplate{C::DriveLabel, K::Label, {170, 72, 70, 8}, u"Flash Drive"},
    CamSetControlTemplate{C::Timestamp, K::CheckBox, {12, 151, 51, 10}, u"Timestamp"},
    CamSetControlTemplate{C::FrameValueSpin, K::Spin, {320, 8, 10, 15}, u""},
    CamSetControlTemplate{C::ClipMinutesSpin, K::Spin, {285, 28, 10, 15}, u""},
    CamSetControlTemplate{C::VolumeSpin, K::Spin, {320, 50, 10, 15}, u""},
    CamSetControlTemplate{C::LcdLightGroup, K::GroupBox, {11, 102, 124, 26}, u"LCD Light"},
    CamSetControlTemplate{
        C::SystemTimeSetting, K::CheckBox, {75, 196, 79, 10}, u"System time setting", kHidden},
    CamSetControlTemplate{C::RecordModeLabel, K::Label, {14, 32, 43, 8}, u"Record mode"},
    CamSetControlTemplate{C::Drive, K::DropDownList, {264, 72, 67, 43}, u""},
    CamSetControlTemplate{C::MuteRecording, K::CheckBox, {75, 137, 65, 10}, u"Mute-recording"},
    CamSetControlTemplate{C::ClipSeconds, K::NumberEdit, {298, 30, 21, 12}, u""},
    CamSetControlTemplate{C::ClipSecondsSpin, K::Spin, {320, 28, 10, 15}, u""},
    CamSetControlTemplate{C::RecordResolution, K::DropDownList, {72, 52, 64, 78}, u""},
    CamSetControlTemplate{
        C::RecordResolutionLabel, K::Label, {14, 53, 57, 8}, u"Record resolution"},
    CamSetControlTemplate{C::FormatCard, K::CheckBox, {75, 151, 77, 10}, u"Format SD card"},
    CamSetControlTemplate{C::VolumeLabel, K::Label, {170, 53, 70, 8}, u"Mic. Volume"},
    CamSetControlTemplate{C::CamResolutionLabel, K::Label, {14, 14, 49, 8}, u"CAM resolution"},
    CamSetControlTemplate{C::CamResolution, K::DropDownList, {72, 10, 64, 30}, u""},
    CamSetControlTemplate{C::ScheduleGroup, K::GroupBox, {165, 115, 166, 61}, u""},
    CamSetControlTemplate{C::ScheduleRecord, K::CheckBox, {170, 113, 75, 10}, u"Schedule Record"},
    CamSetControlTemplate{
        C::StartLabel, K::Label, {189, 132, 46, 8}, u"Start(H/M):", kShown, kDisabled},
    CamSetControlTemplate{
        C::StopLabel, K::Label, {189, 153, 46, 8}, u"Stop(H/M):", kShown, kDisabled},
    CamSetControlTemplate{C::StartHour, K::NumberEdit, {249, 132, 17, 12}, u"", kShown, kDisabled},
    CamSetControlTemplate{C::StartHourSpin, K::Spin, {265, 129, 11, 14}, u""},
    CamSetControlTemplate{
        C::StartMinute, K::NumberEdit, {281, 132, 17, 12}, u"", kShown, kDisabled},
    CamSetControlTemplate{C::StartMinuteSpin, K::Spin, {297, 129, 11, 14}, u""},
    CamSetControlTemplate{C::StopHour, K::NumberEdit, {249, 153, 17, 12}, u"", kShown, kDisabled},
    CamSetControlTemplate{C::StopHourSpin, K::Spin, {265, 151, 11, 14}, u""},
    CamSetControlTemplate{C::StopMinute, K::NumberEdit, {281, 153, 17, 12}, u"", kShown, kDisabled},
    CamSetControlTemplate{C::StopMinuteSpin, K::Spin, {297, 151, 11, 14}, u""},
    CamSetControlTemplate{C::RotateRecord, K::CheckBox, {12, 137, 63, 10}, u"Rotate Record"},
    CamSetControlTemplate{C::FrameRateMode, K::DropDownCombo, {170, 10, 85, 30}, u""},
    CamSetControlTemplate{C::IntervalMinutes, K::NumberEdit, {264, 10, 21, 12}, u"", kHidden},
    CamSetControlTemplate{C::IntervalMinutesSpin, K::Spin, {285, 8, 10, 14}, u"", kHidden},
    CamSetControlTemplate{C::Estimate, K::Label, {265, 31, 55, 8}, u"Static", kHidden},
    CamSetControlTemplate{C::ParkingRecord, K::CheckBox, {75, 182, 64, 10}, u"Parking Record"},
    CamSetControlTemplate{C::WindowFilm, K::DropDownList, {263, 127, 69, 43}, u"", kHidden},
    CamSetControlTemplate{C::IdCodeLabel, K::Label, {171, 184, 70, 8}, u"ID Code"},
    CamSetControlTemplate{C::IdCode, K::UpperCaseEdit, {264, 180, 54, 14}, u""},
    CamSetControlTemplate{C::BacklightOff, K::CheckBox, {12, 182, 59, 10}, u"Backlight OFF"},
    CamSetControlTemplate{
        C::SensorSettingLabel, K::Label, {170, 129, 57, 13}, u"Sensor Setting", kHidden},
    CamSetControlTemplate{C::TvOutSystem, K::DropDownCombo, {263, 145, 69, 18}, u"", kHidden},
    CamSetControlTemplate{C::TvOutLabel, K::Label, {170, 149, 64, 13}, u"TV OUT SYSTEM", kHidden},
    CamSetControlTemplate{
        C::MotionDetection, K::CheckBox, {75, 164, 72, 12}, u"Motion Detection", kHidden},
};

// Only these three lists have built-in entries; CamSetTemplateEntries answers an empty span for
// every other list.
constexpr std::u16string_view kRecordModeEntries[] = {u"Motion JPEG", u"MPEG4"};
constexpr std::u16string_view kWindowFilmEntries[] = {u"Window Film", u"NO Window Film"};
constexpr std::u16string_view kTvOutEntries[] = {u"NTSC", u"PAL"};

// Each pair is {spin, its buddy edit}. Both directions are found by a linear scan, so a spin or
// edit listed twice would only ever match its first pair.
constexpr std::pair<C, C> kSpins[] = {
    {C::FrameValueSpin, C::FrameValue},
    {C::ClipMinutesSpin, C::ClipMinutes},
    {C::VolumeSpin, C::Volume},
    {C::ClipSecondsSpin, C::ClipSeconds},
    {C::IntervalMinutesSpin, C::IntervalMinutes},
    {C::StartHourSpin, C::StartHour},
    {C::StartMinuteSpin, C::StartMinute},
    {C::StopHourSpin, C::StopHour},
    {C::StopMinuteSpin, C::StopMinute},
};

// A radio that is in neither group gets an empty span from RadioGroupOf.
constexpr C kBandingGroup[] = {C::BandingAuto, C::Banding60, C::Banding50};
constexpr C kLcdGroup[] = {C::LcdMore, C::LcdMid, C::LcdLess};

}  // namespace

// The span refers to static storage, so it stays valid for the whole program.
std::span<const CamSetControlTemplate> CamSetControls() { return kControls; }

// CamResolution, RecordResolution, Drive, FrameRateMode and any non-list id fall to the default
// and get an empty span.
std::span<const std::u16string_view> CamSetTemplateEntries(CamSetControlId list) {
  switch (list) {
    case C::RecordMode:
      return kRecordModeEntries;
    case C::WindowFilm:
      return kWindowFilmEntries;
    case C::TvOutSystem:
      return kTvOutEntries;
    default:
      return {};
  }
}

// An id that is not a listed spin comes back unchanged, for example SpinBuddy(C::Volume) returns
// C::Volume. A caller can compare the result with its argument to tell whether a buddy exists.
CamSetControlId SpinBuddy(CamSetControlId spin) {
  for (const auto& [s, edit] : kSpins) {
    if (s == spin) return edit;
  }
  return spin;
}

// This is the inverse of SpinBuddy: an edit without a spin, such as IdCode, is returned as is.
CamSetControlId SpinOf(CamSetControlId edit) {
  for (const auto& [spin, e] : kSpins) {
    if (e == edit) return spin;
  }
  return edit;
}

// Gives the width a control may take before it reaches the nearest control to its right that
// shares some of its rows. For example, ClipLengthLabel at x 170 spans rows 31 to 46. ClipMinutes
// at x 264 overlaps those rows, while Volume at y 52 does not, so the limit is 264 and the result
// is 264 - 170 - 2 = 92.
int RoomToTheRight(CamSetControlId id) {
  constexpr int kGap = 2;
  const auto self = std::find_if(kControls.begin(), kControls.end(),
                                 [id](const CamSetControlTemplate& t) { return t.id == id; });
  // An id with no template gets 0 rather than a width.
  if (self == kControls.end()) return 0;
  const TemplateRect& r = self->units;
  int limit = kCamSetDialogUnits.width;
  for (const CamSetControlTemplate& other : kControls) {
    const TemplateRect& o = other.units;
    // Vertical spans are treated as half-open, so a control whose top edge lies exactly on this
    // one's bottom edge does not count as sharing rows.
    const bool sameRows = o.y < r.y + r.height && r.y < o.y + o.height;
    // Group boxes never limit the width. Only controls whose left edge is strictly right of this
    // one's left edge can shrink the limit.
    if (other.kind != K::GroupBox && sameRows && o.x > r.x) limit = std::min(limit, o.x);
  }
  // The result never drops below the control's own template width, even when a neighbour already
  // overlaps it.
  return std::max(r.width, limit - r.x - kGap);
}

// Returns the whole group that contains the radio, so a caller can clear the radio's siblings when
// one is chosen.
std::span<const CamSetControlId> RadioGroupOf(CamSetControlId radio) {
  for (std::span<const C> group :
       {std::span<const C>(kBandingGroup), std::span<const C>(kLcdGroup)}) {
    if (std::find(group.begin(), group.end(), radio) != group.end()) return group;
  }
  return {};
}

}  // namespace halvo
