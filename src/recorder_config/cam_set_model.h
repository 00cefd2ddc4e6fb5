#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cam_set_control_ids.h"
#include "language/language_id.h"
#include "recorder_config/cam_set_template.h"
#include "recorder_config/camera_settings.h"
#include "recorder_config/drive_list.h"
#include "recorder_config/recording_estimate.h"

namespace halvo {

// The product configuration the dialog adapts to.
struct CamSetCapabilities {
  int camResolutionCount = 1;
  int showLooping = 1;
  int allowTimePerFrame = 1;
  int timePerFrameClipEnabled = 1;
  int showSchedule = 0;
};

// What the dialog reads from the player, afresh each time it needs it.
struct CamSetPlayerReading {
  LanguageId languageId = LanguageId::English;
  CamSetCapabilities capabilities;
  bool quickFormat = true;
};

// What the dialog's rules need from outside the dialog.
class CamSetHost {
 public:
  virtual ~CamSetHost() = default;
  virtual CamSetPlayerReading ReadPlayer() = 0;
  // The drive list as it is now; tells the user when no card is found.
  virtual DriveList RefreshDriveList(LanguageId language) = 0;
  virtual std::optional<uint64_t> FreeSpaceMegabytes(const std::string& driveEntry) = 0;
};

// One control as the dialog shows it. Spin ranges live on the spin control.
struct CamSetControl {
  CamSetControlKind kind = CamSetControlKind::Label;
  std::u16string text;
  std::vector<std::u16string> entries;
  int selection = -1;
  bool checked = false;
  bool visible = true;
  bool enabled = true;
  int spinMinimum = 0;
  int spinMaximum = 100;
  size_t maxLength = 0;  // 0: no limit
};

// The camera-settings dialog without its widgets: every control's state and the rules that
// tie them together. Every change of an edit's text runs that edit's rule at once, also when
// a rule made it, and the outer rule goes on afterwards; selecting, ticking, showing and
// enabling run no rule.
class CamSetModel {
 public:
  // Runs the opening sequence.
  explicit CamSetModel(CamSetHost& host);

  const CamSetControl& control(CamSetControlId id) const;
  const std::u16string& title() const { return title_; }
  int maxClipMinutes() const { return maxClipMinutes_; }
  int maxFramesPerSecond() const { return maxFramesPerSecond_; }
  const RecordingEstimate& estimate() const { return estimate_; }

  // What the user does. Typed text the edit refuses (a non-digit in a number edit, more
  // than its limit) leaves it unchanged and answers false.
  bool TypeText(CamSetControlId edit, std::u16string_view text);
  void Select(CamSetControlId list, int index);
  void Click(CamSetControlId button);
  void StepSpin(CamSetControlId spin, int delta);
  // The drive list is about to drop down.
  void DropDown(CamSetControlId list);

  std::string ChosenDrive() const;
  // "Format SD card" is ticked, still allowed and a card is chosen.
  bool FormatRequested() const;
  CameraSettings SettingsFromControls() const;

 private:
  CamSetControl& at(CamSetControlId id);
  int Number(CamSetControlId edit) const;
  std::u16string_view SelectedText(CamSetControlId list) const;
  bool MotionJpeg() const;
  bool FramesPerSecondMode() const;
  LanguageId Language() const;

  void SetText(CamSetControlId edit, std::u16string_view text);
  void SetNumber(CamSetControlId edit, int value);
  void Fill(CamSetControlId list, std::initializer_list<std::u16string_view> entries);
  void SelectText(CamSetControlId list, std::u16string_view entry);
  void Check(CamSetControlId button, bool checked);
  void SetSpinRange(CamSetControlId edit, int minimum, int maximum);
  void Show(std::initializer_list<CamSetControlId> ids, bool visible);
  void Enable(std::initializer_list<CamSetControlId> ids, bool enabled);

  void Open();
  void ApplyOpeningTexts();
  void RelabelClipLength();
  void RefreshDriveList();
  void EstimateRecordingTime();

  void RunTextRule(CamSetControlId edit);
  void RunSelectionRule(CamSetControlId list);
  void RecordModeChanged();
  void CamResolutionChanged();
  void ApplyRecordResolution();
  void FrameRateModeChanged();
  void FrameValueChanged();
  void IntervalMinutesChanged();
  void ClipMinutesChanged();
  void ClipSecondsChanged();
  void LimitTo(CamSetControlId edit, int maximum);
  void MuteClicked();
  void ScheduleClicked();

  CamSetHost& host_;
  std::map<CamSetControlId, CamSetControl> controls_;
  std::u16string title_;
  int maxClipMinutes_ = 100;
  int maxFramesPerSecond_ = 30;
  RecordingEstimate estimate_;
  std::string fallbackEntry_;  // the list's entry when no card was found, else empty
};

}  // namespace halvo
