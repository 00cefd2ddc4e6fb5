#include "clip/export_picture.h"

#include "clip/bitmap_file.h"
#include "clip/picture_encoder.h"
#include "clip/snapshot_paths.h"
#include "common/replace_file.h"

namespace halvo {

ExportResult ExportPicture(std::span<const uint8_t> dib, const std::string& path) {
  using Status = ExportResult::Status;
  const std::string format = ImageFormatOfPath(path);
  if (!HasImageEncoder(format)) return {Status::NoEncoder, 0};
  const std::optional<std::vector<uint8_t>> bitmap = BitmapFileFromDib(dib);
  if (!bitmap) return {Status::NoPicture, 0};
  const std::optional<std::vector<uint8_t>> encoded = EncodePicture(*bitmap, format);
  if (!encoded) return {Status::NoPicture, 0};
  if (const FileReplaceResult replaced = ReplaceFileContents(path, *encoded); replaced.error != 0) {
    return {Status::WriteFailed, replaced.error};
  }
  return {Status::Written, 0};
}

}  // namespace halvo
