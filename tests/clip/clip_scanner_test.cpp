/*
 * Tests ScanClip, which opens a clip and reads its frame rate, record name and movie list. It
 * fills a per-frame size index from one of several sources: the recorder's own record layout, an
 * old-style "idx1" index, an OpenDML super index with its standard indexes, or a walk of the movie
 * list chunks when no index can be trusted. Builders such as ClipBytes, AviFile, Chunk, StreamList
 * and MovieWithIndex lay out the bytes. The helpers here add OpenDML chunks and other muxers'
 * layouts. A table of ScanCase checks the text fields and sizes, and a second table of SourceCase
 * checks which source was used and whether the file was cut short. ApplyScanResult and
 * ProbeIndexKind are checked at the end.
 */
#include "clip/clip_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "clip/clip_bytes.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

using namespace test;
using namespace std::string_literals;

// A video stream list holding an OpenDML super index whose entries are filled in later.
std::string VideoWithSuperIndex(const std::vector<uint64_t>& offsets, uint32_t claimed = 0) {
  // An OpenDML index-of-indexes header: 4 dwords per entry, subtype and type 0, the entry count
  // (or `claimed` if non-zero), the chunk id and 12 reserved bytes. Each entry is a 64-bit offset
  // followed by size and duration, left 0 here.
  std::string indx = Le16(4) + "\0\0"s +
                     Le32(claimed ? claimed : static_cast<uint32_t>(offsets.size())) + "00dc" +
                     std::string(12, '\0');
  // Every offset is 8 bytes wide whatever its value, so the chunk's length does not depend on the
  // offsets. OpenDmlClip relies on this.
  for (const uint64_t offset : offsets) indx += Le64(offset) + Le32(0) + Le32(0);
  return StreamList("vids", 1, 25, Chunk("indx", indx));
}

// A standard index chunk of (size, key frame) entries; `claimed` overstates their number.
std::string StandardIndex(const std::vector<std::pair<uint32_t, bool>>& entries,
                          uint32_t claimed = 0) {
  // Standard index header: 2 dwords per entry, subtype 0, type 1, the entry count (or `claimed`),
  // the chunk id, a 64-bit base offset of 0 and a reserved dword.
  std::string ix = Le16(2) + "\0\x01"s +
                   Le32(claimed ? claimed : static_cast<uint32_t>(entries.size())) + "00dc" +
                   Le64(0) + Le32(0);
  // The high bit set marks a frame that is not a key frame. For example {200, false} gives 200 |
  // 0x80000000 = 0x800000C8, while {100, true} stays 100. Every entry points 8 bytes past the
  // base.
  for (const auto& [size, key] : entries) ix += Le32(8) + Le32(size | (key ? 0 : 0x80000000u));
  return Chunk("ix00", ix);
}

// An OpenDML clip: the movie list after `junk` bytes of padding (past the first 1024 bytes
// unless told), then the standard index chunks the super index points at, then an old-style
// index of the `indexed` chunks of the movie list (none without).
ClipBytes OpenDmlClip(const std::vector<std::string>& standardIndexes,
                      const std::vector<IndexedChunk>& indexed = {}, uint32_t claimedChunks = 0,
                      size_t junk = 1100) {
  const IndexedMovie movie = MovieWithIndex(indexed);
  const std::string idx1 = movie.idx1;
  // The file is built twice. The first pass uses zero offsets to learn the layout, and the second
  // writes the real ones. Both passes have the same length because the offsets are fixed-width.
  const auto build = [&](const std::vector<uint64_t>& offsets) {
    std::string after;
    for (const std::string& ix : standardIndexes) after += ix;
    if (!idx1.empty()) after += Chunk("idx1", idx1);
    return AviFile(VideoWithSuperIndex(offsets, claimedChunks),
                   Chunk("JUNK", std::string(junk, '\0')), movie.movie + Chunk("00dc", "frame"),
                   after);
  };
  std::vector<uint64_t> offsets(standardIndexes.size());
  const std::string placed = build(offsets);
  // Starts from the file end, minus the idx1 chunk when there is one, since the standard indexes
  // sit just before it.
  uint64_t at = placed.size() - (idx1.empty() ? 0 : Chunk("idx1", idx1).size());
  // Walks the indexes backwards, stepping back by each one's size. For two indexes of S bytes each
  // before an end at E, this gives offsets E-2S and E-S.
  for (size_t i = standardIndexes.size(); i-- > 0;) {
    at -= standardIndexes[i].size();
    offsets[i] = at;
  }
  return ClipBytes(0).Put(0, build(offsets));
}

// An ffmpeg-like clip: sound first, video second ("01dc"), the movie list past 1024 bytes.
ClipBytes SoundThenVideoClip(const std::vector<IndexedChunk>& chunks) {
  const IndexedMovie movie = MovieWithIndex(chunks);
  return ClipBytes(0).Put(
      0, AviFile(StreamList("auds", 1, 8000) + StreamList("vids", 1, 25),
                 Chunk("JUNK", std::string(1100, '\0')), movie.movie, Chunk("idx1", movie.idx1)));
}

// Four frames over two standard indexes, 100, 200, 300 and 400 bytes, where only 100 and 300 are
// key frames.
const std::vector<std::string> kTwoStandardIndexes = {StandardIndex({{100, true}, {200, false}}),
                                                      StandardIndex({{300, true}, {400, false}})};

// The usual head: video stream header at 108 (1/30), record name at 300.
ClipBytes RecorderHead() {
  ClipBytes clip;
  // The scale/rate 1/30 gives "30". The 19-character record name is turned into kRecorderDate.
  clip.Vids(108, 1, 30).Rec(300, "2012_06_22_15_30_45");
  return clip;
}

// The expected form of a message shown without an icon.
ScanMessage Plain(std::u16string_view text) { return {std::u16string(text), PromptIcon::None}; }

struct ScanCase {
  const char* name = "";
  std::function<ClipBytes()> build = nullptr;
  bool keyframeIndex = false;
  const char* fileName = "clip.avi";
  std::u16string frameRateText = u"";
  std::optional<std::u16string> recordDateText = std::nullopt;
  std::optional<std::u16string> recordDatePane = std::nullopt;
  // Frame sizes in slot order; the test requires the index length to match exactly.
  std::vector<int32_t> sizes = {};  // slots written, in order
  std::vector<ScanMessage> messages = {};
  // When non-zero, the written file is extended with a hole to this size, enough to cross
  // kOpenDmlFileSize without writing gigabytes.
  uint64_t growTo = 0;  // a hole to this size after the bytes (a large, sparse file)
};

// Lets gtest print a case by its name instead of dumping the whole struct.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

class ScanClipCases : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanClipCases, ReadsMarkersRateNameAndIndex) {
  const ScanCase& c = GetParam();
  TempFolder dir;
  const std::string path = dir / c.fileName;
  c.build().WriteTo(path);
  if (c.growTo) std::filesystem::resize_file(path, c.growTo);

  const ScanResult result = ScanClip(path, c.keyframeIndex);

  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.frameRateText, c.frameRateText);
  // Every case expects the pane to be the rate text followed by " fps", even the "0" rates.
  EXPECT_EQ(result.frameRatePane, c.frameRateText + u" fps");
  EXPECT_EQ(result.recordDateText, c.recordDateText);
  EXPECT_EQ(result.recordDatePane, c.recordDatePane);
  EXPECT_EQ(result.messages, c.messages);
  // ASSERT rather than EXPECT so the loop below never asks for slots past a short index.
  ASSERT_EQ(result.frameIndex.size(), static_cast<int>(c.sizes.size()));
  for (size_t i = 0; i < c.sizes.size(); ++i)
    EXPECT_EQ(result.frameIndex.Get(static_cast<int>(i)), c.sizes[i]);
}

// The record text is 28 units wide, padded with NULs. Here that is the 19 characters with '_'
// turned into '.', plus 9 NULs. The cases below keep the same width: "SECOND"+22, "X"+27, and
// after "ABC\" 4+6+18.
const std::u16string kRecorderDate = u"2012.06.22.15.30.45" + std::u16string(9, u'\0');

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ScanClipCases,
    testing::Values(
        ScanCase{.name = "RecorderClipPerFrame",
                 .build =
                     [] {
                       // In per-frame mode every "00db" record counts whatever its flags. The
                       // "01wb" sound record is skipped, which leaves sizes 10, 20 and 30.
                       return RecorderHead()
                           .Movi(500)
                           .Record("00db", 0x10, 10)
                           .Record("01wb", 0x10, 99)
                           .Record("00db", 0x10, 20)
                           .Record("00db", 0, 30);
                     },
                 .frameRateText = u"30",
                 .recordDateText = kRecorderDate,
                 .recordDatePane = u"2012.06.22",
                 .sizes = {10, 20, 30}},
        ScanCase{.name = "LaterRecAndVidsWin",
                 .build =
                     [] {
                       // A second name and a second video header override the first. The rate is
                       // the integer division 59 / 2 = 29.
                       return ClipBytes()
                           .Rec(60, "FIRST")
                           .Vids(108, 1, 30)
                           .Rec(300, "SECOND")
                           .Vids(400, 2, 59)
                           .Movi(600)
                           .Record("00db", 0, 1);
                     },
                 .frameRateText = u"29",
                 .recordDateText = u"SECOND" + std::u16string(22, u'\0'),
                 .recordDatePane = u"SECOND",
                 .sizes = {1}},
        ScanCase{
            .name = "NameAfterLastBackslash",
            .build = [] { return ClipBytes().Vids(108, 1, 15).Rec(300, "ABC\\DEF_GH").Movi(500); },
            .frameRateText = u"15",
            .recordDateText = u"DEF.GH" + std::u16string(18, u'\0'),
            .recordDatePane = u"DEF.GH"},
        ScanCase{.name = "BackslashAfterNulIgnoredAndBytesSignExtended",
                 .build =
                     [] {
                       // Bytes 0x80 and 0xff are sign-extended to U+FF80 and U+FFFF. The backslash
                       // lies after a NUL, so it is not used to cut the name. The whole 28 units
                       // stay, and the pane stops at the NUL.
                       return ClipBytes().Vids(108, 1, 30).Rec(300, "A_\x80\xff\0C\\D_"s).Movi(500);
                     },
                 .frameRateText = u"30",
                 .recordDateText = u"A.\uff80\uffff\0C\\D."s + std::u16string(19, u'\0'),
                 .recordDatePane = u"A.\uff80\uffff"},
        ScanCase{.name = "NoRecNameFromFileName",
                 .build = [] { return ClipBytes().Vids(108, 1, 30).Movi(500); },
                 .fileName = "2012_06_22_1530.avi",
                 .frameRateText = u"30",
                 .recordDateText = u"2012.06.22.1530.avi",
                 .recordDatePane = u"2012.06.22"},
        ScanCase{.name = "NoVidsUsesOffsets20And24",
                 .build = [] { return ClipBytes().U32(20, 1).U32(24, 25).Rec(300, "X").Movi(500); },
                 .frameRateText = u"25",
                 .recordDateText = u"X" + std::u16string(27, u'\0'),
                 .recordDatePane = u"X"},
        ScanCase{.name = "KeyFrameModeTakesDcFlaggedExactly0x10",
                 .build =
                     [] {
                       // Key-frame mode takes "00dc" records whose flags are exactly 0x10. 0x11
                       // fails, and "00db" and "01wb" fail on their id, leaving sizes 1 and 6.
                       return RecorderHead()
                           .Movi(500)
                           .Record("00dc", 0x10, 1)
                           .Record("00dc", 0x11, 2)
                           .Record("00dc", 0, 3)
                           .Record("00db", 0x10, 4)
                           .Record("01wb", 0x10, 5)
                           .Record("00dc", 0x10, 6);
                     },
                 .keyframeIndex = true,
                 .frameRateText = u"30",
                 .recordDateText = kRecorderDate,
                 .recordDatePane = u"2012.06.22",
                 .sizes = {1, 6}},
        ScanCase{.name = "PerFrameModeTakesEveryDb",
                 .build =
                     [] {
                       // Per-frame mode takes every "00db" whatever its flags, even 0xffffffff.
                       // The "00dc" record is skipped, leaving 1, 3 and 4.
                       return RecorderHead()
                           .Movi(500)
                           .Record("00db", 0, 1)
                           .Record("00dc", 0x10, 2)
                           .Record("00db", 0x11, 3)
                           .Record("00db", 0xffffffff, 4);
                     },
                 .frameRateText = u"30",
                 .recordDateText = kRecorderDate,
                 .recordDatePane = u"2012.06.22",
                 .sizes = {1, 3, 4}},
        ScanCase{.name = "MoviAt1024WarnsAndStillScans",
                 .build = [] { return RecorderHead().Movi(1024).Record("00db", 0, 8); },
                 .frameRateText = u"30",
                 .recordDateText = kRecorderDate,
                 .recordDatePane = u"2012.06.22",
                 .sizes = {8},
                 .messages = {Plain(kMoviAtLimitText)}},
        ScanCase{.name = "MoviAt1023IsQuiet",
                 .build = [] { return RecorderHead().Movi(1023).Record("00db", 0, 8); },
                 .frameRateText = u"30",
                 .recordDateText = kRecorderDate,
                 .recordDatePane = u"2012.06.22",
                 .sizes = {8}},
        ScanCase{.name = "MoviAt1025IsNotFound",
                 .build = [] { return RecorderHead().Movi(1025).Record("00db", 0, 8); },
                 .frameRateText = u"30"},
        ScanCase{.name = "NoMoviEndsAfterFrameRate",
                 .build = [] { return RecorderHead().Record("00db", 0, 8); },
                 .frameRateText = u"30"},
        ScanCase{.name = "ScaleZeroGivesRateZero",
                 .build = [] { return ClipBytes().Vids(108, 0, 30).Rec(300, "N").Movi(500); },
                 .frameRateText = u"0",
                 .recordDateText = u"N" + std::u16string(27, u'\0'),
                 .recordDatePane = u"N"},
        ScanCase{.name = "NegativeWordsDivideSigned",
                 .build =
                     [] {
                       // Both words are read as signed 32-bit: -2147483648 / -1 = 2147483648. That
                       // value fits only in a type wider than 32 bits.
                       return ClipBytes().Vids(108, 0xffffffff, 0x80000000).Rec(300, "N").Movi(500);
                     },
                 .frameRateText = u"2147483648",
                 .recordDateText = u"N" + std::u16string(27, u'\0'),
                 .recordDatePane = u"N"},
        ScanCase{.name = "ShortFileMissingRateWords",
                 .build = [] { return ClipBytes(0).Put(0, "RIFF").Vids(40, 1, 30).Truncate(62); },
                 .frameRateText = u"0"},
        ScanCase{.name = "TruncatedLastRecordIsAbsent",
                 .build =
                     [] {
                       ClipBytes clip =
                           RecorderHead().Movi(500).Record("00db", 0, 1).Record("00db", 0, 2);
                       // Cutting one byte leaves the second record incomplete. Only the whole
                       // first record is indexed.
                       return clip.Truncate(clip.size() - 1);
                     },
                 .frameRateText = u"30",
                 .recordDateText = kRecorderDate,
                 .recordDatePane = u"2012.06.22",
                 .sizes = {1}},
        ScanCase{
            .name = "ListEndPastFileEnd",
            .build =
                [] { return RecorderHead().Movi(500).Record("00db", 0, 1).U32(496, 1u << 30); },
            .frameRateText = u"30",
            .recordDateText = kRecorderDate,
            .recordDatePane = u"2012.06.22"},
        // Layouts of other muxers, found by walking the RIFF chunks.
        ScanCase{.name = "MovieListPast1024TakesTheVideoStreamsRecords",
                 .build =
                     [] {
                       // In per-frame mode, the video stream's "01dc" and "01db" records are
                       // taken. The sound's "00wb" and the "00dc" of stream 0 are skipped.
                       return SoundThenVideoClip({{"00wb", 0x10, 5},
                                                  {"01dc", 0x10, 10},
                                                  {"01db", 0, 20},
                                                  {"00dc", 0x10, 30},
                                                  {"01dc", 0, 40}});
                     },
                 .fileName = "2020_05_06_0700.avi",
                 .frameRateText = u"25",
                 .recordDateText = u"2020.05.06.0700.avi",
                 .recordDatePane = u"2020.05.06",
                 .sizes = {10, 20, 40}},
        ScanCase{.name = "WalkedKeyFrameModeTakesFlaggedRecords",
                 .build =
                     [] {
                       // In a walked clip, key-frame mode takes records with the 0x10 bit set, so
                       // 0x12 qualifies. This differs from the recorder layout's exact-0x10 rule
                       // above.
                       return SoundThenVideoClip(
                           {{"01dc", 0x10, 10}, {"01dc", 0, 20}, {"01dc", 0x12, 30}});
                     },
                 .keyframeIndex = true,
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {10, 30}},
        ScanCase{.name = "Idx1ClaimingMoreThanTheFileReadsWhatIsThere",
                 .build =
                     [] {
                       // A RIFF size of 0, as while a file is being written.
                       const IndexedMovie movie =
                           MovieWithIndex({{"01dc", 0x10, 10}, {"01dc", 0x10, 20}});
                       // The idx1 size claims 1 GiB, far past the file end, but its two entries
                       // are still read.
                       std::string file =
                           AviFile(StreamList("auds", 1, 8000) + StreamList("vids", 1, 25),
                                   Chunk("JUNK", std::string(1100, '\0')), movie.movie,
                                   "idx1" + Le32(1u << 30) + movie.idx1);
                       // Bytes 4..7 hold the RIFF size, set to 0 here.
                       file.replace(4, 4, Le32(0));
                       return ClipBytes(0).Put(0, file);
                     },
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {10, 20}},
        ScanCase{
            .name = "RecorderPlaceButNoRecorderRecordsIsWalked",
            .build =
                [] {
                  // With no JUNK, the movie list lands where the recorder puts it. Its records are
                  // "00dc" rather than "00db", so the clip is still walked and idx1 gives 7 and 8.
                  const IndexedMovie movie = MovieWithIndex({{"00dc", 0x10, 7}, {"00dc", 0x10, 8}});
                  return ClipBytes(0).Put(0, AviFile(StreamList("vids", 1, 30), "", movie.movie,
                                                     Chunk("idx1", movie.idx1)));
                },
            .frameRateText = u"30",
            .recordDateText = u"clip.avi",
            .recordDatePane = u"clip.avi",
            .sizes = {7, 8}},
        ScanCase{.name = "OpenDmlWithoutIdx1",
                 .build = [] { return OpenDmlClip(kTwoStandardIndexes); },
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {100, 200, 300, 400}},
        ScanCase{.name = "OpenDmlKeyFrameModeSkipsDeltaFrames",
                 .build = [] { return OpenDmlClip(kTwoStandardIndexes); },
                 .keyframeIndex = true,
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {100, 300}},
        ScanCase{.name = "Idx1UnderOneGiBWinsOverOpenDml",
                 .build =
                     [] {
                       // A small file with both indexes uses idx1, giving only 9.
                       return OpenDmlClip(kTwoStandardIndexes, {{"00dc", 0x10, 9}});
                     },
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {9}},
        ScanCase{.name = "OpenDmlWinsOverIdx1PastOneGiB",
                 .build =
                     [] {
                       // The same bytes grown past kOpenDmlFileSize switch to the OpenDML indexes,
                       // giving all four frames.
                       return OpenDmlClip(kTwoStandardIndexes, {{"00dc", 0x10, 9}});
                     },
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {100, 200, 300, 400},
                 .growTo = kOpenDmlFileSize + 1},
        // As GStreamer writes a large clip: its movie list where the recorder puts it, "00db"
        // records in the old-style index of the first RIFF list only.
        ScanCase{.name = "RecorderPlacePastOneGiBReadsTheOpenDmlIndex",
                 .build =
                     [] {
                       // With junk 0, the movie list sits at the recorder's place and idx1 holds a
                       // "00db" record. Past the size limit, the OpenDML index still wins.
                       return OpenDmlClip(kTwoStandardIndexes, {{"00db", 0x10, 9}}, 0, 0);
                     },
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {100, 200, 300, 400},
                 .growTo = kOpenDmlFileSize + 1},
        ScanCase{.name = "StandardIndexClaimingMoreThanItsChunkEndsTheWalk",
                 .build =
                     [] {
                       // The middle index claims 1000 entries, more than its chunk holds. The walk
                       // stops there, so the third index is never reached and only 100 remains.
                       return OpenDmlClip({StandardIndex({{100, true}}),
                                           StandardIndex({{300, true}, {400, true}}, 1000),
                                           StandardIndex({{500, true}})});
                     },
                 .frameRateText = u"25",
                 .recordDateText = u"clip.avi",
                 .recordDatePane = u"clip.avi",
                 .sizes = {100}},
        ScanCase{
            .name = "SuperIndexClaimingMoreThanItsChunkIsRefused",
            .build =
                [] {
                  // A super index claiming 1000 entries is rejected outright. Even past the size
                  // limit, the scan falls back to idx1's single 9.
                  return OpenDmlClip(kTwoStandardIndexes, {{"00dc", 0x10, 9}}, 1000);
                },
            .frameRateText = u"25",
            .recordDateText = u"clip.avi",
            .recordDatePane = u"clip.avi",
            .sizes = {9},
            .growTo = kOpenDmlFileSize + 1}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(ScanClip, EveryRecordIsIndexedHoweverMany) {
  TempFolder dir;
  const std::string path = dir / "long.avi";
  constexpr int kRecords = 150000;
  // 149999 records of 3 bytes, then one of 77, so the last slot can be told apart from the rest.
  RecorderHead().Movi(500).Record("00db", 0, 3, kRecords - 1).Record("00db", 0, 77).WriteTo(path);

  const ScanResult result = ScanClip(path, false);

  EXPECT_EQ(result.frameIndex.size(), kRecords);
  EXPECT_EQ(result.frameIndex.Get(kRecords - 2), 3);
  EXPECT_EQ(result.frameIndex.Get(kRecords - 1), 77);
  // Reading past the end gives 0 rather than failing.
  EXPECT_EQ(result.frameIndex.Get(kRecords), 0) << "past the end";
  EXPECT_TRUE(result.messages.empty());
}

TEST(ScanClip, UnopenableFileOnlyReportsError) {
  TempFolder dir;
  // The three paths are a missing file, a directory and an empty path. Each gives an unopened
  // result with only the open-failed message.
  for (const std::string& path : {dir / "missing.avi", dir.path(), std::string()}) {
    SCOPED_TRACE(path);
    const ScanResult result = ScanClip(path, false);
    EXPECT_FALSE(result.opened);
    EXPECT_TRUE(result.frameIndex.empty());
    EXPECT_EQ(
        result.messages,
        (std::vector<ScanMessage>{{std::u16string(kClipOpenFailedText), PromptIcon::Information}}));
    ClipInfo info{true, u"12", u"old"};
    // An unopened result must leave the previous rate and date in place.
    ApplyScanResult(result, info);
    EXPECT_EQ(info.frameRateText, u"12");
    EXPECT_EQ(info.recordDateText, u"old");
  }
}

TEST(ScanClip, StopFlagEndsWalkBeforeWriting) {
  TempFolder dir;
  const std::string path = dir / "clip.avi";
  RecorderHead().Movi(500).Record("00db", 0, 5, 10).WriteTo(path);
  // The flag is already set before the scan starts, so the walk ends before any slot is written
  // and the result is marked cancelled.
  std::atomic<bool> stop{true};

  const ScanResult result = ScanClip(path, false, &stop);

  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.frameIndex.empty());
}

TEST(ApplyScanResult, AClipWithoutRecordDateHasNone) {
  ClipInfo info{false, u"12", u"old"};
  ScanResult result;
  result.opened = true;
  result.frameRateText = u"30";
  // When the result carries no record date, the stored text is cleared to empty. When it carries
  // one, that text replaces the stored text.
  ApplyScanResult(result, info);
  EXPECT_EQ(info.frameRateText, u"30");
  EXPECT_EQ(info.recordDateText, u"");
  result.recordDateText = u"new";
  ApplyScanResult(result, info);
  EXPECT_EQ(info.recordDateText, u"new");
}

TEST(ProbeIndexKind, KeyFrameIndexUnlessByte115IsG) {
  TempFolder dir;
  const std::string path = dir / "clip.avi";
  struct Case {
    ClipBytes bytes;
    bool keyframeIndex;
  };
  // Byte 115 is the last of the four bytes at 112. "MJPG" ends in 'G' and selects per-frame mode.
  // Lower-case 'g' and a file too short to hold the byte both select key-frame mode.
  const Case cases[] = {{ClipBytes(256).Put(112, "MJPG"), false},
                        {ClipBytes(256).Put(112, "FMP4"), true},
                        {ClipBytes(116).Put(115, "g"), true},
                        {ClipBytes(115), true}};  // too short to hold the byte
  for (const Case& c : cases) {
    c.bytes.WriteTo(path);
    ClipInfo info;
    // The field is preset to the opposite value so that the check proves ProbeIndexKind wrote it.
    info.keyframeIndex = !c.keyframeIndex;
    EXPECT_TRUE(ProbeIndexKind(path, info));
    EXPECT_EQ(info.keyframeIndex, c.keyframeIndex);
  }
  ClipInfo info;
  info.keyframeIndex = true;
  // On a failed open it returns false and leaves the field untouched.
  EXPECT_FALSE(ProbeIndexKind(dir / "missing.avi", info));
  EXPECT_TRUE(info.keyframeIndex);
}

}  // namespace
}  // namespace halvo

namespace halvo {
namespace {

using namespace test;

struct SourceCase {
  const char* name;
  std::function<std::string()> build;
  bool keyframeIndex = false;
  IndexSource source = IndexSource::None;
  bool truncated = false;
  std::vector<int32_t> sizes;
  // For each key-frame slot, the frame number it stands for, counted over all video frames.
  std::vector<int64_t> keyFrames = {};  // the frames the key-frame slots stand for
};

void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class IndexSources : public testing::TestWithParam<SourceCase> {};

TEST_P(IndexSources, SayWhereTheIndexCameFromAndWhetherTheFileIsWhole) {
  const SourceCase& c = GetParam();
  TempFolder dir;
  const std::string path = dir / "clip.avi";
  ClipBytes(0).Put(0, c.build()).WriteTo(path);

  const ScanResult result = ScanClip(path, c.keyframeIndex);

  // Compares the names so that a failure prints readable sources rather than enum numbers.
  EXPECT_EQ(IndexSourceName(result.indexSource), IndexSourceName(c.source));
  EXPECT_EQ(result.truncated, c.truncated);
  std::vector<int32_t> sizes;
  std::vector<int64_t> keyFrames;
  for (int slot = 0; slot < result.frameIndex.size(); ++slot) {
    sizes.push_back(result.frameIndex.Get(slot));
    // Only key-frame mode maps slots to frames. Other cases leave keyFrames empty to match.
    if (c.keyframeIndex) keyFrames.push_back(result.frameIndex.KeyFrameOfSlot(slot));
  }
  EXPECT_EQ(sizes, c.sizes);
  EXPECT_EQ(keyFrames, c.keyFrames);
}

// A clip of video chunks of the given sizes (stream 0, "00dc"), and its old-style index.
std::string VideoClip(const std::vector<IndexedChunk>& chunks, bool withIndex = true) {
  // Video is the only stream, so its chunks are "00dc". The 1100-byte JUNK keeps the clip off the
  // recorder's rule.
  const IndexedMovie movie = MovieWithIndex(chunks);
  return AviFile(StreamList("vids", 1, 25), Chunk("JUNK", std::string(1100, '\0')), movie.movie,
                 withIndex ? Chunk("idx1", movie.idx1) : "");
}

// The chunks inside "LIST rec " lists, as some muxers group a frame with its sound.
std::string RecListClip() {
  // Two "rec " lists: the first holds a 6-byte frame and a sound chunk, the second an 8-byte
  // frame. With no idx1, the walk must enter the lists to find 6 and 8.
  const std::string movie = List("rec ", Chunk("00dc", std::string(6, 'a')) + Chunk("01wb", "s")) +
                            List("rec ", Chunk("00dc", std::string(8, 'b')));
  return AviFile(StreamList("vids", 1, 25) + StreamList("auds", 1, 8000), "", movie, "");
}

// Key frames sit at frames 0 and 3, so key-frame mode yields slots 10 and 16 standing for frames 0
// and 3.
const std::vector<IndexedChunk> kFiveFrames{
    {"00dc", 0x10, 10}, {"00dc", 0, 12}, {"00dc", 0, 14}, {"00dc", 0x10, 16}, {"00dc", 0, 18}};

INSTANTIATE_TEST_SUITE_P(
    Cases, IndexSources,
    testing::Values(
        SourceCase{"Idx1",
                   [] { return VideoClip(kFiveFrames); },
                   false,
                   IndexSource::Idx1,
                   false,
                   {10, 12, 14, 16, 18}},
        SourceCase{"Idx1KeyFramesWhereTheyLie",
                   [] { return VideoClip(kFiveFrames); },
                   true,
                   IndexSource::Idx1,
                   false,
                   {10, 16},
                   {0, 3}},
        SourceCase{"NoIndexIsRebuilt",
                   [] { return VideoClip(kFiveFrames, false); },
                   false,
                   IndexSource::Rebuilt,
                   false,
                   {10, 12, 14, 16, 18}},
        SourceCase{"CutInTheMovieListKeepsTheWholeChunks",
                   [] {
                     std::string file = VideoClip(kFiveFrames);
                     // Cutting 20 bytes before "idx1" leaves the 18-byte last chunk incomplete.
                     // The rebuild keeps the four whole chunks and reports the file as truncated.
                     return file.substr(0, file.find("idx1") - 20);
                   },
                   false,
                   IndexSource::Rebuilt,
                   true,
                   {10, 12, 14, 16}},
        SourceCase{"CutInTheIndexIsRebuilt",
                   [] {
                     std::string file = VideoClip(kFiveFrames);
                     // This keeps the "idx1" id and size (8 bytes) plus two 16-byte entries. The
                     // index is incomplete, so all five chunks are rebuilt from the movie list,
                     // which is still whole.
                     return file.substr(0, file.find("idx1") + 8 + 16 * 2);
                   },
                   false,
                   IndexSource::Rebuilt,
                   true,
                   {10, 12, 14, 16, 18}},
        SourceCase{"OffsetsOffTheirChunksAreRebuilt",
                   [] {
                     std::string file = VideoClip(kFiveFrames);
                     // Entries start 8 bytes after "idx1", and each entry's offset lies 8 bytes
                     // in, hence +16 and a 16-byte step. Setting every offset to 2 points the
                     // entries off their chunks.
                     for (size_t at = file.find("idx1") + 16; at + 4 <= file.size(); at += 16) {
                       file.replace(at, 4, Le32(2));
                     }
                     return file;
                   },
                   false,
                   IndexSource::Rebuilt,
                   false,
                   {10, 12, 14, 16, 18}},
        SourceCase{"EntryPastTheEndIsRebuilt",
                   [] {
                     std::string file = VideoClip(kFiveFrames);
                     // The last "00dc" is the final idx1 entry. Its size field, 12 bytes in, is
                     // set to 1 GiB, which runs past the file end, so the index is rejected.
                     file.replace(file.rfind("00dc") + 12, 4, Le32(1u << 30));
                     return file;
                   },
                   false,
                   IndexSource::Rebuilt,
                   false,
                   {10, 12, 14, 16, 18}},
        SourceCase{"RecListsAreEntered", RecListClip, false, IndexSource::Rebuilt, false, {6, 8}},
        SourceCase{"NothingToRecover",
                   [] {
                     std::string file = VideoClip(kFiveFrames, false);
                     // Only 6 bytes follow the "movi" tag, too few for any chunk header. The
                     // result is an empty rebuilt index, reported as truncated.
                     return file.substr(0, file.find("movi") + 10);
                   },
                   false,
                   IndexSource::Rebuilt,
                   true,
                   {}}),
    [](const testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.name); });

TEST(IndexSources, TheRecordersOwnClipIsReadByItsRule) {
  TempFolder dir;
  const std::string path = dir / "rec.avi";
  ClipBytes clip;
  // Four "00db" records of 3 bytes, in the recorder's layout with its movie list at 500.
  clip.Vids(108, 1, 30).Rec(300, "2012_06_22_15_30_45").Movi(500).Record("00db", 0, 3, 4);
  clip.WriteTo(path);
  const ScanResult result = ScanClip(path, false);
  EXPECT_EQ(result.indexSource, IndexSource::Recorder);
  EXPECT_FALSE(result.truncated);
  EXPECT_EQ(result.videoFrames, 4);
}

}  // namespace
}  // namespace halvo
