/*
 * Builds the write subcommand, turns its text options into a WriteRequest and writes the encoded
 * record to the --out file. WriteRequestFrom checks every value in a fixed order and returns the
 * first failure before filling any settings field, so a bad value never yields a partial request.
 * RunWrite then refuses combinations the dialog never produces unless forced, picks the clock
 * reading, encodes, writes, and maps the write's outcome to exit status 0 or 1.
 */
#include "write_command.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "field_values.h"
#include "language/text.h"
#include "recorder_config/camera_settings.h"
#include "recorder_config/settings_file.h"
#include "recorder_config/settings_limits.h"
#include "recorder_config/settings_record.h"

namespace halvo {
namespace {

// A colon-separated value, checked; `why` is left set when it is wrong.
std::optional<std::vector<int>> Numbers(const std::string& text, size_t count,
                                        std::string (*check)(const std::vector<int>&),
                                        std::string& why, const char* format) {
  // Callers reuse one `why` across calls; each call overwrites it, and it is left empty only on
  // success.
  const auto numbers = ParseColonNumbers(text, count);
  if (!numbers) {
    // A shape failure, e.g. "5" when two numbers are wanted, reports the expected format such as
    // "expected M:S".
    why = std::string("expected ") + format;
    return std::nullopt;
  }
  why = check(*numbers);
  if (!why.empty()) return std::nullopt;
  return numbers;
}

}  // namespace

// Shared by the write and estimate commands, so every invalid value gets the same message and
// status 2.
int InvalidValue(const std::string& option, const std::string& value, const std::string& why) {
  std::cerr << "halvo-settings: invalid value '" << value << "' for " << option << ": " << why
            << "\n";
  return 2;
}

// All options bind into `o`, which must outlive parsing; CLI11 rejects values outside the IsMember
// sets and ranges at parse time, while the colon-separated texts are checked later by
// WriteRequestFrom.
CLI::App* AddWriteCommand(CLI::App& app, WriteOptions& o) {
  CLI::App* write = app.add_subcommand("write", "Write a settings record to a file");
  write->add_option("--out", o.out, "File to write (e.g. the card's settings.ini)")->required();
  write->add_option("--time", o.time, "Clock for the record, YYYY-MM-DDTHH:MM:SS (default: now)");
  write->add_option("--record-mode", o.recordMode)->check(CLI::IsMember({"mjpeg", "mpeg4"}));
  write->add_option("--record-resolution", o.recordResolution)
      ->check(CLI::IsMember({"1360x1020", "1280x960", "640x480", "320x240"}));
  write->add_option("--frame-rate-mode", o.frameRateMode)->check(CLI::IsMember({"fps", "tpf"}));
  write->add_option("--frames-per-second", o.framesPerSecond)->check(CLI::Range(1, 30));
  write->add_option("--frame-interval", o.frameInterval, "Time per frame M:S, 0:01..10:00");
  write->add_option("--clip", o.clip, "Clip length M:S");
  write->add_option("--mic-volume", o.micVolume)->check(CLI::Range(0, 10));
  write->add_flag("--mute-recording", o.muteRecording);
  write->add_flag("--looping", o.looping);
  write->add_flag("--timestamp", o.timestamp);
  write->add_option("--banding-filter", o.bandingFilter)
      ->check(CLI::IsMember({"auto", "50", "60"}));
  write->add_option("--lcd-light", o.lcdLight)->check(CLI::IsMember({"less", "mid", "more"}));
  write->add_flag("--schedule-record", o.scheduleRecord);
  write->add_option("--schedule-start", o.scheduleStart, "H:M");
  write->add_option("--schedule-stop", o.scheduleStop, "H:M");
  write->add_flag("--rotate-record", o.rotateRecord);
  write->add_flag("--parking-record", o.parkingRecord);
  write->add_flag("--backlight-off", o.backlightOff);
  write->add_option("--id-code", o.idCode, "Up to 8 characters, stored in upper case");
  write->add_option("--window-film", o.windowFilm)->check(CLI::IsMember({"yes", "no"}));
  write->add_option("--tv-out", o.tvOut)->check(CLI::IsMember({"ntsc", "pal"}));
  write->add_flag("--motion-detection", o.motionDetection);
  write->add_option("--estimate", o.estimate, "Recording-time estimate D:H:M");
  // Lifts only the combination rule in RunWrite; wrong single values are refused regardless.
  write->add_flag("--force", o.force,
                  "Write combinations the camera-settings dialog never produces (e.g. MPEG4 "
                  "with time per frame)");
  return write;
}

// Checks run in this order: out, frame interval, clip, schedule start, schedule stop, estimate, id
// code, time; the first failure is returned.
std::variant<WriteRequest, InvalidOption> WriteRequestFrom(const WriteOptions& o) {
  if (o.out.empty()) return InvalidOption{"--out", o.out, "names no file"};
  std::string why;
  const auto interval = Numbers(
      o.frameInterval, 2, [](const std::vector<int>& v) { return CheckFrameInterval(v[0], v[1]); },
      why, "M:S");
  if (!interval) return InvalidOption{"--frame-interval", o.frameInterval, why};
  const auto clip = Numbers(
      o.clip, 2, [](const std::vector<int>& v) { return CheckClip(v[0], v[1]); }, why, "M:S");
  if (!clip) return InvalidOption{"--clip", o.clip, why};
  const auto hourMinute = [](const std::vector<int>& v) { return CheckHourMinute(v[0], v[1]); };
  const auto start = Numbers(o.scheduleStart, 2, hourMinute, why, "H:M");
  if (!start) return InvalidOption{"--schedule-start", o.scheduleStart, why};
  const auto stop = Numbers(o.scheduleStop, 2, hourMinute, why, "H:M");
  if (!stop) return InvalidOption{"--schedule-stop", o.scheduleStop, why};
  // Only hours and minutes are range-checked; days are bounded by the four-digit parse, so
  // 0..9999.
  const auto estimate = Numbers(
      o.estimate, 3, [](const std::vector<int>& v) { return CheckEstimate(v[1], v[2]); }, why,
      "D:H:M");
  if (!estimate) return InvalidOption{"--estimate", o.estimate, why};
  if (why = CheckIdCode(o.idCode); !why.empty()) return InvalidOption{"--id-code", o.idCode, why};
  WriteRequest request;
  // An empty --time leaves `time` unset, which means the clock at the moment of writing.
  if (!o.time.empty()) {
    request.time = ParseLocalTime(o.time);
    if (!request.time) {
      return InvalidOption{"--time", o.time, "expected a real date as YYYY-MM-DDTHH:MM:SS"};
    }
  }

  CameraSettings& s = request.settings;
  // Each text maps to an enumerator by direct comparison, and any text not matched falls to the
  // last choice; the IsMember sets in AddWriteCommand must name the same words.
  s.recordMode = o.recordMode == "mpeg4" ? RecordMode::Mpeg4 : RecordMode::MotionJpeg;
  s.recordResolution = o.recordResolution;
  s.frameRateMode =
      o.frameRateMode == "tpf" ? FrameRateMode::TimePerFrame : FrameRateMode::FramesPerSecond;
  s.framesPerSecond = o.framesPerSecond;
  s.frameIntervalMinutes = (*interval)[0];
  s.frameIntervalSeconds = (*interval)[1];
  s.clipMinutes = (*clip)[0];
  s.clipSeconds = (*clip)[1];
  s.micVolume = o.micVolume;
  s.muteRecording = o.muteRecording;
  s.looping = o.looping;
  s.timestamp = o.timestamp;
  s.bandingFilter = o.bandingFilter == "auto" ? BandingFilter::Auto
                    : o.bandingFilter == "50" ? BandingFilter::Hz50
                                              : BandingFilter::Hz60;
  s.lcdLight = o.lcdLight == "less"  ? LcdLight::Less
               : o.lcdLight == "mid" ? LcdLight::Mid
                                     : LcdLight::More;
  s.scheduleRecord = o.scheduleRecord;
  s.scheduleStartHour = (*start)[0];
  s.scheduleStartMinute = (*start)[1];
  s.scheduleStopHour = (*stop)[0];
  s.scheduleStopMinute = (*stop)[1];
  s.rotateRecord = o.rotateRecord;
  s.parkingRecord = o.parkingRecord;
  s.backlightOff = o.backlightOff;
  // CheckIdCode already limited the text to printable ASCII, so each byte becomes one UTF-16 unit,
  // e.g. "ab1" becomes u"AB1"; the unsigned char cast keeps toupper's argument in range.
  for (const char c : o.idCode) {
    s.idCode.push_back(static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c))));
  }
  s.windowFilm = o.windowFilm == "no" ? WindowFilm::NoWindowFilm : WindowFilm::WindowFilm;
  s.tvOutSystem = o.tvOut == "pal" ? TvOutSystem::Pal : TvOutSystem::Ntsc;
  s.motionDetection = o.motionDetection;
  // Days pass through unchecked here; CheckEstimate's comment says the record saturates what its
  // hour word cannot hold.
  s.estimateDays = (*estimate)[0];
  s.estimateHours = (*estimate)[1];
  s.estimateMinutes = (*estimate)[2];

  return request;
}

int RunWrite(const WriteOptions& o) {
  const auto built = WriteRequestFrom(o);
  if (const auto* invalid = std::get_if<InvalidOption>(&built)) {
    return InvalidValue(invalid->option, invalid->value, invalid->why);
  }
  const WriteRequest& request = std::get<WriteRequest>(built);
  // Runs only after every value was accepted; a refusal returns 2 and leaves the file untouched.
  if (const std::string rule = ImpossibleCombination(request.settings); !rule.empty() && !o.force) {
    std::cerr << "halvo-settings: refusing to write " << o.out << ": " << rule
              << " (--force writes it anyway)\n";
    return 2;
  }
  const std::optional<LocalTime> time = request.time;
  // A given time is captured by value, so the source returns that same reading each time it is
  // asked; otherwise the system clock is read.
  const LocalTimeSource clock =
      time ? LocalTimeSource([time] { return time; }) : LocalTimeSource(SystemLocalTime);
  const RecordWriteResult result =
      WriteSettingsRecord(o.out, *EncodeSettings(request.settings, clock));
  switch (result.status) {
    case RecordWriteResult::Status::Written:
      return 0;
    case RecordWriteResult::Status::OpenFailed:
      // result.error is an errno value here, turned into the system's text.
      std::cerr << "halvo-settings: can not create " << o.out << ": " << std::strerror(result.error)
                << "\n";
      return 1;
    case RecordWriteResult::Status::WriteFailed:
      std::cerr << "halvo-settings: " << ToUtf8(WriteErrorText(o.out, result.error)) << "\n";
      return 1;
    case RecordWriteResult::Status::NotRegularFile:
      std::cerr << "halvo-settings: " << ToUtf8(NotRegularFileText(o.out)) << "\n";
      return 1;
  }
  // Reached only for a status outside the enumerators listed above.
  return 1;
}

}  // namespace halvo
