/*
 * Drives CamSetModel, the state of the camera-settings dialog, through a FakeHost that supplies
 * the player reading, the drive list and the free space. Each test builds a fresh host, adjusts
 * its fields, and only then constructs the model, because construction already reads the player
 * and refreshes the drives. A parameterised table applies Select, TypeText and StepSpin sequences
 * and checks the resulting control texts, ranges, visibility and enabling. Further tests cover the
 * opening defaults, capability effects, click enabling, radio groups, edit bounds, spins, the
 * drive warning and the settings encoded from the controls.
 */
#include "recorder_config/cam_set_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "language/text.h"
#include "recorder_config/cam_set_template.h"
#include "recorder_config/recording_prompts.h"
#include "recorder_config/settings_record.h"

namespace halvo {
namespace {

using C = CamSetControlId;

// The folder the drive list falls back to when no card is present. Tests expect it as the only
// entry and as the chosen drive.
constexpr char kFallback[] = "/home/me/temp";

// The player and the machine as the dialog sees them: no card unless one is given.
struct FakeHost : CamSetHost {
  // The reading is returned by value on each call, so a change to player after construction
  // reaches the model only when the model reads again, as the capability test relies on.
  CamSetPlayerReading ReadPlayer() override { return player; }
  // Counts each refresh and delegates to the real rule with this host's cards. Any warning it
  // raises lands in prompts.calls, where tests inspect it.
  DriveList RefreshDriveList(LanguageId language) override {
    ++refreshes;
    return halvo::RefreshDriveList(cards, kFallback, language, prompts);
  }
  // Records each entry asked about and answers with freeMegabytes, which feeds the estimate text.
  // The default is 1000.
  std::optional<uint64_t> FreeSpaceMegabytes(const std::string& entry) override {
    freeAsked.push_back(entry);
    return freeMegabytes;
  }

  CamSetPlayerReading player;
  std::vector<std::string> cards;
  std::optional<uint64_t> freeMegabytes = 1000;
  RecordingPrompts prompts;
  int refreshes = 0;
  std::vector<std::string> freeAsked;
};

std::u16string Text(const CamSetModel& m, C id) { return m.control(id).text; }
// A negative selection reads as empty text, which is what a row expects when it leaves resolution
// unset.
std::u16string Selected(const CamSetModel& m, C id) {
  const CamSetControl& c = m.control(id);
  return c.selection < 0 ? u"" : c.entries.at(static_cast<size_t>(c.selection));
}
std::pair<int, int> SpinRange(const CamSetModel& m, C spin) {
  return {m.control(spin).spinMinimum, m.control(spin).spinMaximum};
}

// What one row of the table expects; empty fields are not checked.
struct Expected {
  std::vector<std::u16string> resolutions{};
  std::u16string resolution{};
  std::u16string frames{};
  std::pair<int, int> frameSpin{};
  std::u16string clipMinutes{};
  std::u16string clipSeconds{};
  std::pair<int, int> clipSpin{};
  // Zero and empty values here mean "not checked", since no real maximum or range end is 0.
  int maxClipMinutes = 0;
  int maxFramesPerSecond = 0;
  std::u16string intervalMinutes{};
  // Always checked: with the default false, every row also asserts that the clip fields are
  // visible and the interval fields hidden.
  bool timePerFrameShown = false;  // 1034, 1102 and 1106 shown, the clip fields hidden
  std::u16string estimate{};
  // −1 skips the window-film check. frameRateModeEnabled, by contrast, is checked for every row.
  int windowFilm = -1;
  bool frameRateModeEnabled = true;
  std::u16string clipLengthLabel{};
};

struct Row {
  const char* name;
  std::function<void(CamSetModel&)> act;
  Expected expected;
  // Copied into the player's capabilities before the model exists. 3 adds the larger camera
  // resolutions, so index 1 of the record list becomes 1280x960.
  int camResolutionCount = 1;
};

// The opening runs no mode rule, so switching to MPEG4 and back forces the Motion JPEG rule to
// run. Compare the opening row, which keeps the clip range 1..100 and the filled label, with the
// row after the rule, which gets 1..40.
void MotionJpegAgain(CamSetModel& m) {
  m.Select(C::RecordMode, 1);
  m.Select(C::RecordMode, 0);
}
// Index 1 of the frame-rate mode switches FrameValue to seconds per frame, with range 0..59, and
// shows the interval minutes.
void TimePerFrame(CamSetModel& m) { m.Select(C::FrameRateMode, 1); }

// Rows are independent: each gets its own host and model, and only its action's effects are
// compared.
const Row kRows[] = {
    {"opening",
     [](CamSetModel&) {},
     {.resolutions = {u"640x480", u"320x240"},
      .resolution = u"640x480",
      .frames = u"15",
      .frameSpin = {1, 15},
      .clipMinutes = u"10",
      .clipSeconds = u"0",
      .clipSpin = {1, 100},
      .maxClipMinutes = 100,
      .maxFramesPerSecond = 30,
      .windowFilm = 0,
      .clipLengthLabel = u"Time-slip of movie clip(M/S)"}},
    {"MPEG4",
     [](CamSetModel& m) { m.Select(C::RecordMode, 1); },
     {.resolutions = {u"640x480", u"320x240"},
      .resolution = u"640x480",
      .frames = u"30",
      .frameSpin = {1, 30},
      .clipMinutes = u"30",
      .clipSeconds = u"0",
      .clipSpin = {1, 100},
      .maxClipMinutes = 100,
      .maxFramesPerSecond = 30,
      .windowFilm = 1,
      .frameRateModeEnabled = false,
      .clipLengthLabel = u"Time-slip of movie clip (M/S)"}},
    {"MPEG4 at 320x240",
     [](CamSetModel& m) {
       // MPEG4 at the smaller resolution allows clips up to 180 minutes, against 100 at 640x480.
       m.Select(C::RecordMode, 1);
       m.Select(C::RecordResolution, 1);
     },
     {.resolution = u"320x240",
      .frames = u"30",
      .frameSpin = {1, 30},
      .clipMinutes = u"30",
      .clipSpin = {1, 180},
      .maxClipMinutes = 180,
      .frameRateModeEnabled = false}},
    {"MPEG4 and back to Motion JPEG",
     MotionJpegAgain,
     {.resolutions = {u"640x480", u"320x240"},
      .resolution = u"640x480",
      .frames = u"15",
      .frameSpin = {1, 15},
      .clipMinutes = u"10",
      .clipSeconds = u"0",
      .clipSpin = {1, 40},
      .maxClipMinutes = 40,
      .maxFramesPerSecond = 30,
      .windowFilm = 0,
      .clipLengthLabel = u"Time-slip of movie clip (M/S)"}},
    {"320x240 row",
     [](CamSetModel& m) { m.Select(C::RecordResolution, 1); },
     {.resolution = u"320x240",
      .frames = u"15",
      .frameSpin = {1, 30},
      .clipMinutes = u"30",
      .clipSpin = {1, 150},
      .maxClipMinutes = 150,
      .maxFramesPerSecond = 30}},
    {"1280x960 row",
     [](CamSetModel& m) {
       // The rule must run first, or the record list would still hold only the two filled entries.
       MotionJpegAgain(m);
       m.Select(C::RecordResolution, 1);
     },
     {.resolutions = {u"1360x1020", u"1280x960", u"640x480", u"320x240"},
      .resolution = u"1280x960",
      .frames = u"7",
      .frameSpin = {1, 30},
      .clipMinutes = u"3",
      .clipSeconds = u"0",
      .clipSpin = {1, 10},
      .maxClipMinutes = 10,
      .maxFramesPerSecond = 15},
     3},
    {"time per frame at 640x480",
     TimePerFrame,
     {.resolution = u"640x480",
      .frames = u"1",
      .frameSpin = {0, 59},
      .clipMinutes = u"10",
      .clipSpin = {1, 40},
      .maxClipMinutes = 800,
      .intervalMinutes = u"0",
      .timePerFrameShown = true,
      .estimate = u"00 / 02 / 22",
      .clipLengthLabel = u"Estimated available recording time (D/H/M)"}},
    {"time per frame and back",
     [](CamSetModel& m) {
       TimePerFrame(m);
       m.Select(C::FrameRateMode, 0);
     },
     {.resolution = u"640x480",
      .frames = u"15",
      .frameSpin = {1, 15},
      .clipMinutes = u"10",
      .clipSeconds = u"0",
      .maxClipMinutes = 40,
      .intervalMinutes = u"0",
      .clipLengthLabel = u"Time-slip of movie clip (M/S)"}},
    {"interval minutes 12 become 10 with seconds 0",
     [](CamSetModel& m) {
       // In seconds-per-frame mode, 12 interval minutes are cut to the maximum 10, and at 10
       // minutes the seconds are forced to 0.
       TimePerFrame(m);
       m.TypeText(C::FrameValue, u"30");
       m.TypeText(C::IntervalMinutes, u"12");
     },
     {.resolution = u"640x480",
      .frames = u"0",
      .intervalMinutes = u"10",
      .timePerFrameShown = true,
      .estimate = u"59 / 06 / 10"}},
    {"seconds beyond 10 minutes stay 0",
     [](CamSetModel& m) {
       // Seconds typed while the minutes are already 10 are reset to 0 as well.
       TimePerFrame(m);
       m.TypeText(C::IntervalMinutes, u"10");
       m.TypeText(C::FrameValue, u"5");
     },
     {.resolution = u"640x480",
      .frames = u"0",
      .intervalMinutes = u"10",
      .timePerFrameShown = true,
      .estimate = u"59 / 06 / 10"}},
    {"0 minutes 0 seconds become 1 second",
     [](CamSetModel& m) {
       // An interval of 0 min 0 s is never left standing: the seconds become 1.
       TimePerFrame(m);
       m.TypeText(C::IntervalMinutes, u"5");
       m.TypeText(C::FrameValue, u"0");
       m.TypeText(C::IntervalMinutes, u"0");
     },
     {.resolution = u"640x480",
      .frames = u"1",
      .intervalMinutes = u"0",
      .timePerFrameShown = true,
      .estimate = u"00 / 02 / 22"}},
    {"1280x960 for 10 minutes a frame on the fallback folder",
     [](CamSetModel& m) {
       // The estimate depends on the resolution and the interval, with free space fixed at 1000
       // MiB.
       MotionJpegAgain(m);
       m.Select(C::RecordResolution, 1);
       TimePerFrame(m);
       m.TypeText(C::IntervalMinutes, u"10");
     },
     {.resolution = u"1280x960",
      .frames = u"0",
      .maxClipMinutes = 300,
      .maxFramesPerSecond = 15,
      .intervalMinutes = u"10",
      .timePerFrameShown = true,
      .estimate = u"17 / 18 / 40"},
     3},
    {"clip length above the maximum",
     [](CamSetModel& m) {
       // 150 minutes exceeds the maximum 100, so the minutes become 100 and the earlier 30 seconds
       // are cleared.
       m.TypeText(C::ClipSeconds, u"30");
       m.TypeText(C::ClipMinutes, u"150");
     },
     {.resolution = u"640x480", .frames = u"15", .clipMinutes = u"100", .clipSeconds = u"0"}},
    {"both clip fields 0 give 0 min 10 s",
     [](CamSetModel& m) { m.TypeText(C::ClipMinutes, u"0"); },
     {.resolution = u"640x480", .frames = u"15", .clipMinutes = u"0", .clipSeconds = u"10"}},
    {"clip seconds 0 after minutes 0",
     [](CamSetModel& m) {
       // After minutes 0, seconds 0 are raised to 10, the shortest clip. What 75 seconds became is
       // not checked.
       m.TypeText(C::ClipSeconds, u"75");
       m.TypeText(C::ClipMinutes, u"0");
       m.TypeText(C::ClipSeconds, u"0");
     },
     {.resolution = u"640x480", .frames = u"15", .clipMinutes = u"0", .clipSeconds = u"10"}},
};

// Lets gtest print a row by its name in failure messages.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class CamSetModelRows : public ::testing::TestWithParam<Row> {};

// The capability count is set before construction because the constructor fills the camera
// resolution list from it.
TEST_P(CamSetModelRows, GiveTheSpecifiedState) {
  const Row& row = GetParam();
  const Expected& e = row.expected;
  FakeHost host;
  host.player.capabilities.camResolutionCount = row.camResolutionCount;
  CamSetModel m(host);
  row.act(m);

  if (!e.resolutions.empty()) {
    EXPECT_EQ(m.control(C::RecordResolution).entries, e.resolutions);
  }
  EXPECT_EQ(Selected(m, C::RecordResolution), e.resolution);
  EXPECT_EQ(Text(m, C::FrameValue), e.frames);
  if (e.frameSpin.second != 0) {
    EXPECT_EQ(SpinRange(m, C::FrameValueSpin), e.frameSpin);
  }
  if (!e.clipMinutes.empty()) {
    EXPECT_EQ(Text(m, C::ClipMinutes), e.clipMinutes);
  }
  if (!e.clipSeconds.empty()) {
    EXPECT_EQ(Text(m, C::ClipSeconds), e.clipSeconds);
  }
  if (e.clipSpin.second != 0) {
    EXPECT_EQ(SpinRange(m, C::ClipMinutesSpin), e.clipSpin);
  }
  if (e.maxClipMinutes != 0) {
    EXPECT_EQ(m.maxClipMinutes(), e.maxClipMinutes);
  }
  if (e.maxFramesPerSecond != 0) {
    EXPECT_EQ(m.maxFramesPerSecond(), e.maxFramesPerSecond);
  }
  if (!e.intervalMinutes.empty()) {
    EXPECT_EQ(Text(m, C::IntervalMinutes), e.intervalMinutes);
  }
  // Interval and clip controls are exclusive: exactly one of the two groups is visible.
  for (C id : {C::IntervalMinutes, C::IntervalMinutesSpin, C::Estimate}) {
    EXPECT_EQ(m.control(id).visible, e.timePerFrameShown) << static_cast<int>(id);
  }
  for (C id : {C::ClipMinutes, C::ClipMinutesSpin, C::ClipSeconds, C::ClipSecondsSpin}) {
    EXPECT_EQ(m.control(id).visible, !e.timePerFrameShown) << static_cast<int>(id);
  }
  if (!e.estimate.empty()) {
    EXPECT_EQ(Text(m, C::Estimate), e.estimate);
  }
  if (e.windowFilm >= 0) {
    EXPECT_EQ(m.control(C::WindowFilm).selection, e.windowFilm);
  }
  EXPECT_EQ(m.control(C::FrameRateMode).enabled, e.frameRateModeEnabled);
  if (!e.clipLengthLabel.empty()) {
    EXPECT_EQ(Text(m, C::ClipLengthLabel), e.clipLengthLabel);
  }
}

// gtest test names may hold only letters, digits and underscores, so every other character becomes
// '_', for example "MPEG4 at 320x240" becomes "MPEG4_at_320x240".
INSTANTIATE_TEST_SUITE_P(CamSetModel, CamSetModelRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(CamSetModel, OpensWithTheDefaultsOfEveryOtherControl) {
  FakeHost host;
  CamSetModel m(host);
  EXPECT_EQ(m.control(C::CamResolution).entries, std::vector<std::u16string>{u"640x480"});
  EXPECT_EQ(Selected(m, C::RecordMode), u"Motion JPEG");
  EXPECT_EQ(Selected(m, C::FrameRateMode), u"Frame per second");
  EXPECT_EQ(Text(m, C::Volume), u"6");
  EXPECT_EQ(SpinRange(m, C::VolumeSpin), std::pair(0, 10));
  EXPECT_EQ(SpinRange(m, C::IntervalMinutesSpin), std::pair(0, 10));
  // The schedule edits are filled at opening but stay disabled until Schedule Record is checked,
  // and with the default capabilities that checkbox is hidden.
  const std::pair<C, std::u16string_view> schedule[] = {
      {C::StartHour, u"19"}, {C::StartMinute, u"00"}, {C::StopHour, u"21"}, {C::StopMinute, u"00"}};
  for (auto [edit, text] : schedule) {
    EXPECT_EQ(Text(m, edit), text);
    EXPECT_FALSE(m.control(edit).enabled);
  }
  EXPECT_TRUE(m.control(C::Banding60).checked);
  EXPECT_TRUE(m.control(C::LcdMore).checked);
  EXPECT_TRUE(m.control(C::Looping).visible);
  for (C id : {C::ScheduleRecord, C::ScheduleGroup, C::StartHour, C::StopMinuteSpin,
               C::FramePerSecondLabel, C::MotionDetection, C::SystemTimeSetting, C::WindowFilm,
               C::TvOutSystem, C::SensorSettingLabel, C::TvOutLabel}) {
    EXPECT_FALSE(m.control(id).visible) << static_cast<int>(id);
  }
  EXPECT_TRUE(Text(m, C::IdCode).empty());
  // The ID code accepts at most 8 characters, and typing 9 is rejected further down.
  EXPECT_EQ(m.control(C::IdCode).maxLength, 8u);
  EXPECT_EQ(m.title(), u"Camera Setting");
}

TEST(CamSetTemplate, TextsMayGrowUpToTheNextControlOnTheirRows) {
  // The room is the next control's left edge minus this control's left edge minus a 2-unit gap,
  // taken from the template positions.
  EXPECT_EQ(RoomToTheRight(C::Looping), 75 - 12 - 2);  // the hidden motion box beside it
  EXPECT_EQ(RoomToTheRight(C::CamResolutionLabel), 72 - 14 - 2);
  EXPECT_EQ(RoomToTheRight(C::BandingAuto), 65 - 22 - 2);  // not up to the frame's edge
  EXPECT_EQ(RoomToTheRight(C::IdCodeLabel), 264 - 171 - 2);
  EXPECT_EQ(RoomToTheRight(C::Estimate), 55) << "never less than the template's width";
}

TEST(CamSetModel, CapabilitiesShapeTheOpening) {
  FakeHost host;
  // Three camera resolutions are offered. With these capabilities looping is hidden and the
  // schedule controls are shown.
  host.player.capabilities = {3, 0, 1, 1, 1};
  CamSetModel m(host);
  EXPECT_EQ(m.control(C::CamResolution).entries,
            (std::vector<std::u16string>{u"1360x1020", u"1280x960", u"640x480"}));
  EXPECT_FALSE(m.control(C::Looping).visible);
  for (C id : {C::ScheduleRecord, C::ScheduleGroup, C::StartHour, C::StopMinuteSpin}) {
    EXPECT_TRUE(m.control(id).visible) << static_cast<int>(id);
  }
  // No mode rule runs at opening: the record resolution stays as filled.
  EXPECT_EQ(m.control(C::RecordResolution).entries,
            (std::vector<std::u16string>{u"640x480", u"320x240"}));

  // With time per frame now disallowed, the rerun Motion JPEG rule disables the frame-rate mode
  // choice.
  host.player.capabilities.allowTimePerFrame = 0;
  MotionJpegAgain(m);
  EXPECT_FALSE(m.control(C::FrameRateMode).enabled);
}

TEST(CamSetModel, TimePerFrameWithoutClipFieldsDisablesThem) {
  FakeHost host;
  // With this capability off, switching to time per frame disables the clip label and spins
  // instead of only hiding the fields.
  host.player.capabilities.timePerFrameClipEnabled = 0;
  CamSetModel m(host);
  TimePerFrame(m);
  for (C id : {C::ClipLengthLabel, C::ClipMinutesSpin, C::ClipSecondsSpin}) {
    EXPECT_FALSE(m.control(id).enabled) << static_cast<int>(id);
  }
}

TEST(CamSetModel, MuteAndScheduleClicksEnableTheirControls) {
  FakeHost host;
  host.player.capabilities.showSchedule = 1;
  CamSetModel m(host);
  const C volume[] = {C::VolumeLabel, C::Volume, C::VolumeSpin};
  // Each mute click toggles the volume controls' enabling.
  m.Click(C::MuteRecording);
  for (C id : volume) EXPECT_FALSE(m.control(id).enabled) << static_cast<int>(id);
  m.Click(C::MuteRecording);
  for (C id : volume) EXPECT_TRUE(m.control(id).enabled) << static_cast<int>(id);

  const C schedule[] = {C::StartHour,  C::StartMinute, C::StopHour,
                        C::StopMinute, C::StartLabel,  C::StopLabel};
  m.Click(C::ScheduleRecord);
  EXPECT_TRUE(m.control(C::ScheduleRecord).checked);
  for (C id : schedule) EXPECT_TRUE(m.control(id).enabled) << static_cast<int>(id);
  EXPECT_TRUE(m.control(C::StartHourSpin).enabled);
  // Time per frame takes the schedule away.
  TimePerFrame(m);
  EXPECT_FALSE(m.control(C::ScheduleRecord).checked);
  EXPECT_FALSE(m.control(C::ScheduleRecord).enabled);
  for (C id : schedule) EXPECT_FALSE(m.control(id).enabled) << static_cast<int>(id);
  m.Select(C::FrameRateMode, 0);
  EXPECT_TRUE(m.control(C::ScheduleRecord).enabled);
}

TEST(CamSetModel, RadioButtonsExcludeTheirGroupOnly) {
  FakeHost host;
  CamSetModel m(host);
  // The banding and LCD radio buttons form separate groups, so a click in one leaves the other
  // untouched.
  m.Click(C::Banding50);
  m.Click(C::LcdLess);
  EXPECT_TRUE(m.control(C::Banding50).checked);
  EXPECT_FALSE(m.control(C::Banding60).checked);
  EXPECT_FALSE(m.control(C::BandingAuto).checked);
  EXPECT_TRUE(m.control(C::LcdLess).checked);
  EXPECT_FALSE(m.control(C::LcdMore).checked);
  m.Click(C::LcdLess);
  EXPECT_TRUE(m.control(C::LcdLess).checked) << "a radio button stays on when clicked again";
}

TEST(CamSetModel, EditsTakeWhatTheyAcceptAndRulesBoundTheNumbers) {
  FakeHost host;
  CamSetModel m(host);
  // TypeText returns false and keeps the old text when the input is refused: a non-digit, a third
  // digit for FrameValue, or a 10th ID character. Accepted ID text is upper-cased.
  EXPECT_FALSE(m.TypeText(C::Volume, u"5a"));
  EXPECT_FALSE(m.TypeText(C::FrameValue, u"123"));
  EXPECT_EQ(Text(m, C::FrameValue), u"15");
  EXPECT_TRUE(m.TypeText(C::IdCode, u"ab12x"));
  EXPECT_EQ(Text(m, C::IdCode), u"AB12X");
  EXPECT_FALSE(m.TypeText(C::IdCode, u"ABCDEFGHI"));

  struct Bound {
    C edit;
    std::u16string typed, shown;
  };
  // Values are clamped to their field's range: volume to 10, hours to 23, minutes and seconds to
  // 59. Empty volume stays empty. FrameValue accepts 99 as typed even though its spin stops at 15.
  const Bound bounds[] = {{C::Volume, u"15", u"10"},      {C::Volume, u"", u""},
                          {C::StartHour, u"30", u"23"},   {C::StopHour, u"7", u"7"},
                          {C::StartMinute, u"75", u"59"}, {C::StopMinute, u"60", u"59"},
                          {C::ClipSeconds, u"60", u"59"}, {C::FrameValue, u"99", u"99"}};
  for (const Bound& b : bounds) {
    m.TypeText(b.edit, b.typed);
    EXPECT_EQ(Text(m, b.edit), b.shown) << ToUtf8(b.typed);
  }
}

TEST(CamSetModel, SpinsStepByOneWithinTheirRangeAndRunTheEditsRule) {
  FakeHost host;
  CamSetModel m(host);
  // The spin stops at its maximum 15, and stepping an empty volume gives 1.
  m.StepSpin(C::FrameValueSpin, +1);
  EXPECT_EQ(Text(m, C::FrameValue), u"15");
  m.StepSpin(C::FrameValueSpin, -1);
  EXPECT_EQ(Text(m, C::FrameValue), u"14");
  m.TypeText(C::Volume, u"");
  m.StepSpin(C::VolumeSpin, +1);
  EXPECT_EQ(Text(m, C::Volume), u"1");
  // From 100:20, stepping down gives 99 and stepping back up to the maximum 100 clears the
  // seconds.
  m.TypeText(C::ClipMinutes, u"100");
  m.TypeText(C::ClipSeconds, u"20");
  m.StepSpin(C::ClipMinutesSpin, -1);
  m.StepSpin(C::ClipMinutesSpin, +1);
  EXPECT_EQ(Text(m, C::ClipMinutes), u"100");
  EXPECT_EQ(Text(m, C::ClipSeconds), u"0") << "reaching the maximum clears the seconds";
}

TEST(CamSetModel, WithoutACardTheFallbackIsListedAndFormattingStaysOff) {
  FakeHost host;
  // Construction with no card raises one warning whose caption is in the player's language.
  host.player.languageId = LanguageId::Japanese;
  CamSetModel m(host);
  ASSERT_EQ(host.prompts.calls.size(), 1u);
  EXPECT_EQ(host.prompts.calls[0].caption, u"警告");
  EXPECT_EQ(host.prompts.calls[0].icon, PromptIcon::Warning);
  EXPECT_EQ(m.control(C::Drive).entries, std::vector<std::u16string>{FromUtf8(kFallback)});
  EXPECT_EQ(m.ChosenDrive(), kFallback);
  EXPECT_FALSE(m.control(C::FormatCard).enabled);

  // The click on the disabled button requests no format, and the button stays off even after a
  // card appears.
  m.Click(C::FormatCard);
  host.cards = {"/media/me/CARD"};
  m.DropDown(C::Drive);
  EXPECT_EQ(m.ChosenDrive(), "/media/me/CARD");
  EXPECT_FALSE(m.control(C::FormatCard).enabled) << "stays off for the dialog's life";
  EXPECT_FALSE(m.FormatRequested());
  host.cards.clear();
  m.DropDown(C::Drive);
  EXPECT_EQ(host.prompts.calls.size(), 2u) << "the warning comes again";
  // One refresh at construction plus one for each drop-down.
  EXPECT_EQ(host.refreshes, 3);
}

TEST(CamSetModel, DropDownRefreshesAndSelectsTheFirstCard) {
  FakeHost host;
  // Cards are listed sorted. At construction and on every drop-down the first one is chosen, which
  // is why the drop-down below undoes the selection of B.
  host.cards = {"/media/me/B", "/media/me/A"};
  CamSetModel m(host);
  EXPECT_TRUE(host.prompts.calls.empty());
  EXPECT_EQ(m.control(C::Drive).entries,
            (std::vector<std::u16string>{u"/media/me/A", u"/media/me/B"}));
  m.Select(C::Drive, 1);
  EXPECT_EQ(m.ChosenDrive(), "/media/me/B");
  m.Click(C::FormatCard);
  EXPECT_TRUE(m.FormatRequested());
  m.DropDown(C::Drive);
  EXPECT_EQ(m.ChosenDrive(), "/media/me/A");
}

// A fixed clock makes the encoded records comparable between calls.
const LocalTimeSource kClock = [] {
  return std::optional<LocalTime>(LocalTime{2010, 3, 17, 14, 5, 9, 3});
};

// Comparing encoded records checks every encoded field at once. The optional is assumed to hold a
// value.
SettingsRecord Encoded(const CameraSettings& settings) { return *EncodeSettings(settings, kClock); }

TEST(CamSetModel, SettingsComeFromTheControls) {
  FakeHost host;
  host.cards = {"/media/me/CARD"};
  CamSetModel opened(host);
  CameraSettings defaults;
  defaults.targetDrive = "/media/me/CARD";
  EXPECT_EQ(Encoded(opened.SettingsFromControls()), Encoded(defaults));

  // A card with 1000 MiB free, 640x480, one frame every 30 s: 9 days 21 h 2 min.
  CamSetModel m(host);
  // 30 seconds per frame at 640x480 with 1000 MiB free gives 9 days 21 h 2 min, formatted as
  // two-digit fields.
  TimePerFrame(m);
  m.TypeText(C::FrameValue, u"30");
  m.Click(C::Banding50);
  m.Click(C::LcdMid);
  m.Click(C::MuteRecording);
  m.Click(C::Timestamp);
  m.Click(C::Looping);
  m.TypeText(C::IdCode, u"ab12");
  m.TypeText(C::Volume, u"4");
  CameraSettings expected = defaults;
  expected.frameRateMode = FrameRateMode::TimePerFrame;
  expected.frameIntervalMinutes = 0;
  expected.frameIntervalSeconds = 30;
  expected.bandingFilter = BandingFilter::Hz50;
  expected.lcdLight = LcdLight::Mid;
  expected.muteRecording = expected.timestamp = expected.looping = true;
  expected.idCode = u"AB12";
  expected.micVolume = 4;
  expected.estimateDays = 9;
  expected.estimateHours = 21;
  expected.estimateMinutes = 2;
  EXPECT_EQ(Text(m, C::Estimate), u"09 / 21 / 02");
  EXPECT_EQ(Encoded(m.SettingsFromControls()), Encoded(expected));
  // The free space for the estimate is asked of the chosen card.
  EXPECT_EQ(host.freeAsked.back(), "/media/me/CARD");

  // Switching to MPEG4 resets the frame-rate mode to frames per second, 30 fps, 30-minute clips
  // and no window film, while the other choices carry over unchanged.
  m.Select(C::RecordMode, 1);
  expected.recordMode = RecordMode::Mpeg4;
  expected.frameRateMode = FrameRateMode::FramesPerSecond;
  expected.framesPerSecond = 30;
  expected.clipMinutes = 30;
  expected.windowFilm = WindowFilm::NoWindowFilm;
  EXPECT_EQ(Encoded(m.SettingsFromControls()), Encoded(expected));
}

}  // namespace
}  // namespace halvo
