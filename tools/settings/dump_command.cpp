/*
 * Reads a recorder settings record file and prints its fields as indented JSON. RunDump opens the
 * path, reads at most one byte more than a record, and leaves ReadSettingsRecord to decide whether
 * the bytes form a record. SettingsJson then names each field, turns recorded choices into the
 * words the write command takes, and gives null where a value is absent. The exit status is 1 for
 * a file that cannot be opened or read, 2 for one that is not a record, and 0 after printing.
 */
#include "dump_command.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <vector>

#include "common/regular_file.h"
#include "language/text.h"
#include "recorder_config/settings_record.h"
#include "recorder_config/settings_record_reader.h"

namespace halvo {
namespace {

using nlohmann::json;

template <typename T>
json OrNull(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

// A recorded choice by the word the write command takes; an unknown number stays a number.
json Word(int value, std::initializer_list<const char*> words) {
  // A value in range picks its word, and anything else stays a number. For example, bandingFilter
  // 2 gives "60", while 5 or -1 stay 5 and -1.
  if (value >= 0 && static_cast<size_t>(value) < words.size()) return words.begin()[value];
  return value;
}

// Every field of the recorded clock is copied, weekday included, without being checked.
json Clock(const LocalTime& t) {
  return {{"year", t.year},     {"month", t.month},   {"day", t.day},        {"hour", t.hour},
          {"minute", t.minute}, {"second", t.second}, {"weekday", t.weekday}};
}

// Up to `limit` bytes of an open file; nothing (errno set) on a read error.
std::optional<std::vector<uint8_t>> ReadUpTo(int fd, size_t limit) {
  // The buffer is sized to the limit up front and shrunk to what was read, so a short file ends
  // when read returns 0.
  std::vector<uint8_t> bytes(limit);
  size_t done = 0;
  while (done < limit) {
    const ssize_t n = ::read(fd, bytes.data() + done, limit - done);
    // A read interrupted by a signal before any data arrives is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace

json SettingsJson(const RecordedSettings& s) {
  // Both schedule times are optional, and each of their fields below becomes null when its time is
  // absent.
  const auto start = s.scheduleStart, stop = s.scheduleStop;
  return {
      {"recordMode", s.recordMode == RecordMode::MotionJpeg ? "mjpeg" : "mpeg4"},
      {"recordResolution", OrNull(s.recordResolution)},
      {"frameRateMode", s.frameRateMode == FrameRateMode::TimePerFrame ? "tpf" : "fps"},
      {"framesPerSecond", OrNull(s.framesPerSecond)},
      {"frameIntervalMinutes", OrNull(s.frameIntervalMinutes)},
      {"frameIntervalSeconds", OrNull(s.frameIntervalSeconds)},
      {"clipMinutes", OrNull(s.clipMinutes)},
      {"clipSeconds", OrNull(s.clipSeconds)},
      {"micVolume", s.micVolume},
      // Muting is recorded as volume 0 only.
      {"muteRecording", nullptr},
      {"looping", s.looping},
      {"timestamp", s.timestamp},
      {"bandingFilter", Word(s.bandingFilter, {"auto", "50", "60"})},
      {"lcdLight", Word(s.lcdLight, {"less", "mid", "more"})},
      {"scheduleRecord", s.scheduleRecord},
      {"scheduleStartHour", start ? json(start->hour) : json(nullptr)},
      {"scheduleStartMinute", start ? json(start->minute) : json(nullptr)},
      {"scheduleStopHour", stop ? json(stop->hour) : json(nullptr)},
      {"scheduleStopMinute", stop ? json(stop->minute) : json(nullptr)},
      {"rotateRecord", s.rotateRecord},
      {"parkingRecord", s.parkingRecord},
      {"backlightOff", s.backlightOff},
      {"idCode", ToUtf8(s.idCode)},
      {"windowFilm", Word(s.windowFilm, {"yes", "no"})},
      {"tvOutSystem", Word(s.tvOutSystem, {"ntsc", "pal"})},
      {"motionDetection", s.motionDetection},
      {"estimateDays", OrNull(s.estimateDays)},
      {"estimateHours", OrNull(s.estimateHours)},
      {"estimateMinutes", OrNull(s.estimateMinutes)},
      {"clock", Clock(s.clock)},
      {"scheduleStart", start ? Clock(*start) : json(nullptr)},
      {"scheduleStop", stop ? Clock(*stop) : json(nullptr)},
  };
}

int RunDump(const std::string& path) {
  const RegularFileOpen file = OpenRegularFileForReading(path);
  // A negative descriptor means the open failed, and file.error holds the reason.
  if (file.fd < 0) {
    std::cerr << "halvo-settings: can not read " << path << ": " << OpenErrorText(file.error)
              << "\n";
    return 1;
  }
  // One byte more than a record is enough to tell a longer file.
  const auto bytes = ReadUpTo(file.fd, kSettingsRecordSize + 1);
  // errno is saved before close, which could overwrite the read's error.
  const int readError = errno;
  ::close(file.fd);
  if (!bytes) {
    std::cerr << "halvo-settings: can not read " << path << ": " << OpenErrorText(readError)
              << "\n";
    return 1;
  }
  const auto settings = ReadSettingsRecord(*bytes);
  if (!settings) {
    std::cerr << "halvo-settings: " << path
              << " is not a settings record (expected exactly 160 bytes starting with the "
                 "record's magic)\n";
    return 2;
  }
  // Indented by two spaces for reading.
  std::cout << SettingsJson(*settings).dump(2) << "\n";
  return 0;
}

}  // namespace halvo
