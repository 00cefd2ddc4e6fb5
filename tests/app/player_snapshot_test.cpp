// File > Save Current in the real window: real clips, the real media graph, scripted prompts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/player_window.h"
#include "clip/clip_frames.h"
#include "clip/snapshot_texts.h"
#include "language/picture_texts.h"
#include "support/b_frame_clips.h"
#include "support/folder_permissions.h"
#include "support/made_clips.h"
#include "support/picture_compare.h"
#include "support/scripted_prompts.h"
#include "support/test_player.h"

namespace halvo {
namespace {

constexpr int kDeadlineMs = 15000;

std::set<std::string> Listing(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The user's pictures folder, as the XDG user folders name it, for as long as this lives.
class PicturesFolder {
 public:
  PicturesFolder() {
    const std::string line = "XDG_PICTURES_DIR=\"" + folder_.path() + "\"\n";
    WriteBytes(UserDirs(), {line.begin(), line.end()});
  }
  ~PicturesFolder() { std::filesystem::remove(UserDirs()); }
  PicturesFolder(const PicturesFolder&) = delete;
  PicturesFolder& operator=(const PicturesFolder&) = delete;
  std::string operator/(const std::string& name) const { return folder_ / name; }

 private:
  static std::string UserDirs() {
    return qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() + "/user-dirs.dirs";
  }
  TempFolder folder_;
};

class PlayerSnapshot : public ::testing::Test {
 protected:
  void SetUp() override { window_->show(); }

  // Opens a clip whose object moves on every frame and steps it to the frame, paused.
  void OpenAtFrame(int64_t frame) {
    const std::string clip = clips_.Make(
        "walk.avi", {"--frames", "30", "--width", "320", "--height", "240", "--motion", "0:29"});
    ASSERT_FALSE(clip.empty());
    prompts_.openAnswers.push_back({clip});
    Menu(MenuCommand::Open)->trigger();
    ASSERT_TRUE(WaitForClip(*window_));
    clip_ = clip;
    Click(ControlId::Stop);
    MoveTo(frame);
  }
  // Seeks the paused clip to the frame and waits until its picture shows.
  void MoveTo(int64_t frame) {
    window_->playback().SeekToFrame(frame);
    const QImage expected = ImageOfDib(ClipFrames(clip_).PictureAt(frame).value);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown() == expected; }, kDeadlineMs));
  }
  QAction* Menu(MenuCommand command) {
    return window_->menuBar()->findChild<QAction*>(
        QStringLiteral("menu_%1").arg(static_cast<int>(command)));
  }
  void Click(ControlId button) {
    QTest::mouseClick(FindControl<QAbstractButton>(*window_, button), Qt::LeftButton);
  }
  void SaveCurrent(std::optional<std::string> answer) {
    prompts_.saveAnswer = std::move(answer);
    Menu(MenuCommand::SaveCurrent)->trigger();
  }
  int64_t FramePosition() { return window_->playback().position().frame; }
  QImage Shown() { return ImageOfDib(window_->playback().CurrentImage().value); }
  bool WaitForMessages(size_t count) {
    return QTest::qWaitFor([&] { return prompts_.messages.size() >= count; }, kDeadlineMs);
  }
  int Successes() const {
    int n = 0;
    for (const auto& message : prompts_.messages) n += message.text == kSaveSuccessText;
    return n;
  }

  MadeClips clips_;
  std::string clip_;
  TempFolder out_;
  PicturesFolder pictures_;
  ScriptedPrompts prompts_;
  std::unique_ptr<PlayerWindow> window_ =
      std::make_unique<PlayerWindow>(TestPlayerServices(prompts_));
};

TEST_F(PlayerSnapshot, SavesTheShownFrameAtItsOwnSizeAndStaysPausedThere) {
  OpenAtFrame(3);
  const QImage shown = Shown();
  ASSERT_EQ(shown.size(), QSize(320, 240));
  const std::string cwd = std::filesystem::current_path().string();
  const std::set<std::string> cwdBefore = Listing(cwd);
  prompts_.yesNoAnswer = true;

  SaveCurrent(out_ / "shot.png");
  ASSERT_TRUE(WaitForMessages(2));
  EXPECT_EQ(prompts_.messages[0].text, CreateFileQuestion(out_ / "shot.png"));
  EXPECT_EQ(prompts_.messages[1].text, u"Save picture Successful ! ");
  EXPECT_EQ(prompts_.messages[1].caption, u"halvo-player");
  EXPECT_EQ(prompts_.messages[1].icon, PromptIcon::Information);
  EXPECT_EQ(LoadedImage(out_ / "shot.png"), shown);
  // The first save of the run proposed the frame's name in the pictures folder, not the clip's.
  EXPECT_EQ(prompts_.saveRequests[0].initialName, pictures_ / "walk_000003.jpg");

  // A name without extension becomes a JPEG file with the extension jpg.
  SaveCurrent(out_ / "shot2");
  ASSERT_TRUE(WaitForMessages(4));
  EXPECT_EQ(Successes(), 2);
  const std::vector<uint8_t> jpeg = ReadBytes(out_ / "shot2.jpg");
  ASSERT_GE(jpeg.size(), 2u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  EXPECT_GE(Psnr(shown, LoadedImage(out_ / "shot2.jpg")), 30.0);

  EXPECT_EQ(FramePosition(), 3);
  EXPECT_EQ(Shown(), shown);
  EXPECT_EQ(Listing(out_.path()), (std::set<std::string>{"shot.png", "shot2.jpg"}));
  EXPECT_EQ(Listing(cwd), cwdBefore);
  EXPECT_EQ(window_->state().clipPath, clips_.PathOf("walk.avi"));
  // Later ones, the folder saved to last.
  EXPECT_EQ(prompts_.saveRequests[1].initialName, out_ / "walk_000003.jpg");
}

TEST_F(PlayerSnapshot, AsksBeforeCreatingOrReplacingAndNoOrCancelWritesNothing) {
  SaveCurrent(out_ / "empty.png");  // empty playlist: no dialog at all
  EXPECT_TRUE(prompts_.saveRequests.empty());

  OpenAtFrame(1);
  SaveCurrent(std::nullopt);
  prompts_.yesNoAnswer = false;
  SaveCurrent(out_ / "new.png");  // No: the dialog again, at the name given, then cancelled
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0].text, CreateFileQuestion(out_ / "new.png"));
  ASSERT_EQ(prompts_.saveRequests.size(), 3u);
  EXPECT_EQ(prompts_.saveRequests[2].initialName, out_ / "new.png");

  // An existing file: No keeps it as it was and shows the dialog again; Yes replaces it.
  WriteBytes(out_ / "old.jpg", {'o', 'l', 'd'});
  SaveCurrent(out_ / "old.jpg");
  ASSERT_EQ(prompts_.messages.size(), 2u);
  EXPECT_EQ(prompts_.messages[1].text, ReplaceFileQuestion(LanguageId::English, out_ / "old.jpg"));
  ASSERT_EQ(prompts_.saveRequests.size(), 5u);
  EXPECT_EQ(prompts_.saveRequests[4].initialName, out_ / "old.jpg");
  EXPECT_EQ(ReadBytes(out_ / "old.jpg"), (std::vector<uint8_t>{'o', 'l', 'd'}));

  prompts_.yesNoAnswer = true;
  SaveCurrent(out_ / "old.jpg");
  ASSERT_TRUE(WaitForMessages(4));
  EXPECT_EQ(prompts_.messages[2].text, prompts_.messages[1].text);
  EXPECT_EQ(prompts_.messages[3].text, kSaveSuccessText);
  EXPECT_GE(Psnr(Shown(), LoadedImage(out_ / "old.jpg")), 30.0);
  EXPECT_EQ(Listing(out_.path()), std::set<std::string>{"old.jpg"});
}

TEST_F(PlayerSnapshot, AReadOnlyFolderGivesTheErrorAndLeavesNothing) {
  OpenAtFrame(1);
  const std::string folder = out_ / "read-only";
  ASSERT_EQ(::mkdir(folder.c_str(), 0555), 0);
  FolderPermissionsEnforced enforced;
  if (const int probe = ::open((folder + "/probe").c_str(), O_CREAT | O_WRONLY, 0644); probe >= 0) {
    ::close(probe);
    GTEST_SKIP() << "this machine lets every write through";
  }
  prompts_.yesNoAnswer = true;
  SaveCurrent(folder + "/shot.png");
  ASSERT_TRUE(WaitForMessages(2));
  EXPECT_EQ(prompts_.messages[1].text, PictureWriteFailedText(folder + "/shot.png", EACCES));
  EXPECT_EQ(prompts_.messages[1].icon, PromptIcon::Error);
  EXPECT_EQ(Successes(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(PlayerSnapshot, ExportsBackToBackKeepTheirOwnPictures) {
  OpenAtFrame(3);
  prompts_.yesNoAnswer = true;
  const QImage atThree = Shown();
  SaveCurrent(out_ / "a.png");
  // On to frame 7 without letting the first export report.
  MoveTo(7);
  const QImage atSeven = Shown();
  SaveCurrent(out_ / "b.png");

  ASSERT_TRUE(QTest::qWaitFor([&] { return Successes() == 2; }, kDeadlineMs));
  EXPECT_NE(atThree, atSeven);
  EXPECT_EQ(LoadedImage(out_ / "a.png"), atThree);
  EXPECT_EQ(LoadedImage(out_ / "b.png"), atSeven);
}

TEST_F(PlayerSnapshot, ClosingTheWindowWaitsForTheExport) {
  OpenAtFrame(2);
  prompts_.yesNoAnswer = true;
  const QImage shown = Shown();
  SaveCurrent(out_ / "last.png");
  window_.reset();
  EXPECT_EQ(LoadedImage(out_ / "last.png"), shown);
}

class PlayerSnapshotOfBFrames : public PlayerSnapshot,
                                public testing::WithParamInterface<BFrameEncoder> {
 protected:
  // Waits until the window shows ffmpeg's picture of the frame, then checks that it is not a
  // neighbour's and that the position names that frame.
  void ExpectShown(int64_t frame) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Psnr(FfmpegFrame(made_, frame), Shown()) > 35; }, kDeadlineMs))
        << "frame " << FramePosition() << " shows, " << Psnr(FfmpegFrame(made_, frame), Shown())
        << " dB from ffmpeg's";
    EXPECT_LT(Psnr(FfmpegFrame(made_, frame - 1), Shown()), 30.0);
    EXPECT_LT(Psnr(FfmpegFrame(made_, frame + 1), Shown()), 30.0);
    EXPECT_EQ(FramePosition(), frame);
  }
  TempFolder made_;
};

// A decoder hands out the pictures of a clip with B-pictures in another order than the file
// holds them, with stamps that after a seek need not tell their places. In the window, pausing,
// seeking, stepping either way and Save Current all give the frame ffmpeg counts, and the
// position names it. The scene changes wholly every frame.
TEST_P(PlayerSnapshotOfBFrames, PauseSeekStepsAndSaveCurrentGiveFfmpegsFrame) {
  if (!FfmpegInstalled()) GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
  clip_ = MakeBFrameClip(made_, GetParam());
  ASSERT_FALSE(clip_.empty());
  prompts_.openAnswers.push_back({clip_});
  Menu(MenuCommand::Open)->trigger();
  ASSERT_TRUE(WaitForClip(*window_));
  ASSERT_TRUE(window_->playback().HasClip());

  Click(ControlId::Pause);
  ExpectShown(FramePosition());
  // One seek first: the decoder's stamps drift from the pictures' places after it.
  window_->playback().SeekToFrame(27);
  ExpectShown(27);
  window_->playback().SeekToFrame(49);
  ExpectShown(49);

  prompts_.yesNoAnswer = true;
  SaveCurrent(out_ / "b49.jpg");
  ASSERT_TRUE(WaitForMessages(2));
  EXPECT_EQ(Successes(), 1);
  EXPECT_EQ(prompts_.saveRequests.at(0).initialName, pictures_ / "b_000049.jpg");
  const QImage saved = LoadedImage(out_ / "b49.jpg");
  EXPECT_GT(Psnr(FfmpegFrame(made_, 49), saved), 30.0);
  EXPECT_LT(Psnr(FfmpegFrame(made_, 48), saved), 20.0);
  EXPECT_LT(Psnr(FfmpegFrame(made_, 50), saved), 20.0);

  Click(ControlId::StepForward);
  ExpectShown(50);
  window_->StepBackOneFrame();
  ExpectShown(49);
  window_->StepBackOneFrame();
  ExpectShown(48);
  // A step before the sought picture has come goes on from that picture.
  window_->playback().SeekToFrame(27);
  Click(ControlId::StepForward);
  ExpectShown(28);
}

INSTANTIATE_TEST_SUITE_P(Encoders, PlayerSnapshotOfBFrames, testing::ValuesIn(kBFrameEncoders),
                         BFrameEncoderName());

}  // namespace
}  // namespace halvo
