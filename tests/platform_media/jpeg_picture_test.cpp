/*
 * Checks DecodeJpegToBgrx against Qt's own JPEG decoder: picture size and a PSNR bound for regular
 * and odd sizes, equal channels for grey input, and a null picture for empty, header-truncated and
 * non-JPEG data. Data cut inside the scan still decodes. Pictures are encoded in memory with
 * QImage::save and fed back as raw bytes.
 */
#include "platform/media/jpeg_picture.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "support/picture_compare.h"

namespace halvo {
namespace {

// A JPEG of a picture with colour edges, as a recorder (or any other encoder) writes it.
QByteArray Encoded(const QImage& picture, const char* format = "JPG") {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quality 90, so the check compares two decoders rather than measuring encoder loss.
  picture.save(&buffer, format, 90);
  return bytes;
}

QImage Scene(int width, int height) {
  QImage scene(width, height, QImage::Format_RGB32);
  scene.fill(QColor(30, 90, 160));
  QPainter painter(&scene);
  // A yellow block and a white left stripe on blue give sharp colour edges in the picture.
  painter.fillRect(width / 4, height / 3, width / 2, height / 4, QColor(240, 200, 20));
  painter.fillRect(0, 0, width / 5, height, Qt::white);
  return scene;
}

QImage ImageOf(const BgrxPicture& picture) {
  // Rows are taken as packed, at width × 4 bytes. On a little-endian host, RGB32 stores B, G, R,
  // X, which matches BGRx. copy() makes the image own its pixels beyond the picture's lifetime.
  return QImage(picture.pixels.get(), picture.width, picture.height, picture.width * 4,
                QImage::Format_RGB32)
      .copy();
}

TEST(JpegPicture, DecodesToBgrxLikeAnotherDecoder) {
  for (const QSize size : {QSize(640, 480), QSize(97, 31)}) {  // odd sizes pad the MCUs
    const QByteArray jpeg = Encoded(Scene(size.width(), size.height()));
    const BgrxPicture picture =
        DecodeJpegToBgrx(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
    ASSERT_NE(picture.pixels, nullptr);
    // The padded MCUs must not leak into the reported size.
    EXPECT_EQ(QSize(picture.width, picture.height), size);
    QImage reference;
    ASSERT_TRUE(reference.loadFromData(jpeg, "JPG"));
    // At least 40 dB of PSNR against Qt's decode of the same bytes.
    EXPECT_GE(Psnr(reference, ImageOf(picture)), 40.0) << size.width();
  }
}

TEST(JpegPicture, GreyPicturesComeOutGrey) {
  const QImage grey = Scene(64, 48).convertToFormat(QImage::Format_Grayscale8);
  const QByteArray jpeg = Encoded(grey);
  const BgrxPicture picture =
      DecodeJpegToBgrx(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
  ASSERT_NE(picture.pixels, nullptr);
  const QRgb pixel = ImageOf(picture).pixel(40, 20);
  // A single-channel JPEG must come out with equal red, green and blue.
  EXPECT_EQ(qRed(pixel), qGreen(pixel));
  EXPECT_EQ(qGreen(pixel), qBlue(pixel));
}

TEST(JpegPicture, DamagedOrForeignDataIsNoPicture) {
  const QByteArray jpeg = Encoded(Scene(64, 48));
  const auto decode = [](const QByteArray& bytes) {
    return DecodeJpegToBgrx(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  };
  EXPECT_EQ(decode(QByteArray()).pixels, nullptr);
  EXPECT_EQ(decode(jpeg.left(20)).pixels, nullptr);  // cut inside the header
  EXPECT_EQ(decode(Encoded(Scene(64, 48), "PNG")).pixels, nullptr);
  // Cut inside the picture data: what arrived is shown, the rest is filled (as a decoder does).
  const QByteArray large = Encoded(Scene(640, 480));
  // Three quarters of the bytes cuts into the scan data, after the header, so the size is still
  // known.
  const BgrxPicture cut = decode(large.left(large.size() * 3 / 4));
  ASSERT_NE(cut.pixels, nullptr);
  EXPECT_EQ(cut.width, 640);
}

}  // namespace
}  // namespace halvo
