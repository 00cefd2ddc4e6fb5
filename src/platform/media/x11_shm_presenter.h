#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace halvo {

// Shows BGRx pictures in an X11 window through shared memory (MIT-SHM): the X server copies
// straight out of our memory, with its own connection, so any thread can show a picture without
// the toolkit's event loop. Not thread-safe: one caller at a time.
class X11ShmPresenter {
 public:
  struct Canvas {
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
  };
  struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };

  // nullptr when no local X display with shared memory and a 32-bit BGRx visual shows the window
  // (a remote display, a Wayland session, an unusual visual): the caller keeps its own path.
  static std::unique_ptr<X11ShmPresenter> Open(uint32_t window);
  ~X11ShmPresenter();
  X11ShmPresenter(const X11ShmPresenter&) = delete;
  X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

  // A width x height picture to write into, in shared memory; the server has finished reading
  // the one shown before. Nothing when the memory cannot be had.
  std::optional<Canvas> Draw(int width, int height);
  // Shows the canvas with its top-left corner at left, top of the window.
  void Show(int left, int top);
  // Paints these parts of the window black.
  void FillBlack(const std::vector<Rect>& rects);

 private:
  struct Connection;
  explicit X11ShmPresenter(std::unique_ptr<Connection> connection);
  void WaitUntilRead();

  std::unique_ptr<Connection> x_;
};

}  // namespace halvo
