/*
 * Bridges image bytes and Qt's image codecs. Files decode through QImage::fromData. A packed
 * bitmap is first wrapped as a bitmap file. EncodeImage writes any QImage into an in-memory buffer
 * with the writer chosen by format.
 */
#include "clip/picture_encoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <limits>

#include "clip/bitmap_file.h"

namespace halvo {

bool HasImageEncoder(const std::string& format) {
  return !format.empty() &&
         QImageWriter::supportedImageFormats().contains(QByteArray::fromStdString(format));
}

std::optional<std::vector<uint8_t>> EncodePicture(std::span<const uint8_t> imageFile,
                                                  const std::string& format) {
  // QImage::fromData takes an int length, so larger input is refused rather than cut.
  if (imageFile.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const QImage image = QImage::fromData(imageFile.data(), static_cast<int>(imageFile.size()));
  if (image.isNull()) return std::nullopt;
  return EncodeImage(image, format);
}

QImage PictureOfDib(std::span<const uint8_t> dib) {
  const std::optional<std::vector<uint8_t>> bitmap = BitmapFileFromDib(dib);
  // An unreadable bitmap, or one too large for an int length, gives a null image.
  if (!bitmap || bitmap->size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
  return QImage::fromData(bitmap->data(), static_cast<int>(bitmap->size()));
}

std::optional<std::vector<uint8_t>> EncodeImage(const QImage& image, const std::string& format) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  // The buffer writes into encoded, which is copied out only after the writer succeeds.
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArray::fromStdString(format));
  if (!writer.write(image)) return std::nullopt;
  return std::vector<uint8_t>(encoded.begin(), encoded.end());
}

}  // namespace halvo
