/*
 * Turns a packed bitmap into an image file: it picks the encoder from the path's extension,
 * decodes the bitmap, encodes it, stamps a JPEG with the record time, and then replaces the file's
 * contents. Each failure returns early with its own status.
 */
#include "clip/export_picture.h"

#include "clip/picture_encoder.h"
#include "clip/snapshot_paths.h"
#include "common/replace_file.h"
#include "platform/picture/exif_stamp.h"

namespace halvo {

ExportResult ExportPicture(std::span<const uint8_t> dib, const std::string& path,
                           std::optional<RecordClock> recordedAt) {
  using Status = ExportResult::Status;
  const std::string format = ImageFormatOfPath(path);
  if (!HasImageEncoder(format)) return {Status::NoEncoder, 0};
  const QImage picture = PictureOfDib(dib);
  if (picture.isNull()) return {Status::NoPicture, 0};
  std::optional<std::vector<uint8_t>> encoded = EncodeImage(picture, format);
  if (!encoded) return {Status::NoPicture, 0};
  // The stamp is best effort: when StampDateTimeOriginal gives nothing, the unstamped encoding is
  // written.
  if (recordedAt && (format == "jpg" || format == "jpeg")) {
    if (auto stamped = StampDateTimeOriginal(*encoded, ExifDateTimeText(*recordedAt))) {
      encoded = std::move(stamped);
    }
  }
  if (const FileReplaceResult replaced = ReplaceFileContents(path, *encoded); replaced.error != 0) {
    return {Status::WriteFailed, replaced.error};
  }
  return {Status::Written, 0};
}

}  // namespace halvo
