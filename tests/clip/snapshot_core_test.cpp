// The pure pieces of picture export: the BMP file in memory, path rules, the replacing
// write, the export worker and the save dialog's rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <set>

#include "clip/bitmap_file.h"
#include "clip/export_worker.h"
#include "clip/snapshot_dialog.h"
#include "clip/snapshot_paths.h"
#include "clip/snapshot_texts.h"
#include "common/file_type_line.h"
#include "common/little_endian.h"
#include "common/path_rules.h"
#include "common/replace_file.h"
#include "language/picture_texts.h"
#include "language/text.h"
#include "platform/media/packed_dib.h"
#include "platform/picture/jpeg_segments.h"
#include "support/folder_permissions.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

namespace fs = std::filesystem;

// Names of the entries directly in a folder, used to catch stray temporary files.
std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(JpegSegments, App1GoesAfterTheStartAndAJfifSegment) {
  using Bytes = std::vector<uint8_t>;
  const Bytes payload{'E', 'x'};
  const Bytes bare{0xFF, 0xD8, 0xFF, 0xDB, 9};
  // With no JFIF segment, APP1 goes right after the FF D8 start marker. Its length 00 04 counts
  // the two payload bytes plus the two length bytes.
  EXPECT_EQ(WithApp1Segment(bare, payload),
            (Bytes{0xFF, 0xD8, 0xFF, 0xE1, 0, 4, 'E', 'x', 0xFF, 0xDB, 9}));
  // A JFIF APP0 segment stays first: its length 3 covers the length field and 'J', and APP1
  // follows it, before FF DB.
  const Bytes jfif{0xFF, 0xD8, 0xFF, 0xE0, 0, 3, 'J', 0xFF, 0xDB};
  EXPECT_EQ(WithApp1Segment(jfif, payload),
            (Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 3, 'J', 0xFF, 0xE1, 0, 4, 'E', 'x', 0xFF, 0xDB}));
  // Not a JPEG stream, a JFIF segment cut short, a payload too big for one segment.
  EXPECT_EQ(WithApp1Segment(Bytes{'B', 'M', 0, 0}, payload), std::nullopt);
  // The JFIF length of 9 runs past the seven bytes given.
  EXPECT_EQ(WithApp1Segment(Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 9, 'J'}, payload), std::nullopt);
  // 0xFFFE payload bytes plus two length bytes overflow the 16-bit length field; 0xFFFD fits
  // exactly at 0xFFFF.
  EXPECT_EQ(WithApp1Segment(bare, Bytes(0xFFFE, 0)), std::nullopt);
  EXPECT_TRUE(WithApp1Segment(bare, Bytes(0xFFFD, 0)));
}

TEST(BitmapFile, HeaderThenTheBitmapUnchanged) {
  // A 2 x 3 picture with 8-byte rows packs to a 40-byte info header and 24 pixel bytes.
  const std::vector<uint8_t> pixels(2 * 3 * 4, 0x5A);
  const std::vector<uint8_t> dib = PackDibFromBgrx(pixels.data(), 2, 3, 8);
  const auto file = BitmapFileFromDib(dib);
  ASSERT_TRUE(file);
  const std::vector<uint8_t> header(file->begin(), file->begin() + kBitmapFileHeaderSize);
  // BM, then the file size 14 + 40 + 24 = 78 little-endian, four reserved zeros, and pixels at 14
  // + 40 = 54.
  const std::vector<uint8_t> expected{'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
  EXPECT_EQ(header, expected);
  EXPECT_EQ(std::vector<uint8_t>(file->begin() + kBitmapFileHeaderSize, file->end()), dib);

  // A larger info header moves the pixels on by as much.
  std::vector<uint8_t> v5(124 + 16, 0);
  // Only the info header size is set: 124 bytes, with 16 more bytes after it.
  StoreLe32(v5.data(), 124);
  const auto v5File = BitmapFileFromDib(v5);
  ASSERT_TRUE(v5File);
  // Pixel offset 124 + 14 = 138 and file size 140 + 14 = 154 both fit in one byte, so the low byte
  // shows each.
  EXPECT_EQ((*v5File)[10], 124 + 14);
  EXPECT_EQ((*v5File)[2], 140 + 14);
}

TEST(BitmapFile, BitmapsTooShortForTheirHeaderOrRowsAreNoPicture) {
  const std::vector<uint8_t> pixels(2 * 3 * 4, 0x5A);
  std::vector<uint8_t> rowsCut = PackDibFromBgrx(pixels.data(), 2, 3, 8);
  rowsCut.pop_back();
  // The refused cases are: no bytes; three bytes that cannot hold the header they name; a header
  // claiming 41 bytes in 40; a header size of 8; and pixels one byte short.
  std::vector<uint8_t> claimsMore(40, 0);
  StoreLe32(claimsMore.data(), 41);
  std::vector<uint8_t> tinyHeader(40, 0);
  StoreLe32(tinyHeader.data(), 8);
  for (const auto& dib :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{40, 0, 0}, claimsMore, tinyHeader, rowsCut}) {
    EXPECT_FALSE(BitmapFileFromDib(dib)) << dib.size() << " bytes";
  }
}

TEST(SnapshotPaths, FormatDefaultExtensionAndNames) {
  struct FormatCase {
    std::string path, format, withDefault;
  };
  // The format is the lower-cased extension of the last name only, so a dot in a folder or a
  // trailing dot gives none. The default is added when the last name has no dot; pic. keeps its
  // bare dot.
  for (const FormatCase& c : std::vector<FormatCase>{
           {"/m/pic.JPG", "jpg", "/m/pic.JPG"},
           {"/m/b.d/pic", "", "/m/b.d/pic.jpg"},
           {"/m/pic.tar.Png", "png", "/m/pic.tar.Png"},
           {"/m/pic.", "", "/m/pic."},
           {"pic", "", "pic.jpg"},
       }) {
    EXPECT_EQ(ImageFormatOfPath(c.path), c.format) << c.path;
    EXPECT_EQ(WithDefaultExtension(c.path, "jpg"), c.withDefault) << c.path;
  }
  // Frame names drop the folder and the last extension, and pad the frame number to six digits;
  // longer numbers stay whole.
  EXPECT_EQ(FrameImageName("/v/drive.avi", 42, "png"), "drive_000042.png");
  EXPECT_EQ(FrameImageName("/v/drive.2.avi", 1234567, "jpg"), "drive.2_1234567.jpg");
  EXPECT_EQ(FrameImageName("clip", 0, "bmp"), "clip_000000.bmp");

  // Temporary name: a dot, the target name, the number as 16 hex digits and .part, all in the
  // target's folder.
  EXPECT_EQ(TemporaryNameBeside("/d/pic.jpg", 0x1f), "/d/.pic.jpg.000000000000001f.part");
  EXPECT_EQ(TemporaryNameBeside("pic.jpg", 1), ".pic.jpg.0000000000000001.part");
  const std::string longName = "/d/" + std::string(255, 'x');
  // Even a 255-byte target name must give a temporary name of at most 255 bytes.
  EXPECT_LE(BareName(TemporaryNameBeside(longName, 2)).size(), 255u);
}

TEST(ReplaceFileContents, WritesNewAndReplacesOldLeavingNothingElse) {
  TempFolder folder;
  const std::string path = folder / "pic.jpg";
  // The second write is larger, so any stray temporary or mixed content would show.
  const std::vector<uint8_t> first{1, 2, 3}, second(100000, 7);
  EXPECT_EQ(ReplaceFileContents(path, first).error, 0);
  EXPECT_EQ(ReadBytes(path), first);
  EXPECT_EQ(ReplaceFileContents(path, second).error, 0);
  EXPECT_EQ(ReadBytes(path), second);
  // Only the target remains: no temporary survives either write.
  EXPECT_EQ(Listing(folder.path()), std::set<std::string>{"pic.jpg"});
}

TEST(ReplaceFileContents, ReplacingKeepsTheTargetsModeAndOwner) {
  TempFolder folder;
  const std::string path = folder / "private.jpg";
  WriteBytes(path, {1});
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  // Only root may hand a file to another user; others keep their own files' owner anyway.
  const bool root = ::geteuid() == 0;
  if (root) {
    // Gives the file to another uid and gid, so that keeping the owner is really checked.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  EXPECT_EQ(ReplaceFileContents(path, std::vector<uint8_t>{2}).error, 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Masked to the permission bits: the replacement keeps 0600, though a new file would get 0644.
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
  }

  // A new file gets the usual mode: what the umask leaves of read and write for all.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(ReplaceFileContents(folder / "new.jpg", std::vector<uint8_t>{3}).error, 0);
  ::umask(mask);
  EXPECT_EQ(fs::status(folder / "new.jpg").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// Each path fails with its own errno and leaves nothing behind; the folder without read access
// still succeeds.
TEST(ReplaceFileContents, AwkwardPlacesGiveTheReasonAndLeaveNoStrayFile) {
  TempFolder folder;
  // A folder named like the target gives EISDIR; a file used as a folder gives ENOTDIR.
  fs::create_directory(folder / "folder.jpg");
  WriteBytes(folder / "file", {1});
  // Write and search but no read: the file can be replaced though the folder cannot be synced.
  fs::create_directory(folder / "wx");
  fs::permissions(folder / "wx", fs::perms::owner_write | fs::perms::owner_exec);
  struct Case {
    std::string path;
    int error;
  };
  {
    // The cases run only while this object lives; it ends before the listings.
    FolderPermissionsEnforced enforced;
    for (const Case& c : {Case{folder / "folder.jpg", EISDIR}, Case{folder / "no/pic.jpg", ENOENT},
                          Case{folder / "file/pic.jpg", ENOTDIR}, Case{folder / "wx/pic.jpg", 0}}) {
      EXPECT_EQ(ReplaceFileContents(c.path, std::vector<uint8_t>{9}).error, c.error) << c.path;
    }
  }
  // Read access is given back so the listings below can read wx.
  fs::permissions(folder / "wx", fs::perms::owner_all);
  EXPECT_EQ(Listing(folder.path()), (std::set<std::string>{"file", "folder.jpg", "wx"}));
  // The EISDIR case must not have written anything into the folder of that name.
  EXPECT_TRUE(fs::is_empty(folder / "folder.jpg"));
  EXPECT_EQ(Listing(folder / "wx"), std::set<std::string>{"pic.jpg"});
  EXPECT_EQ(ReadBytes(folder / "wx/pic.jpg"), std::vector<uint8_t>{9});
}

TEST(ExportWorker, RunsJobsInOrderOneAtATimeAndClosingWaitsForAll) {
  // Many jobs make any overlap or reordering likely to show.
  constexpr int kJobs = 200;
  std::vector<int> order;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  {
    ExportWorker worker;
    for (int i = 0; i < kJobs; ++i) {
      // order is a plain vector written by the jobs, so it is only sound if they run one at a
      // time. running counts jobs in flight, and a nonzero count on entry marks an overlap.
      worker.Post([&, i] {
        if (running.fetch_add(1) != 0) overlapped = true;
        order.push_back(i);
        running.fetch_sub(1);
      });
    }
  }
  // Read only after the worker's destructor has run, which must wait for every posted job.
  ASSERT_EQ(order.size(), size_t{kJobs});
  for (int i = 0; i < kJobs; ++i) EXPECT_EQ(order[i], i);
  EXPECT_FALSE(overlapped);
}

// Each test gets a fresh folder and a ScriptedPrompts that answers the dialogs and records every
// request and message.
class SnapshotDialog : public ::testing::Test {
 protected:
  TempFolder folder;
  ScriptedPrompts prompts;
};

TEST_F(SnapshotDialog, AsksForOneJpegTypeAtTheSuggestedPath) {
  // cancelled
  EXPECT_FALSE(ChooseSnapshotPath(prompts, LanguageId::English, folder / "walk_000003.jpg"));
  ASSERT_EQ(prompts.saveRequests.size(), 1u);
  const FileDialogRequest& request = prompts.saveRequests[0];
  // The filter text keeps a trailing space; FileTypeLine trims it and shows the pattern once.
  EXPECT_EQ(request.filterText, u"image files (*.jpg) ");
  EXPECT_EQ(FileTypeLine(request.filterText, request.filterPattern), u"image files (*.jpg)");
  EXPECT_EQ(request.filterPattern, "*.jpg");
  EXPECT_EQ(request.defaultExtension, "jpg");
  EXPECT_EQ(request.initialName, folder / "walk_000003.jpg");
  EXPECT_FALSE(request.multiSelect);
  // A cancel asks nothing further.
  EXPECT_TRUE(prompts.messages.empty());
}

TEST(FileTypeLine, ShowsThePatternOnce) {
  EXPECT_EQ(FileTypeLine(u"image files (*.jpg) ", "*.jpg"), u"image files (*.jpg)");
  // A pattern already bare in the text is wrapped in parentheses rather than added again.
  EXPECT_EQ(FileTypeLine(u"video files *.avi ", "*.avi"), u"video files (*.avi)");
  EXPECT_EQ(FileTypeLine(u"", "*.png"), u"(*.png)");
}

TEST(SnapshotDialogPath, SuggestsTheFrameNameInTheFolder) {
  // The clip's folder is dropped, and the suggestion ends in .jpg for both .avi and .AVI.
  EXPECT_EQ(SuggestedSnapshotPath("/home/u/Pictures", "/media/card/DCIM/drive.avi", 42),
            "/home/u/Pictures/drive_000042.jpg");
  EXPECT_EQ(SuggestedSnapshotPath("/home/u/shots", "/media/card/drive.AVI", 1234567),
            "/home/u/shots/drive_1234567.jpg");
  // A root folder gives one slash, not two.
  EXPECT_EQ(SuggestedSnapshotPath("/", "/c.avi", 0), "/c_000000.jpg");
}

TEST_F(SnapshotDialog, ANewNameAsksBeforeCreatingAnOldOneBeforeReplacingNoGoesBackToTheDialog) {
  // A name with no extension gains .jpg, and since the file is new a create question is asked.
  prompts.saveAnswer = folder / "new";
  prompts.yesNoAnswer = false;
  EXPECT_FALSE(ChooseSnapshotPath(prompts, LanguageId::English,
                                  {}));  // No, then the dialog again: cancelled
  ASSERT_EQ(prompts.saveRequests.size(), 2u);
  // After No, the dialog is shown again with the extended name.
  EXPECT_EQ(prompts.saveRequests[1].initialName, folder / "new.jpg");
  prompts.saveAnswer = folder / "new";
  prompts.yesNoAnswer = true;
  EXPECT_EQ(ChooseSnapshotPath(prompts, LanguageId::English, {}), folder / "new.jpg");
  // messages[0] is the create question declined in the first call; messages[1] is the one answered
  // Yes.
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].text, CreateFileQuestion(folder / "new.jpg"));
  EXPECT_EQ(prompts.messages[1].caption, u"halvo-player");

  // An existing file: asked in the window's language; No keeps it and shows the dialog again.
  WriteBytes(folder / "old.png", {1});
  prompts.saveAnswer = folder / "old.png";
  prompts.yesNoAnswer = false;
  // The Japanese setting makes the replace question appear in that language.
  EXPECT_FALSE(ChooseSnapshotPath(prompts, LanguageId::Japanese, {}));
  ASSERT_EQ(prompts.messages.size(), 3u);
  EXPECT_EQ(prompts.messages[2].text,
            ReplaceFileQuestion(LanguageId::Japanese, folder / "old.png"));
  EXPECT_NE(prompts.messages[2].text.find(u"置き換えますか"), std::u16string::npos);
  EXPECT_EQ(prompts.saveRequests.back().initialName, folder / "old.png");
  prompts.saveAnswer = folder / "old.png";
  prompts.yesNoAnswer = true;
  // The png extension is kept: only a missing extension gets jpg.
  EXPECT_EQ(ChooseSnapshotPath(prompts, LanguageId::English, {}), folder / "old.png");
  EXPECT_EQ(prompts.messages[3].text,
            FromUtf8(folder / "old.png") + u"\nalready exists. Replace it?");
  // Choosing a path writes nothing: the folder still holds only old.png, and new.jpg was never
  // created.
  EXPECT_EQ(Listing(folder.path()), std::set<std::string>{"old.png"});
}

}  // namespace
}  // namespace halvo
