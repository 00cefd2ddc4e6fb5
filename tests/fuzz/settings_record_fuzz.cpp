// libFuzzer target: the settings-record reader and the dump's JSON on arbitrary bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "dump_command.h"
#include "recorder_config/settings_record.h"
#include "recorder_config/settings_record_reader.h"

// The reader must accept an input exactly when it has the record's full size and starts with the
// magic bytes, and every record it accepts must also dump to non-empty JSON.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const auto settings = halvo::ReadSettingsRecord(bytes);
  // The size test runs first, so std::equal never reads past the end of a short input.
  const bool record = size == halvo::kSettingsRecordSize &&
                      std::equal(halvo::kSettingsMagic.begin(), halvo::kSettingsMagic.end(), data);
  if (settings.has_value() != record) std::abort();
  if (settings && halvo::SettingsJson(*settings).dump(2).empty()) std::abort();
  return 0;
}
