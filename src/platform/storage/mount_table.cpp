/*
 * Turns the kernel's mount table text into MountEntry records and asks sysfs whether a block
 * device is removable. ParseMountInfo splits each line into blank-separated fields, finds the "-"
 * that ends the optional fields and decodes path-like fields with UnescapePath, whose octal form
 * EscapePath writes back. IsRemovableBlockDevice resolves the device's sysfs link and reads small
 * flag files through FirstWord.
 */
#include "platform/storage/mount_table.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace halvo {

std::string UnescapePath(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // A backslash needs three more characters after it; one cut short at the end of the field is
    // copied as plain text.
    if (field[i] == '\\' && i + 3 < field.size()) {
      int code = 0;
      const auto [end, error] =
          std::from_chars(field.data() + i + 1, field.data() + i + 4, code, 8);
      // Only exactly three octal digits count: \040 gives code 32, a blank, and the loop skips the
      // digits; \04x is kept as written.
      if (error == std::errc() && end == field.data() + i + 4) {
        out.push_back(static_cast<char>(code));
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

std::string EscapePath(std::string_view path) {
  std::string out;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // A newline (10) becomes \012 and a backslash (92) becomes \134, which UnescapePath turns back
    // into the same bytes.
    if (byte < 0x20 || byte == 0x7f || c == '\\') {
      const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                            static_cast<char>('0' + ((byte >> 3) & 7)),
                            static_cast<char>('0' + (byte & 7))};
      out.append(octal, sizeof octal);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

namespace {

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    // Runs of blanks give empty pieces, which are dropped, so field numbers count words only.
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

bool ParseDeviceNumber(std::string_view text, MountEntry& entry) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const auto major = std::from_chars(text.data(), text.data() + colon, entry.major);
  const auto minor =
      std::from_chars(text.data() + colon + 1, text.data() + text.size(), entry.minor);
  // Both numbers must fill their half exactly: "8:1" gives 8 and 1, while "8:" or "8:1x" fail.
  return major.ec == std::errc() && major.ptr == text.data() + colon && minor.ec == std::errc() &&
         minor.ptr == text.data() + text.size();
}

std::string FirstWord(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string word;
  in >> word;
  return word;
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
  std::vector<MountEntry> entries;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const auto fields = Fields(text.substr(at, end - at));
    at = end + 1;
    // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
    size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-") ++separator;
    MountEntry entry;
    // Also skips lines with no "-" (separator then equals the field count); any line kept has more
    // than eight fields, so fields 2, 4 and 5 exist.
    if (separator + 2 >= fields.size() || !ParseDeviceNumber(fields[2], entry)) continue;
    entry.mountPoint = UnescapePath(fields[4]);
    entry.mountOptions = std::string(fields[5]);
    entry.fsType = UnescapePath(fields[separator + 1]);
    entry.source = UnescapePath(fields[separator + 2]);
    if (separator + 3 < fields.size()) entry.superOptions = std::string(fields[separator + 3]);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<MountEntry> ReadMountInfo(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  // A file that cannot be opened inserts nothing, so the result is an empty list.
  text << in.rdbuf();
  return ParseMountInfo(text.str());
}

bool IsRemovableBlockDevice(const std::string& sysfsRoot, unsigned major, unsigned minor) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path link =
      fs::path(sysfsRoot) / "dev/block" / (std::to_string(major) + ":" + std::to_string(minor));
  // Follows the dev/block/major:minor link to the device's own folder; an unknown device counts as
  // not removable.
  const fs::path device = fs::canonical(link, error);
  if (error) return false;
  // A partition has no flags of its own: its disk is the folder above.
  for (const fs::path& disk : {device, device.parent_path()}) {
    if (FirstWord(disk / "removable") == "1") return true;
    // SD slots say removable 0; built-in eMMC shares their name but is of type MMC.
    if (disk.filename().string().starts_with("mmcblk") && FirstWord(disk / "device/type") == "SD") {
      return true;
    }
  }
  return false;
}

}  // namespace halvo
