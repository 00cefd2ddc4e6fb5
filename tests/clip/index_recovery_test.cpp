// The pieces of index recovery that need no file: which frames start a key picture, and what the
// player says of a clip cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip/movie_chunks.h"
#include "clip/scan_notice.h"
#include "clip/video_key_frame.h"
#include "language/cut_short_texts.h"

namespace halvo {
namespace {

struct PictureCase {
  const char* name;
  const char* codec;
  std::vector<uint8_t> start;
  bool key;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

// An H.264 key frame as x264 writes its first one: parameter sets, then a long note of the
// encoder's options, and the IDR slice some 700 bytes in.
std::vector<uint8_t> IdrBehindEncoderNote() {
  std::vector<uint8_t> bytes{0, 0, 0, 1, 0x67, 0x64, 0, 0, 1, 0x68, 0xEB, 0, 0, 1, 0x06, 0x05};
  bytes.insert(bytes.end(), 700, 'x');
  bytes.insert(bytes.end(), {0, 0, 1, 0x65, 0x88, 0x84});
  return bytes;
}

class KeyPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(KeyPictures, AreFoundByTheCodecsOwnPictureType) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(IsKeyFrame(FourCc(c.codec), c.start), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyPictures,
    testing::Values(
        // Stream headers come first in the first picture; the VOP's top two bits are its type.
        PictureCase{"Mpeg4IntraAfterHeaders",
                    "FMP4",
                    {0, 0, 1, 0xB0, 1, 0, 0, 1, 0xB5, 9, 0, 0, 1, 0xB6, 0x10, 0x60},
                    true},
        PictureCase{"Mpeg4Predicted", "XVID", {0, 0, 1, 0xB6, 0x50, 0}, false},
        PictureCase{"Mpeg4Bidirectional", "divx", {0, 0, 1, 0xB6, 0x90, 0}, false},
        PictureCase{"Mpeg4NotCoded", "FMP4", {0x7F}, false},
        PictureCase{"H264IdrAfterSpsPps",
                    "H264",
                    {0, 0, 0, 1, 0x67, 0x42, 0, 0, 1, 0x68, 0xCE, 0, 0, 1, 0x65, 0x88},
                    true},
        PictureCase{"H264IdrBehindEncoderNote", "H264", IdrBehindEncoderNote(), true},
        PictureCase{"H264NonIdr", "X264", {0, 0, 0, 1, 0x09, 0xF0, 0, 0, 1, 0x41, 0x9A}, false},
        PictureCase{"MotionJpegEveryFrame", "MJPG", {0xFF, 0xD8, 0xFF}, true},
        // No start codes: the older Microsoft MPEG-4 marks its pictures otherwise.
        PictureCase{"MicrosoftMpeg4EveryFrame", "DIV3", {0x3F, 0x00, 0x12}, true}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(ScanNotice, TellsOfACutClipThatStillHoldsFrames) {
  ScanResult cut;
  cut.opened = true;
  cut.truncated = true;
  cut.videoFrames = 153;
  EXPECT_EQ(ScanNotice(LanguageId::English, cut), u"This clip was cut short: 153 frames recovered");
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::u16string text = CutShortText(static_cast<LanguageId>(language), 153);
    EXPECT_NE(text.find(u"153"), std::u16string::npos) << language;
  }

  ScanResult whole = cut;
  whole.truncated = false;
  EXPECT_EQ(ScanNotice(LanguageId::Japanese, whole), std::nullopt);
  ScanResult nothingLeft = cut;
  nothingLeft.videoFrames = 0;
  EXPECT_EQ(ScanNotice(LanguageId::Korean, nothingLeft), std::nullopt) << "the no-index message";
}

}  // namespace
}  // namespace halvo
