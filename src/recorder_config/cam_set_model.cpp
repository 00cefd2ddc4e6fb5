/*
 * Keeps the camera settings dialog as plain data: controls built from a template, each holding
 * text, entries, selection, check, visibility, enabled state and a spin range. User actions change
 * a control and then run that control's rule. The rules for record mode, camera resolution, record
 * resolution and frame rate mode cascade into other controls' lists, ranges, defaults and
 * visibility. Every text change reruns the edit's own rule, so its limits hold however a value
 * arrives. Construction fills the starting state from the host's player reading, and
 * SettingsFromControls reads the finished state back as CameraSettings.
 */
#include "recorder_config/cam_set_model.h"

#include <algorithm>
#include <limits>

#include "common/leading_integer.h"
#include "language/text.h"
#include "recorder_config/cam_set_template.h"
#include "recorder_config/cam_set_texts.h"
#include "recorder_config/settings_limits.h"

namespace halvo {
namespace {

// The longest clip the recorder takes at a resolution; 0 for one the mode does not offer.
int ClipMinutesLimit(RecordMode mode, std::u16string_view resolution) {
  // A resolution the recorder gives no limit for becomes 0.
  return MaxClipMinutes(mode, ToUtf8(resolution)).value_or(0);
}

using C = CamSetControlId;

// Largest first; Open keeps only the last entries, as many as the camera offers.
constexpr std::u16string_view kCamResolutions[] = {u"1360x1020", u"1280x960", u"640x480"};
// CamResolutionChanged offers the tail of this list, starting at the camera's own resolution.
constexpr std::u16string_view kRecordResolutions[] = {u"1360x1020", u"1280x960", u"640x480",
                                                      u"320x240"};

// Shown or hidden together, following the showSchedule capability.
constexpr C kScheduleControls[] = {
    C::ScheduleRecord, C::ScheduleGroup, C::StartLabel,    C::StopLabel,
    C::StartHour,      C::StartMinute,   C::StartHourSpin, C::StartMinuteSpin,
    C::StopHour,       C::StopMinute,    C::StopHourSpin,  C::StopMinuteSpin,
};

// Empty text passes, so a number edit can be cleared.
bool IsDigits(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Only ASCII a..z change; every other character is kept as it is.
std::u16string UpperCase(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

// Clamps to int's range: for example, 99999999999 becomes 2147483647 instead of wrapping.
int Saturated(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

CamSetModel::CamSetModel(CamSetHost& host) : host_(host), title_(kCamSetTemplateTitle) {
  for (const CamSetControlTemplate& t : CamSetControls()) {
    // Every control a rule touches must come from this template, since all lookups go through
    // at().
    CamSetControl& c = controls_[t.id];
    c.kind = t.kind;
    c.text = t.text;
    for (std::u16string_view entry : CamSetTemplateEntries(t.id)) c.entries.emplace_back(entry);
    c.visible = t.visible;
    c.enabled = t.enabled;
  }
  // Open runs last, once every control exists.
  Open();
}

const CamSetControl& CamSetModel::control(CamSetControlId id) const { return controls_.at(id); }
CamSetControl& CamSetModel::at(CamSetControlId id) { return controls_.at(id); }

int CamSetModel::Number(CamSetControlId edit) const {
  // The text's leading integer, saturated: "15" gives 15.
  return Saturated(LeadingInteger(control(edit).text));
}

std::u16string_view CamSetModel::SelectedText(CamSetControlId list) const {
  const CamSetControl& c = control(list);
  // A selection of -1 or one out of range gives an empty view.
  if (c.selection < 0 || c.selection >= static_cast<int>(c.entries.size())) return {};
  return c.entries[static_cast<size_t>(c.selection)];
}

bool CamSetModel::MotionJpeg() const { return control(C::RecordMode).selection == 0; }
bool CamSetModel::FramesPerSecondMode() const { return control(C::FrameRateMode).selection == 0; }
LanguageId CamSetModel::Language() const { return host_.ReadPlayer().languageId; }

// Changing an edit's text always runs its rule, as typing does.
void CamSetModel::SetText(CamSetControlId edit, std::u16string_view text) {
  at(edit).text = text;
  // A rule may call SetText again, on this edit or others. Corrections stop the recursion: after
  // LimitTo writes 10, the rerun finds 10 not above 10.
  RunTextRule(edit);
}

void CamSetModel::SetNumber(CamSetControlId edit, int value) {
  SetText(edit, FromUtf8(std::to_string(value)));
}

void CamSetModel::Fill(CamSetControlId list, std::initializer_list<std::u16string_view> entries) {
  CamSetControl& c = at(list);
  c.entries.assign(entries.begin(), entries.end());
  // Refilling drops the selection; callers select afterwards.
  c.selection = -1;
}

void CamSetModel::SelectText(CamSetControlId list, std::u16string_view entry) {
  CamSetControl& c = at(list);
  const auto found = std::find(c.entries.begin(), c.entries.end(), entry);
  // An entry that is not in the list leaves no selection (-1).
  c.selection = found == c.entries.end() ? -1 : static_cast<int>(found - c.entries.begin());
}

void CamSetModel::Check(CamSetControlId button, bool checked) {
  // Every button of the radio group is unchecked first; a button without a group changes only
  // itself.
  for (CamSetControlId other : RadioGroupOf(button)) at(other).checked = false;
  at(button).checked = checked;
}

void CamSetModel::SetSpinRange(CamSetControlId edit, int minimum, int maximum) {
  // The range is kept on the edit's spin, where StepSpin reads it.
  CamSetControl& spin = at(SpinOf(edit));
  spin.spinMinimum = minimum;
  spin.spinMaximum = maximum;
}

void CamSetModel::Show(std::initializer_list<CamSetControlId> ids, bool visible) {
  for (CamSetControlId id : ids) at(id).visible = visible;
}

void CamSetModel::Enable(std::initializer_list<CamSetControlId> ids, bool enabled) {
  for (CamSetControlId id : ids) at(id).enabled = enabled;
}

void CamSetModel::Open() {
  at(C::FrameValue).maxLength = 2;
  at(C::IntervalMinutes).maxLength = 2;
  at(C::IdCode).maxLength = 8;

  const CamSetPlayerReading player = host_.ReadPlayer();
  const CamSetCapabilities& caps = player.capabilities;
  // The camera's own resolution: the last entries of the list, as many as it offers.
  CamSetControl& cam = at(C::CamResolution);
  // For example, a count of 2 keeps 1280x960 and 640x480; a count of 0 leaves the list empty with
  // no selection.
  const int camCount = std::clamp(caps.camResolutionCount, 0, 3);
  cam.entries.assign(std::end(kCamResolutions) - camCount, std::end(kCamResolutions));
  cam.selection = cam.entries.empty() ? -1 : 0;

  at(C::Looping).visible = caps.showLooping != 0;
  for (CamSetControlId id : kScheduleControls) at(id).visible = caps.showSchedule != 0;

  at(C::RecordMode).selection = 0;
  at(C::WindowFilm).selection = 0;
  at(C::TvOutSystem).selection = 0;
  Fill(C::RecordResolution, {u"640x480", u"320x240"});
  at(C::RecordResolution).selection = 0;
  Check(C::Banding60, true);
  Check(C::LcdMore, true);
  Fill(C::FrameRateMode, {kInitialFrameRateModeEntries[0], kInitialFrameRateModeEntries[1]});
  at(C::FrameRateMode).selection = 0;
  // The limits are set before the texts below, because the clip minutes rule compares against
  // maxClipMinutes_.
  maxClipMinutes_ = 100;
  maxFramesPerSecond_ = 30;

  // Spin ranges come before the texts, so the edits' rules and later steps see them.
  SetSpinRange(C::FrameValue, 1, 15);
  SetSpinRange(C::ClipMinutes, 1, 100);
  SetSpinRange(C::Volume, 0, 10);
  SetSpinRange(C::ClipSeconds, 0, 59);
  SetSpinRange(C::StartHour, 0, 23);
  SetSpinRange(C::StartMinute, 0, 59);
  SetSpinRange(C::StopHour, 0, 23);
  SetSpinRange(C::StopMinute, 0, 59);
  SetSpinRange(C::IntervalMinutes, 0, 10);

  // In frames per second mode (selection 0) the frame value rule returns at once, so no estimate
  // runs during Open.
  SetText(C::FrameValue, control(C::RecordMode).selection == 1 ? u"30" : u"15");
  SetText(C::ClipMinutes, u"10");
  SetText(C::Volume, u"6");
  // With clip minutes at "10", "0" seconds is not a zero-length clip and stays.
  SetText(C::ClipSeconds, u"0");
  SetText(C::StartHour, u"19");
  SetText(C::StartMinute, u"00");
  SetText(C::StopHour, u"21");
  SetText(C::StopMinute, u"00");

  // The opening texts come last; they overwrite template texts and refill the window film and
  // frame rate mode lists.
  RefreshDriveList();
  ApplyOpeningTexts();
}

void CamSetModel::ApplyOpeningTexts() {
  const LanguageId language = Language();
  // Without texts for the language, the template texts and initial entries stay.
  if (!HasCamSetTexts(language)) return;
  title_ = CamSetTitle(language);
  for (const CamSetTextRow& row : CamSetOpeningTexts()) {
    at(row.control).text = row.texts[static_cast<size_t>(Index(language))];
  }
  at(C::ClipLengthLabel).text = OpeningClipLengthText(language, FramesPerSecondMode());
  const auto film = WindowFilmEntries(language);
  Fill(C::WindowFilm, {film[0], film[1]});
  at(C::WindowFilm).selection = 0;
  const auto modes = FrameRateModeEntries(language);
  Fill(C::FrameRateMode, {modes[0], modes[1]});
  at(C::FrameRateMode).selection = 0;
}

void CamSetModel::RelabelClipLength() {
  const LanguageId language = Language();
  if (!HasCamSetTexts(language)) return;
  at(C::ClipLengthLabel).text = RelabelClipLengthText(language, FramesPerSecondMode());
}

void CamSetModel::RefreshDriveList() {
  DriveList list = host_.RefreshDriveList(Language());
  CamSetControl& drive = at(C::Drive);
  drive.entries.clear();
  for (const std::string& entry : list.entries) drive.entries.push_back(FromUtf8(entry));
  drive.selection = drive.entries.empty() ? -1 : 0;
  // The entry is kept only when formatting is not allowed and the list is not empty.
  // EstimateRecordingTime and FormatRequested treat this first entry apart from other drives.
  fallbackEntry_ = list.formatAllowed || list.entries.empty() ? "" : list.entries.front();
  // Once no card was found, formatting stays off for the rest of the dialog.
  if (!list.formatAllowed) at(C::FormatCard).enabled = false;
}

std::string CamSetModel::ChosenDrive() const { return ToUtf8(SelectedText(C::Drive)); }

void CamSetModel::EstimateRecordingTime() {
  const std::string drive = ChosenDrive();
  // An empty fallbackEntry_ never counts, even when no drive is chosen.
  const bool fallback = !fallbackEntry_.empty() && drive == fallbackEntry_;
  std::optional<uint64_t> freeMegabytes;
  // Free space is asked only for a chosen drive that is not the fallback; otherwise the estimate
  // gets no figure.
  if (!fallback && !drive.empty()) freeMegabytes = host_.FreeSpaceMegabytes(drive);
  estimate_ = halvo::EstimateRecordingTime(ToUtf8(SelectedText(C::RecordResolution)),
                                           Number(C::IntervalMinutes), Number(C::FrameValue),
                                           EstimateFreeKilobytes(fallback, freeMegabytes));
  at(C::Estimate).text = EstimateText(estimate_);
}

bool CamSetModel::TypeText(CamSetControlId edit, std::u16string_view text) {
  const CamSetControl& c = control(edit);
  // A maxLength of 0 means no limit. With FrameValue's 2, "123" is refused, the edit keeps its
  // text, and the result is false.
  if (c.maxLength != 0 && text.size() > c.maxLength) return false;
  if (c.kind == CamSetControlKind::NumberEdit && !IsDigits(text)) return false;
  SetText(edit,
          c.kind == CamSetControlKind::UpperCaseEdit ? UpperCase(text) : std::u16string(text));
  return true;
}

void CamSetModel::Select(CamSetControlId list, int index) {
  CamSetControl& c = at(list);
  // An out-of-range index changes nothing, and no rule runs.
  if (index < 0 || index >= static_cast<int>(c.entries.size())) return;
  c.selection = index;
  RunSelectionRule(list);
}

void CamSetModel::Click(CamSetControlId button) {
  const bool radio = !RadioGroupOf(button).empty();
  // Radio buttons always end checked; other buttons toggle. Mute and schedule then apply their
  // enabling rules.
  Check(button, radio || !control(button).checked);
  if (button == C::MuteRecording) MuteClicked();
  if (button == C::ScheduleRecord) ScheduleClicked();
}

void CamSetModel::StepSpin(CamSetControlId spin, int delta) {
  const CamSetControl& s = control(spin);
  const CamSetControlId edit = SpinBuddy(spin);
  // The current number is clamped into the range first. In 1..15, a text of 40 stepped by +1 stays
  // 15, and stepped by -1 gives 14.
  const int position = std::clamp(Number(edit), s.spinMinimum, s.spinMaximum);
  SetNumber(edit, std::clamp(position + delta, s.spinMinimum, s.spinMaximum));
}

void CamSetModel::DropDown(CamSetControlId list) {
  // The drive list is read again on each drop-down; other lists change nothing.
  if (list == C::Drive) RefreshDriveList();
}

bool CamSetModel::FormatRequested() const {
  const CamSetControl& box = control(C::FormatCard);
  const std::string drive = ChosenDrive();
  // Formatting needs the box checked and enabled, and a chosen drive that is not the fallback
  // entry.
  return box.checked && box.enabled && !drive.empty() && drive != fallbackEntry_;
}

void CamSetModel::RunTextRule(CamSetControlId edit) {
  switch (edit) {
    case C::FrameValue:
      return FrameValueChanged();
    case C::ClipMinutes:
      return ClipMinutesChanged();
    case C::ClipSeconds:
      return ClipSecondsChanged();
    case C::IntervalMinutes:
      return IntervalMinutesChanged();
    case C::Volume:
      // The volume is capped at 10, hours at 23 and minutes at 59, each by rewriting the text.
      return LimitTo(edit, 10);
    case C::StartHour:
    case C::StopHour:
      return LimitTo(edit, 23);
    case C::StartMinute:
    case C::StopMinute:
      return LimitTo(edit, 59);
    default:
      return;
  }
}

void CamSetModel::RunSelectionRule(CamSetControlId list) {
  switch (list) {
    case C::RecordMode:
      return RecordModeChanged();
    case C::RecordResolution:
      return ApplyRecordResolution();
    case C::CamResolution:
      return CamResolutionChanged();
    case C::FrameRateMode:
      return FrameRateModeChanged();
    default:
      return;
  }
}

void CamSetModel::RecordModeChanged() {
  const CamSetCapabilities caps = host_.ReadPlayer().capabilities;
  if (MotionJpeg()) {
    if (FramesPerSecondMode()) SetSpinRange(C::FrameValue, 1, maxFramesPerSecond_);
    SetText(C::FrameValue, u"15");
    // This list is rebuilt from the camera's resolution by CamResolutionChanged below; the
    // selection here only picks the clip default.
    Fill(C::RecordResolution, {u"320x240", u"640x480", u"1280x960"});
    SelectText(C::RecordResolution, u"1280x960");
    const std::u16string_view resolution = SelectedText(C::RecordResolution);
    // Clip minute defaults: 1280x960 gives 3, 640x480 gives 10, any other gives 30.
    const char16_t* clip = resolution == u"1280x960"  ? u"3"
                           : resolution == u"640x480" ? u"10"
                                                      : u"30";
    SetSpinRange(C::ClipMinutes, 1, ClipMinutesLimit(RecordMode::MotionJpeg, resolution));
    if (FramesPerSecondMode()) SetText(C::ClipMinutes, clip);
    CamResolutionChanged();
    // Time per frame is offered only when the capability is nonzero.
    at(C::FrameRateMode).enabled = caps.allowTimePerFrame != 0;
    at(C::WindowFilm).selection = 0;
  } else {
    maxFramesPerSecond_ = 30;
    // MPEG-4 runs 15..30 frames per second in frames per second mode.
    if (FramesPerSecondMode()) SetSpinRange(C::FrameValue, 15, 30);
    SetSpinRange(C::ClipMinutes, 1, 100);
    SetText(C::FrameValue, u"30");
    SetText(C::ClipMinutes, u"30");
    Fill(C::RecordResolution, {u"640x480", u"320x240"});
    SelectText(C::RecordResolution, u"640x480");
    // Time per frame exists only for Motion JPEG.
    at(C::FrameRateMode).selection = 0;
    at(C::FrameRateMode).enabled = false;
    Show({C::ClipMinutes, C::ClipMinutesSpin, C::ClipSeconds, C::ClipSecondsSpin}, true);
    Show({C::Estimate}, false);
    at(C::WindowFilm).selection = 1;
  }
  // Both branches end here, and it may replace the ranges and defaults set above. In Motion JPEG
  // it has already run once through CamResolutionChanged.
  ApplyRecordResolution();
}

void CamSetModel::CamResolutionChanged() {
  if (MotionJpeg()) {
    const std::u16string_view cam = SelectedText(C::CamResolution);
    // For example, a 1280x960 camera offers 1280x960, 640x480 and 320x240. Any text besides the
    // first two names, empty included, starts at 640x480.
    const size_t first = cam == kRecordResolutions[0] ? 0 : cam == kRecordResolutions[1] ? 1 : 2;
    CamSetControl& list = at(C::RecordResolution);
    list.entries.assign(std::begin(kRecordResolutions) + static_cast<std::ptrdiff_t>(first),
                        std::end(kRecordResolutions));
    // The first entry, the largest the camera allows, is selected.
    list.selection = 0;
  }
  ApplyRecordResolution();
}

void CamSetModel::ApplyRecordResolution() {
  const std::u16string_view resolution = SelectedText(C::RecordResolution);
  if (MotionJpeg()) {
    struct Row {
      std::u16string_view resolution;
      int maxFramesPerSecond;
      const char16_t* frames;
      int frameSpinMaximum;  // 0: the range stays
      const char16_t* clipMinutes;
      int timePerFrameMaxClipMinutes;
    };
    // Per resolution: the fps limit, the default frames, the frame spin maximum, the default clip
    // minutes, and the clip minute limit in time per frame. A resolution without a row, such as
    // 1360x1020, changes none of these.
    constexpr Row kRows[] = {
        {u"1280x960", 15, u"7", 0, u"3", 300},
        {u"640x480", 30, u"15", 15, u"10", 800},
        {u"320x240", 30, u"15", 30, u"30", 2000},
    };
    for (const Row& row : kRows) {
      if (row.resolution != resolution) continue;
      // The recorder's limit applies in frames per second; time per frame replaces it with the
      // row's value, for example 800 at 640x480.
      maxClipMinutes_ = ClipMinutesLimit(RecordMode::MotionJpeg, resolution);
      SetSpinRange(C::ClipMinutes, 1, maxClipMinutes_);
      maxFramesPerSecond_ = row.maxFramesPerSecond;
      if (FramesPerSecondMode()) {
        if (row.frameSpinMaximum != 0) SetSpinRange(C::FrameValue, 1, row.frameSpinMaximum);
        SetText(C::FrameValue, row.frames);
        // The clip minutes rule checks this text against the limit just set.
        SetText(C::ClipMinutes, row.clipMinutes);
        Enable({C::ClipMinutes, C::ClipSeconds}, true);
      } else {
        maxClipMinutes_ = row.timePerFrameMaxClipMinutes;
        // In time per frame the frame value holds interval seconds; its rule runs and writes a
        // fresh estimate.
        SetText(C::FrameValue, u"1");
        Enable({C::ClipMinutes, C::ClipSeconds}, false);
      }
    }
  } else {
    maxFramesPerSecond_ = 30;
    SetSpinRange(C::FrameValue, 1, 30);
    // When the resolution gives no MPEG-4 limit, the clip minute range and text stay as they are.
    const int maximum = ClipMinutesLimit(RecordMode::Mpeg4, resolution);
    if (maximum != 0) {
      SetSpinRange(C::ClipMinutes, 1, maximum);
      maxClipMinutes_ = maximum;
      SetText(C::ClipMinutes, u"30");
    }
    Enable({C::ClipMinutes, C::ClipMinutesSpin, C::ClipSeconds, C::ClipSecondsSpin}, true);
  }
  // The interval edits show only in time per frame, where scheduling is unchecked and disabled.
  // Frames per second re-enables only the schedule box; ScheduleClicked enables its times.
  if (FramesPerSecondMode()) {
    Show({C::IntervalMinutes, C::IntervalMinutesSpin}, false);
    at(C::ScheduleRecord).enabled = true;
  } else {
    Show({C::IntervalMinutes, C::IntervalMinutesSpin}, true);
    at(C::ScheduleRecord).checked = false;
    Enable({C::ScheduleRecord, C::StartHour, C::StartMinute, C::StopHour, C::StopMinute,
            C::StartLabel, C::StopLabel},
           false);
  }
  RelabelClipLength();
}

void CamSetModel::FrameRateModeChanged() {
  const std::initializer_list<C> clipControls = {
      C::ClipLengthLabel, C::ClipMinutes, C::ClipMinutesSpin, C::ClipSeconds, C::ClipSecondsSpin};
  if (FramesPerSecondMode()) {
    Show({C::IntervalMinutes, C::IntervalMinutesSpin}, false);
    // Frames per second mode runs 15..30 with 30 as the default; the frame value rule returns at
    // once in this mode.
    SetSpinRange(C::FrameValue, 15, 30);
    SetText(C::FrameValue, u"30");
    Enable(clipControls, true);
    Show({C::ClipMinutes, C::ClipMinutesSpin, C::ClipSeconds, C::ClipSecondsSpin}, true);
    Show({C::Estimate}, false);
  } else {
    Show({C::IntervalMinutes, C::IntervalMinutesSpin}, true);
    // The frame value now holds the seconds of the interval.
    SetSpinRange(C::FrameValue, 0, 59);
    // The interval rule runs here: it estimates, and when the frame value is 0 it sets 1, which
    // avoids a zero interval.
    SetText(C::IntervalMinutes, u"0");
    // In time per frame the clip controls follow the timePerFrameClipEnabled capability.
    Enable(clipControls, host_.ReadPlayer().capabilities.timePerFrameClipEnabled != 0);
    Show({C::ClipMinutes, C::ClipMinutesSpin, C::ClipSeconds, C::ClipSecondsSpin}, false);
    Show({C::Estimate}, true);
    // The estimate starts at the zero shape; a later rule run that estimates writes over it.
    at(C::Estimate).text = u"00 / 00 / 00";
  }
  RelabelClipLength();
  // Resolution limits are reapplied for the new mode.
  ApplyRecordResolution();
}

void CamSetModel::FrameValueChanged() {
  // In time per frame the estimate uses the typed value; any clamp below goes through SetNumber,
  // which reruns this rule and estimates again.
  if (FramesPerSecondMode()) return;
  EstimateRecordingTime();
  const int seconds = Number(C::FrameValue);
  // At a 10-minute interval the seconds must be 0; otherwise they may go up to 59. A 0:00 interval
  // becomes 0:01.
  const int limit = Number(C::IntervalMinutes) == 10 ? 0 : 59;
  if (seconds > limit) SetNumber(C::FrameValue, limit);
  if (Number(C::IntervalMinutes) == 0 && seconds == 0) SetText(C::FrameValue, u"1");
}

void CamSetModel::IntervalMinutesChanged() {
  EstimateRecordingTime();
  const int minutes = Number(C::IntervalMinutes);
  // The rewrite reruns this rule with 10, and that run zeros the seconds.
  if (minutes > 10) SetText(C::IntervalMinutes, u"10");
  if (minutes == 10) SetText(C::FrameValue, u"0");
  if (Number(C::FrameValue) == 0 && Number(C::IntervalMinutes) == 0) {
    SetText(C::FrameValue, u"1");
  }
}

void CamSetModel::ClipMinutesChanged() {
  const int minutes = Number(C::ClipMinutes);
  // For example, with a limit of 3, typing 5 gives 3, and the rerun sets the seconds to 0.
  if (minutes > maxClipMinutes_) SetNumber(C::ClipMinutes, maxClipMinutes_);
  if (minutes == maxClipMinutes_) SetText(C::ClipSeconds, u"0");
  // Texts are compared, so only the exact text "0" in both edits counts as zero; such a clip
  // becomes 0:10.
  if (control(C::ClipSeconds).text == u"0" && control(C::ClipMinutes).text == u"0") {
    SetText(C::ClipSeconds, u"10");
  }
}

void CamSetModel::ClipSecondsChanged() {
  // Seconds are capped at 59; a zero-length clip again becomes 0:10.
  if (Number(C::ClipSeconds) > 59) SetText(C::ClipSeconds, u"59");
  if (control(C::ClipSeconds).text == u"0" && control(C::ClipMinutes).text == u"0") {
    SetText(C::ClipSeconds, u"10");
  }
}

// Values below the spin's minimum are left as they are.
void CamSetModel::LimitTo(CamSetControlId edit, int maximum) {
  if (Number(edit) > maximum) SetNumber(edit, maximum);
}

void CamSetModel::MuteClicked() {
  // The microphone volume controls are enabled only while recording is not muted.
  Enable({C::VolumeLabel, C::Volume, C::VolumeSpin}, !control(C::MuteRecording).checked);
}

void CamSetModel::ScheduleClicked() {
  Enable({C::StartHour, C::StartMinute, C::StopHour, C::StopMinute, C::StartLabel, C::StopLabel},
         control(C::ScheduleRecord).checked);
}

CameraSettings CamSetModel::SettingsFromControls() const {
  CameraSettings s;
  s.recordMode = MotionJpeg() ? RecordMode::MotionJpeg : RecordMode::Mpeg4;
  s.recordResolution = ToUtf8(SelectedText(C::RecordResolution));
  if (FramesPerSecondMode()) {
    s.frameRateMode = FrameRateMode::FramesPerSecond;
    // The same edit gives frames per second or interval seconds, depending on the mode.
    s.framesPerSecond = Number(C::FrameValue);
  } else {
    s.frameRateMode = FrameRateMode::TimePerFrame;
    s.frameIntervalSeconds = Number(C::FrameValue);
  }
  s.frameIntervalMinutes = Number(C::IntervalMinutes);
  s.clipMinutes = Number(C::ClipMinutes);
  s.clipSeconds = Number(C::ClipSeconds);
  s.micVolume = Number(C::Volume);
  s.muteRecording = control(C::MuteRecording).checked;
  s.looping = control(C::Looping).checked;
  s.timestamp = control(C::Timestamp).checked;
  // With no radio button checked, the setting stays empty; otherwise the checked button sets it.
  s.bandingFilter.reset();
  if (control(C::BandingAuto).checked) s.bandingFilter = BandingFilter::Auto;
  if (control(C::Banding50).checked) s.bandingFilter = BandingFilter::Hz50;
  if (control(C::Banding60).checked) s.bandingFilter = BandingFilter::Hz60;
  s.lcdLight.reset();
  if (control(C::LcdLess).checked) s.lcdLight = LcdLight::Less;
  if (control(C::LcdMid).checked) s.lcdLight = LcdLight::Mid;
  if (control(C::LcdMore).checked) s.lcdLight = LcdLight::More;
  s.scheduleRecord = control(C::ScheduleRecord).checked;
  s.scheduleStartHour = Number(C::StartHour);
  s.scheduleStartMinute = Number(C::StartMinute);
  s.scheduleStopHour = Number(C::StopHour);
  s.scheduleStopMinute = Number(C::StopMinute);
  s.rotateRecord = control(C::RotateRecord).checked;
  s.parkingRecord = control(C::ParkingRecord).checked;
  s.backlightOff = control(C::BacklightOff).checked;
  s.idCode = control(C::IdCode).text;
  s.windowFilm =
      control(C::WindowFilm).selection == 1 ? WindowFilm::NoWindowFilm : WindowFilm::WindowFilm;
  s.tvOutSystem = control(C::TvOutSystem).selection == 1 ? TvOutSystem::Pal : TvOutSystem::Ntsc;
  s.motionDetection = control(C::MotionDetection).checked;
  // Days are saturated to int; hours and minutes are copied as they are.
  s.estimateDays = Saturated(estimate_.days);
  s.estimateHours = estimate_.hours;
  s.estimateMinutes = estimate_.minutes;
  // The target drive may be empty or the fallback entry.
  s.targetDrive = ChosenDrive();
  return s;
}

}  // namespace halvo
