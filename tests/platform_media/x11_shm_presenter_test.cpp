#include "platform/media/x11_shm_presenter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

extern char** environ;

namespace halvo {
namespace {

// A private X server (Xvfb, from the test packages) on a free display, with one window.
class X11ShmPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd,  "-nolisten",
                                  "tcp",  "-screen",    "0", "320x240x24"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
      server_ = 0;
      close(fds[0]);
      close(fds[1]);
      GTEST_SKIP() << "no Xvfb";
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t got = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    ASSERT_GT(got, 0) << "Xvfb told no display";
    setenv("DISPLAY", (":" + std::string(number, std::strcspn(number, "\n"))).c_str(), 1);

    c_ = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(c_), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 64, 48, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(c_, window_);
    xcb_flush(c_);
  }

  void TearDown() override {
    if (c_ != nullptr) xcb_disconnect(c_);
    if (server_ != 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  // The window's pixel at x, y as 0x00RRGGBB, read back from the server.
  uint32_t PixelAt(int x, int y) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 1, 1, ~0u),
        nullptr);
    uint32_t pixel = 0xDEADBEEF;
    if (image != nullptr) {
      std::memcpy(&pixel, xcb_get_image_data(image), 4);
      std::free(image);
    }
    return pixel & 0xFFFFFF;
  }

  // The pixel once the server has caught up with the presenter's own connection (or after a
  // deadline, whatever it shows then).
  uint32_t SettledPixelAt(int x, int y, uint32_t expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    uint32_t pixel = PixelAt(x, y);
    while (pixel != expected && std::chrono::steady_clock::now() < deadline) pixel = PixelAt(x, y);
    return pixel;
  }

  // Writes a width x height picture whose pixel x, y is 0x00RRGGBB = seed + 0x010203 * (x + y).
  static void Paint(const X11ShmPresenter::Canvas& canvas, uint32_t seed) {
    for (int y = 0; y < canvas.height; ++y) {
      for (int x = 0; x < canvas.width; ++x) {
        const uint32_t pixel = seed + 0x010203u * static_cast<uint32_t>(x + y);
        std::memcpy(canvas.data + canvas.stride * y + 4 * x, &pixel, 4);
      }
    }
  }

  pid_t server_ = 0;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t window_ = 0;
};

TEST_F(X11ShmPresenterTest, ShowsPicturesWhereAskedAndPaintsBlack) {
  auto presenter = X11ShmPresenter::Open(window_);
  ASSERT_NE(presenter, nullptr);

  // A small picture, then a larger one that needs new shared memory.
  for (const auto& [width, height, left, top, seed] :
       std::vector<std::tuple<int, int, int, int, uint32_t>>{{4, 2, 10, 20, 0x102030},
                                                             {40, 30, 5, 7, 0x405060}}) {
    const auto canvas = presenter->Draw(width, height);
    ASSERT_TRUE(canvas);
    Paint(*canvas, seed);
    presenter->Show(left, top);
    // Draw waits until the server has read the picture: it is on screen by then.
    ASSERT_TRUE(presenter->Draw(1, 1));
    EXPECT_EQ(PixelAt(left, top), seed);
    EXPECT_EQ(PixelAt(left + width - 1, top + height - 1),
              seed + 0x010203u * static_cast<uint32_t>(width + height - 2));
  }

  presenter->FillBlack({{5, 7, 3, 3}, {30, 20, 0, 5}});
  EXPECT_EQ(SettledPixelAt(5, 7, 0), 0u);
  EXPECT_EQ(SettledPixelAt(7, 9, 0), 0u);
  EXPECT_EQ(PixelAt(8, 7), 0x405060u + 0x010203u * 3);
}

TEST_F(X11ShmPresenterTest, NoWindowNoPresenter) {
  EXPECT_EQ(X11ShmPresenter::Open(window_ + 1000), nullptr);
}

TEST_F(X11ShmPresenterTest, PicturesTooLargeForTheProtocolAreRefused) {
  auto presenter = X11ShmPresenter::Open(window_);
  ASSERT_NE(presenter, nullptr);
  EXPECT_FALSE(presenter->Draw(0x8000, 1));
  EXPECT_FALSE(presenter->Draw(0, 10));
}

}  // namespace
}  // namespace halvo
