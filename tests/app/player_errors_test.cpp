// Clips that cannot be played are named with the reason; folders open the clips they hold.
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/player_window.h"
#include "language/text.h"
#include "support/fifo_unblocker.h"
#include "support/made_clips.h"
#include "support/qt_printers.h"
#include "support/test_player.h"

namespace halvo {
namespace {

// Takes every H.264 decoder and parser out of the automatic chain building while it lives, so
// that an H.264 clip misses its decoder on any machine.
class NoH264Decoder {
 public:
  // Lists every decoder and parser factory of any rank and keeps those whose sink can take
  // video/x-h264. Each one is referenced and its rank saved before the rank is set to none, so
  // automatic selection passes it over.
  NoH264Decoder() {
    GstCaps* h264 = gst_caps_from_string("video/x-h264");
    GList* factories = gst_element_factory_list_get_elements(
        GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_PARSER, GST_RANK_NONE);
    for (GList* item = factories; item != nullptr; item = item->next) {
      auto* factory = GST_ELEMENT_FACTORY(item->data);
      if (!gst_element_factory_can_sink_any_caps(factory, h264)) continue;
      auto* feature = GST_PLUGIN_FEATURE(gst_object_ref(factory));
      hidden_.push_back({feature, gst_plugin_feature_get_rank(feature)});
      gst_plugin_feature_set_rank(feature, GST_RANK_NONE);
    }
    // The list's own references are released; the hidden factories stay alive through the
    // references taken above.
    gst_plugin_feature_list_free(factories);
    gst_caps_unref(h264);
  }
  // Restores each saved rank and drops the reference, leaving the registry as it was for later
  // tests.
  ~NoH264Decoder() {
    for (auto [feature, rank] : hidden_) {
      gst_plugin_feature_set_rank(feature, rank);
      gst_object_unref(feature);
    }
  }

 private:
  // Each hidden factory with the rank it had before.
  std::vector<std::pair<GstPluginFeature*, guint>> hidden_;
};

// A made Motion JPEG clip relabelled as H.264: the demuxer hands it on as H.264.
std::string MakeH264Clip(const MadeClips& clips) {
  const std::string path =
      clips.Make("h264.avi", {"--frames", "5", "--width", "64", "--height", "48"});
  std::vector<uint8_t> bytes = ReadBytes(path);
  const std::string_view from = "MJPG";
  // Only the first 4096 bytes are searched. Each "MJPG" found there is overwritten in place, so
  // the file size does not change.
  for (size_t at = 0; at + 4 <= std::min<size_t>(bytes.size(), 4096); ++at) {
    if (std::equal(from.begin(), from.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
      // Copies exactly four characters, without the string's terminating null.
      std::copy_n("H264", 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  WriteBytes(path, bytes);
  return path;
}

class PlayerErrors : public ::testing::Test {
 protected:
  // Each call builds and shows a new window on the fixture's prompts.
  std::unique_ptr<PlayerWindow> Open() {
    auto window = std::make_unique<PlayerWindow>(TestPlayerServices(prompts));
    window->show();
    return window;
  }
  static void Drop(PlayerWindow& window, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The event goes straight to the window, synchronously. The cast reaches QObject's public
    // event(), which still dispatches to the window's override.
    static_cast<QObject&>(window).event(&drop);
  }

  MadeClips clips;
  ScriptedPrompts prompts;
};

struct BadInput {
  const char* name;
  // Returns the path to open and may write the file first. The fifo is made beforehand by
  // FifoUnblocker.
  std::function<std::string(const MadeClips&)> make;
  std::u16string reason;
};

TEST_F(PlayerErrors, EachBadInputIsNamedWithItsReason) {
  const BadInput inputs[] = {
      {"missing", [](const MadeClips& c) { return c.PathOf("gone.avi"); },
       u"The file does not exist."},
      {"text file",
       [](const MadeClips& c) {
         WriteBytes(c.PathOf("notes.avi"), std::vector<uint8_t>(4096, 'x'));
         return c.PathOf("notes.avi");
       },
       u"It is not an AVI clip."},
      {"empty file",
       [](const MadeClips& c) {
         WriteBytes(c.PathOf("empty.avi"), {});
         return c.PathOf("empty.avi");
       },
       u"It is not an AVI clip."},
      {"pipe", [](const MadeClips& c) { return c.PathOf("fifo.avi"); },
       u"It is not a regular file (a folder, device or pipe)."},
      {"H.264 clip", MakeH264Clip, u"A GStreamer plug-in is missing: "},
  };
  // The fifo must exist before the loop reaches the "pipe" input; made() reports whether creating
  // it worked.
  FifoUnblocker fifo(clips.PathOf("fifo.avi"));
  ASSERT_TRUE(fifo.made());
  // Lives for the whole loop, so the relabelled clip finds no H.264 decoder.
  const NoH264Decoder noH264;
  auto window = Open();
  for (const BadInput& input : inputs) {
    SCOPED_TRACE(input.name);
    prompts.messages.clear();
    const std::string path = input.make(clips);
    window->OpenClipFiles({path});
    ASSERT_TRUE(WaitForClip(*window));
    ASSERT_EQ(prompts.messages.size(), 1u);  // one box per clip
    // Every message starts with the same heading and the path on their own lines, then the input's
    // reason.
    const std::u16string expected = u"ERROR - Get Duration Failed\n" + FromUtf8(path) + u"\n";
    EXPECT_TRUE(prompts.messages[0].text.starts_with(expected + input.reason))
        << ToUtf8(prompts.messages[0].text);
    EXPECT_EQ(prompts.messages[0].caption, u"halvo-player");
    // Each message also carries an error code in hexadecimal.
    EXPECT_NE(prompts.messages[0].text.find(u"\nError Code: 0x"), std::u16string::npos);
  }
  // After the loop, messages[0] belongs to the last input, the H.264 clip, because the list is
  // cleared on each turn.
  EXPECT_NE(prompts.messages[0].text.find(u"H.264 decoder"), std::u16string::npos);
  EXPECT_NE(
      prompts.messages[0].text.find(u"\nInstall the Debian package gstreamer1.0-libav.\nError"),
      std::u16string::npos)
      << ToUtf8(prompts.messages[0].text);
}

TEST_F(PlayerErrors, AFolderOpensTheClipsInItAndTheTitleNamesThePlayingOne) {
  const std::vector<std::string> small{"--frames", "5", "--width", "64", "--height", "48"};
  clips.Make("b.avi", small);
  clips.Make("A.AVI", small);
  WriteBytes(clips.PathOf("notes.txt"), {'n'});
  // A folder named like a clip must not be listed, and neither must notes.txt.
  std::filesystem::create_directory(clips.PathOf("inner.avi"));
  const std::string folder = std::filesystem::path(clips.PathOf("b.avi")).parent_path();
  const MadeClips empty;
  // Only the folder of an unused MadeClips is taken; the file x is never written.
  const std::string emptyFolder = std::filesystem::path(empty.PathOf("x")).parent_path();

  auto window = Open();
  EXPECT_EQ(window->windowTitle(), "Halvo AVI Player");
  window->OpenClipFiles({folder});  // as from the command line
  ASSERT_TRUE(WaitForClip(*window));
  auto* list = FindControl<QListWidget>(*window, ControlId::PlayList);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text().section(u'\n', 0, 0), "A.AVI");
  EXPECT_EQ(list->item(1)->text().section(u'\n', 0, 0), "b.avi");
  EXPECT_EQ(window->windowTitle(), "Halvo AVI Player - A.AVI");
  EXPECT_TRUE(prompts.messages.empty());

  // Dropped: a folder without clips says so and leaves the list alone.
  Drop(*window, emptyFolder);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            FromUtf8(emptyFolder) + u"\nThere are no AVI clips in this folder.");
  EXPECT_EQ(list->count(), 2);
  list->setCurrentRow(1);
  // The title changes as soon as the entry is opened, before the load finishes.
  window->playlist().OpenSelected();
  EXPECT_EQ(window->windowTitle(), "Halvo AVI Player - b.avi");
  ASSERT_TRUE(WaitForClip(*window));
  // Dropping the folder again loads its two clips with A.AVI first, and raises no further message.
  Drop(*window, folder);
  ASSERT_TRUE(WaitForClip(*window));
  EXPECT_EQ(window->windowTitle(), "Halvo AVI Player - A.AVI");
  EXPECT_EQ(prompts.messages.size(), 1u);
}

}  // namespace
}  // namespace halvo
