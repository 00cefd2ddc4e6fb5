#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "recorder_config/settings_record_reader.h"

namespace halvo {

// The record's fields by the names and words the write command takes.
nlohmann::json SettingsJson(const RecordedSettings& settings);

// Prints the record's fields as JSON. Exit status: 0 printed, 1 unreadable file (a folder, a
// FIFO, a device), 2 not a settings record.
int RunDump(const std::string& path);

}  // namespace halvo
