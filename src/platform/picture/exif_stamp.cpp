/*
 * Builds a fresh EXIF block holding only DateTimeOriginal with libexif and saves it in Intel byte
 * order. WithApp1Segment then inserts it as an APP1 segment into the JPEG stream.
 */
#include "platform/picture/exif_stamp.h"

#include <libexif/exif-data.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/picture/jpeg_segments.h"

namespace halvo {
namespace {

// The deleters release the libexif references and the saved block on every return path.
struct ExifDataRelease {
  void operator()(ExifData* data) const { exif_data_unref(data); }
};
struct ExifEntryRelease {
  void operator()(ExifEntry* entry) const { exif_entry_unref(entry); }
};
struct BlockRelease {
  void operator()(unsigned char* block) const { std::free(block); }
};

}  // namespace

std::optional<std::vector<uint8_t>> StampDateTimeOriginal(std::span<const uint8_t> jpeg,
                                                          std::string_view exifDateTime) {
  const std::unique_ptr<ExifData, ExifDataRelease> exif(exif_data_new());
  if (!exif) return std::nullopt;
  exif_data_set_byte_order(exif.get(), EXIF_BYTE_ORDER_INTEL);
  const std::unique_ptr<ExifEntry, ExifEntryRelease> entry(exif_entry_new());
  if (!entry) return std::nullopt;
  exif_content_add_entry(exif->ifd[EXIF_IFD_EXIF], entry.get());
  // Sets up the 20-byte ASCII field, filled with the clock's time until replaced here.
  exif_entry_initialize(entry.get(), EXIF_TAG_DATE_TIME_ORIGINAL);
  // The string must fill the field exactly, less its terminator; for a 20-byte field that is 19
  // characters, and any other length gives nothing.
  if (entry->data == nullptr || entry->size != exifDateTime.size() + 1) return std::nullopt;
  std::memcpy(entry->data, exifDateTime.data(), exifDateTime.size());
  entry->data[exifDateTime.size()] = 0;

  unsigned char* saved = nullptr;
  unsigned int savedSize = 0;
  // saved stays null if nothing is written, which the check on block turns into nothing.
  exif_data_save_data(exif.get(), &saved, &savedSize);
  const std::unique_ptr<unsigned char, BlockRelease> block(saved);
  if (!block) return std::nullopt;
  // Bytes that do not start with the start-of-image marker are refused there, which gives the
  // documented nothing for input that is not JPEG.
  return WithApp1Segment(jpeg, std::span<const uint8_t>(block.get(), savedSize));
}

}  // namespace halvo
