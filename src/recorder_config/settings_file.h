#pragma once

#include <string>
#include <string_view>

#include "common/prompts.h"
#include "language/language_id.h"
#include "recorder_config/camera_settings.h"
#include "recorder_config/local_time.h"
#include "recorder_config/settings_record.h"

namespace halvo {

// The settings file of a drive entry, joined without a doubled separator.
std::string SettingsFilePath(std::string_view targetDrive);

struct RecordWriteResult {
  // NotRegularFile: `path` names a folder, link, device or FIFO, which is left alone.
  enum class Status { Written, OpenFailed, WriteFailed, NotRegularFile };
  Status status = Status::Written;
  int error = 0;  // errno of the failing step
};

// Writes the record in one write into a temporary file created exclusively beside `path`,
// syncs it and renames it over `path`, so that a full or pulled card keeps its previous
// settings file intact. Only an absent or regular file is replaced; nothing but the new
// temporary file is ever opened for writing.
RecordWriteResult WriteSettingsRecord(const std::string& path, const SettingsRecord& record);

// The message for a failed write, naming the file and the system's text for the cause.
std::u16string WriteErrorText(const std::string& path, int error);
// The message for a target that is not a regular file.
std::u16string NotRegularFileText(const std::string& path);

// Success caption and text in the user's language.
std::u16string SaveSuccessCaption(LanguageId language);
std::u16string SaveSuccessText(LanguageId language);

// Encodes and writes the settings to the drive entry's settings file and tells the user the
// outcome; true only when the record reached the card. An empty entry names no drive and
// counts as a file that cannot be opened.
bool SaveSettingsFile(const CameraSettings& settings, LanguageId language, Prompts& prompts,
                      const LocalTimeSource& clock = SystemLocalTime);

}  // namespace halvo
