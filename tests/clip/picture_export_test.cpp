// ExportPicture on a made bitmap: the right file in the format its extension names, or none.
#include <gtest/gtest.h>

#include <filesystem>

#include "clip/export_picture.h"
#include "platform/media/packed_dib.h"
#include "support/exif_date.h"
#include "support/picture_compare.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

using Status = ExportResult::Status;

// A 64 x 48 picture with a gradient and a sharp block, as the media graph would hand it out.
std::vector<uint8_t> MadeDib() {
  // BGRX pixels, four bytes each: blue rises with x and green with y. The 16 x 20 block at x
  // 20..35, y 10..29 sets green to 20 and red to 230 against a flat 128.
  constexpr int kWidth = 64, kHeight = 48;
  std::vector<uint8_t> bgrx(kWidth * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &bgrx[(y * kWidth + x) * 4];
      const bool block = x >= 20 && x < 36 && y >= 10 && y < 30;
      p[0] = static_cast<uint8_t>(x * 4);
      p[1] = static_cast<uint8_t>(block ? 20 : y * 5);
      p[2] = static_cast<uint8_t>(block ? 230 : 128);
      p[3] = 0xFF;
    }
  }
  // The stride is the row width in bytes, 64 * 4 = 256.
  return PackDibFromBgrx(bgrx.data(), kWidth, kHeight, kWidth * 4);
}

TEST(ExportPicture, AJpegCarriesTheRecordTimeAsExifAndStillDecodes) {
  TempFolder folder;
  const std::vector<uint8_t> dib = MadeDib();
  const RecordClock recordedAt = *RecordStartTime(u"2024.05.10.08.00.07");
  // Upper-case JPEG and a PNG share one loop: every file must be written and look like the source,
  // but only the JPEG files carry the date.
  for (const char* name : {"a.jpg", "b.JPEG", "c.png"}) {
    SCOPED_TRACE(name);
    const std::string path = folder / name;
    ASSERT_EQ(ExportPicture(dib, path, recordedAt).status, Status::Written);
    const bool jpeg = std::string(name) != "c.png";
    EXPECT_EQ(ExifDateTimeOriginal(path),
              jpeg ? std::optional<std::string>("2024:05:10 08:00:07") : std::nullopt);
    // 30 dB PSNR allows for JPEG loss; the PNG must meet the same floor.
    EXPECT_GE(Psnr(ImageOfDib(dib), LoadedImage(path)), 30.0);
  }
  // Without a time the JPEG carries no date at all.
  ASSERT_EQ(ExportPicture(dib, folder / "d.jpg").status, Status::Written);
  EXPECT_EQ(ExifDateTimeOriginal(folder / "d.jpg"), std::nullopt);
}

TEST(ExportPicture, WritesTheFormatTheExtensionNamesInAnyCase) {
  TempFolder folder;
  const std::vector<uint8_t> dib = MadeDib();
  const QImage picture = ImageOfDib(dib);
  struct Case {
    std::string name;
    const char* magic;
    bool lossless;
  };
  // Each case names the leading bytes of its format. Lossless formats must load back equal to the
  // source pixel for pixel, JPEG only within 30 dB.
  for (const Case& c :
       {Case{"a.png", "\x89PNG", true}, Case{"b.BMP", "BM", true},
        Case{"c.JPG", "\xFF\xD8\xFF", false}, Case{"d.jpeg", "\xFF\xD8\xFF", false}}) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.name;
    EXPECT_EQ(ExportPicture(dib, path).status, Status::Written);
    const std::vector<uint8_t> bytes = ReadBytes(path);
    const std::string magic(c.magic);
    ASSERT_GE(bytes.size(), magic.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + magic.size()), magic);
    const QImage saved = LoadedImage(path);
    if (c.lossless) {
      EXPECT_EQ(saved, picture);
    } else {
      EXPECT_GE(Psnr(picture, saved), 30.0);
    }
  }
}

TEST(ExportPicture, NoEncoderOrNoPictureWritesNothing) {
  TempFolder folder;
  const std::vector<uint8_t> dib = MadeDib();
  struct Case {
    std::string name;
    std::vector<uint8_t> dib;
    Status status;
  };
  // Unknown or absent extensions give NoEncoder. The empty bitmap, 30 bytes (shorter than the
  // 40-byte info header) and 140 bytes (header plus 100 pixel bytes, under one 256-byte row) give
  // NoPicture.
  for (const Case& c :
       {Case{"a.xyz", dib, Status::NoEncoder}, Case{"noextension", dib, Status::NoEncoder},
        Case{"empty.png", {}, Status::NoPicture},
        Case{"header.png", {dib.begin(), dib.begin() + 30}, Status::NoPicture},
        Case{"rows.png", {dib.begin(), dib.begin() + 140}, Status::NoPicture}}) {
    EXPECT_EQ(ExportPicture(c.dib, folder / c.name).status, c.status) << c.name;
  }
  // No failure may leave a file or a temporary behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace halvo
