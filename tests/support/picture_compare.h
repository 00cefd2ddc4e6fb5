#pragma once

#include <QImage>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace halvo {

// The picture of a packed bitmap as the media graph hands it out (40-byte info header,
// 32 bits per pixel, rows bottom-up), opaque RGB32 like a decoded image file.
inline QImage ImageOfDib(const std::vector<uint8_t>& dib) {
  auto le32 = [&](size_t at) {
    return static_cast<int>(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16 | dib[at + 3] << 24);
  };
  if (dib.size() < 40) return {};
  const int headerSize = le32(0), width = le32(4), height = le32(8);
  if (dib.size() < static_cast<size_t>(headerSize) + size_t(width) * height * 4) return {};
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = dib.data() + headerSize + size_t(height - 1 - y) * width * 4;
    auto* out = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + x * 4;
      out[x] = 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
  }
  return image;
}

// Peak signal-to-noise ratio of b against a over the colour channels, in dB; infinite when
// they are equal, 0 when their sizes differ.
inline double Psnr(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  double squares = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      for (int d : {qRed(p[col]) - qRed(q[col]), qGreen(p[col]) - qGreen(q[col]),
                    qBlue(p[col]) - qBlue(q[col])}) {
        squares += double(d) * d;
      }
    }
  }
  if (squares == 0) return std::numeric_limits<double>::infinity();
  const double mean = squares / (3.0 * x.width() * x.height());
  return 10 * std::log10(255.0 * 255.0 / mean);
}

// The picture of an image file, opaque RGB32; null when it cannot be read.
inline QImage LoadedImage(const std::string& path) {
  return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace halvo
