/*
 * Tests the two readers of the player's command line: ReadPlayerRequest, which picks a single
 * request out of the arguments, and ClipsFromArguments, which turns the arguments into the list of
 * clips to open. The request cases run as one parameterised suite, and each generated test takes
 * its name from the case's name field. The clip tests build real files in a temporary folder and
 * compare full paths.
 */
#include "app/player_command_line.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/temp_folder.h"

namespace halvo {
namespace {

// One row of the request table: a readable name (also used as the generated test's name), the
// arguments as given, and the request they must yield.
struct RequestCase {
  const char* name;
  std::vector<std::string> arguments;
  PlayerRequest expected;
};

// Lets gtest name a failing case by its name field instead of dumping its bytes.
void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.name; }

class PlayerRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(PlayerRequestTest, Reads) {
  EXPECT_EQ(ReadPlayerRequest(GetParam().arguments), GetParam().expected);
}

// Help and version win wherever they stand, before Qt has taken its own options.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PlayerRequestTest,
    ::testing::Values(RequestCase{"Nothing", {}, PlayerRequest::Play},
                      RequestCase{"Clips", {"a.avi", "b.avi"}, PlayerRequest::Play},
                      RequestCase{
                          "CameraSettings", {"--camera-settings"}, PlayerRequest::CameraSettings},
                      RequestCase{"HelpAfterAClip", {"a.avi", "--help"}, PlayerRequest::Help},
                      RequestCase{"ShortHelp", {"-h"}, PlayerRequest::Help},
                      RequestCase{"VersionAfterQtOptions",
                                  {"-platform", "offscreen", "--version"},
                                  PlayerRequest::Version},
                      RequestCase{"VersionOverCameraSettings",
                                  {"--camera-settings", "--version"},
                                  PlayerRequest::Version}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// The option --camera-settings is left out of the clips. The file z.avi comes first as given, then
// the folder's clips in name order, A.AVI before b.avi, then the subfolder's c.avi. The upper-case
// extension is accepted, and notes.txt is dropped.
TEST(PlayerClipArguments, FoldersOpenTheirClipsInNameOrderAfterFilesAsGiven) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "card/sub");
  for (const char* name : {"card/b.avi", "card/A.AVI", "card/sub/c.avi", "card/notes.txt"}) {
    WriteBytes(folder / name, {1});
  }
  const std::vector<std::string> clips =
      ClipsFromArguments({folder / "z.avi", "--camera-settings", folder / "card"});
  EXPECT_EQ(clips, (std::vector<std::string>{folder / "z.avi", folder / "card/A.AVI",
                                             folder / "card/b.avi", folder / "card/sub/c.avi"}));
}

TEST(PlayerClipArguments, RelativePathsBecomeAbsolute) {
  // A path that does not exist is still kept, and is made absolute against the current directory.
  const std::vector<std::string> clips = ClipsFromArguments({"missing/clip.avi"});
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0], (std::filesystem::current_path() / "missing/clip.avi").string());
}

}  // namespace
}  // namespace halvo
