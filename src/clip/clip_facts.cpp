/*
 * Answers questions about clip files in words: why a file's first bytes start no RIFF AVI file, a
 * clip's RIFF layout read through ClipFile, four-character codes and audio format tags as text,
 * and whether a picture size is plausible. Each function stands alone, without shared state.
 */
#include "clip/clip_facts.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "clip/clip_file.h"

namespace halvo {
namespace {

// Larger than any picture a camera or the common codecs write.
constexpr int64_t kLargestPictureSide = 16384;

struct AudioFormatNameEntry {
  uint16_t tag;
  std::string_view name;
};

// Searched in order, first match wins; several tags share the name "AAC".
constexpr AudioFormatNameEntry kAudioFormatNames[] = {
    {0x0001, "PCM"},    {0x0002, "MS ADPCM"},  {0x0003, "IEEE float"}, {0x0006, "A-law"},
    {0x0007, "mu-law"}, {0x0011, "IMA ADPCM"}, {0x0050, "MP2"},        {0x0055, "MP3"},
    {0x00FF, "AAC"},    {0x2000, "AC-3"},      {0x2001, "DTS"},        {0x0161, "WMA"},
    {0x1610, "AAC"},    {0x706D, "AAC"},
};

}  // namespace

std::optional<std::string> NotRiffAviReason(std::span<const uint8_t> head) {
  const std::string_view bytes(reinterpret_cast<const char*>(head.data()), head.size());
  if (bytes.empty()) return "an empty file";
  // 12 bytes hold "RIFF", the size and the form code.
  if (bytes.size() < 12) return "too short for a RIFF header";
  if (!bytes.starts_with("RIFF")) return "not a RIFF file";
  if (bytes.substr(8, 4) != "AVI ") {
    // The form code is bytes 8 to 11, shown with unprintable bytes as "?".
    return "a RIFF file of form \"" + FourCcText(LoadLe32(head.data() + 8)) + "\", not AVI";
  }
  return std::nullopt;
}

std::optional<RiffLayout> ReadClipLayout(const std::string& clipPath) {
  std::optional<ClipFile> file = ClipFile::Open(clipPath);
  if (!file) return std::nullopt;
  const std::optional<uint64_t> size = file->Size();
  if (!size) return std::nullopt;
  return ReadRiffLayout(*file, *size);
}

std::string FourCcText(uint32_t code) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(code >> (8 * i));
    text.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  return text;
}

std::string AudioFormatName(uint16_t formatTag) {
  for (const AudioFormatNameEntry& entry : kAudioFormatNames) {
    if (entry.tag == formatTag) return std::string(entry.name);
  }
  std::array<char, 8> hex{};
  // Eight characters hold "0x", four hex digits and the terminating zero; tag 0x1234 gives
  // "0x1234".
  std::snprintf(hex.data(), hex.size(), "0x%04X", formatTag);
  return hex.data();
}

bool PlausiblePictureSize(int32_t width, int32_t height) {
  // Negated in 64 bits, so the lowest int32 height does not overflow.
  const int64_t side = height < 0 ? -int64_t{height} : height;
  return width > 0 && width <= kLargestPictureSide && side > 0 && side <= kLargestPictureSide;
}

}  // namespace halvo
