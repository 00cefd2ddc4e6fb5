// Frames in showing order for streams whose pictures arrive in another order: the coding of a
// chunk's picture, and where a seek must go to show a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clip/display_order.h"
#include "clip/movie_chunks.h"

namespace halvo {
namespace {

struct CodingCase {
  const char* name;
  const char* codec;
  std::vector<uint8_t> start;
  PictureCoding coding;
};

void PrintTo(const CodingCase& c, std::ostream* out) { *out << c.name; }

class PictureCodings : public testing::TestWithParam<CodingCase> {};

TEST_P(PictureCodings, AreReadFromThePicturesOwnHeader) {
  const CodingCase& c = GetParam();
  EXPECT_EQ(PictureCodingOf(FourCc(c.codec), c.start), c.coding);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureCodings,
    testing::Values(
        CodingCase{"Mpeg4IntraAfterHeaders",
                   "FMP4",
                   {0, 0, 1, 0xB0, 1, 0, 0, 1, 0xB6, 0x10},
                   PictureCoding::kIntra},
        CodingCase{"Mpeg4Predicted", "XVID", {0, 0, 1, 0xB6, 0x50}, PictureCoding::kPredicted},
        CodingCase{
            "Mpeg4Bidirectional", "DX50", {0, 0, 1, 0xB6, 0x90}, PictureCoding::kBidirectional},
        CodingCase{"Mpeg4Sprite", "DIVX", {0, 0, 1, 0xB6, 0xD0}, PictureCoding::kPredicted},
        CodingCase{"Mpeg4NotAPicture", "FMP4", {0x7F, 0, 0}, PictureCoding::kUnknown},
        // Slice header: first block 0 ("1"), then the slice type as an Exp-Golomb code.
        CodingCase{"H264IdrAfterSpsPps",
                   "H264",
                   {0, 0, 0, 1, 0x67, 0x42, 0, 0, 1, 0x68, 0xCE, 0, 0, 1, 0x65, 0x88},
                   PictureCoding::kIntra},
        CodingCase{"H264IntraNotIdr", "H264", {0, 0, 1, 0x41, 0x88}, PictureCoding::kIntra},
        CodingCase{"H264Predicted",
                   "X264",
                   {0, 0, 0, 1, 0x09, 0xF0, 0, 0, 1, 0x41, 0x9A},
                   PictureCoding::kPredicted},
        CodingCase{
            "H264BidirectionalType6", "AVC1", {0, 0, 1, 0x01, 0x9C}, PictureCoding::kBidirectional},
        CodingCase{
            "H264BidirectionalType1", "H264", {0, 0, 1, 0x41, 0xA0}, PictureCoding::kBidirectional},
        CodingCase{
            "H264SliceHeaderCutShort", "H264", {0, 0, 1, 0x41, 0x00}, PictureCoding::kUnknown},
        CodingCase{"MotionJpegEveryFrame", "MJPG", {0xFF, 0xD8, 0xFF}, PictureCoding::kIntra}),
    [](const testing::TestParamInfo<CodingCase>& info) { return std::string(info.param.name); });

struct SeekCase {
  const char* name;
  const char* codings;  // per chunk in file order: I, P, B, or ? for an unreadable one
  int64_t frame;
  FrameSeek seek;
};

void PrintTo(const SeekCase& c, std::ostream* out) { *out << c.name; }

class FrameSeeks : public testing::TestWithParam<SeekCase> {};

TEST_P(FrameSeeks, GoToTheFrameInShowingOrder) {
  const SeekCase& c = GetParam();
  const std::string codings = c.codings;
  const auto codingOf = [&](int64_t chunk) {
    switch (codings.at(static_cast<size_t>(chunk))) {
      case 'I':
        return PictureCoding::kIntra;
      case 'P':
        return PictureCoding::kPredicted;
      case 'B':
        return PictureCoding::kBidirectional;
      default:
        return PictureCoding::kUnknown;
    }
  };
  EXPECT_EQ(SeekOfFrame(c.frame, static_cast<int64_t>(codings.size()), codingOf), c.seek);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameSeeks,
    testing::Values(
        SeekCase{"WithoutBPicturesByItsStamp", "IPPPIPPP", 6, {6, 0}},
        SeekCase{"AStreamWithoutCodingsByItsStamp", "", 12, {12, 0}},
        SeekCase{"UnreadablePicturesCountAsPredicted", "I??PI??", 5, {5, 0}},
        // Shown: I0 B2 B3 P1 B5 B6 P4 B8 B9 I7 ...: the intra picture shows two places late.
        SeekCase{"TheIntraPictureAfterLeadingBs", "IPBBPBBIBBPBB", 9, {7, 0}},
        SeekCase{"AFrameAfterLeadingBs", "IPBBPBBIBBPBB", 10, {7, 1}},
        SeekCase{"ALeadingBFromTheIntraPictureBefore", "IPBBPBBIBBPBB", 8, {0, 8}},
        SeekCase{"AFrameOfTheFirstGroup", "IPBBPBBIBBPBB", 4, {0, 4}},
        // Closed groups: the intra picture shows at its own place, the rest are counted from it.
        SeekCase{"AClosedGroupsIntraPicture", "IPBBPBBIPBBPBB", 7, {7, 0}},
        SeekCase{"AFrameOfAClosedGroup", "IPBBPBBIPBBPBB", 9, {7, 2}},
        SeekCase{"BPicturesOnlyAfterTheFrame", "IPBBBIPBBB", 6, {5, 1}}),
    [](const testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace halvo
