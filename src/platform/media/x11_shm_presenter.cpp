/*
 * Shows pictures in an X window through a MIT-SHM segment on a private xcb connection. Open checks
 * that the server has the extension, that the window's visual reads BGRx words, and that a small
 * segment attaches. Draw then waits until the server has finished reading the last shown picture
 * and hands out a canvas in the segment, growing the segment when needed. Show asks the server to
 * copy that canvas and marks it as being read until the completion event arrives. FillBlack paints
 * rectangles with the same black graphics context.
 */
#include "platform/media/x11_shm_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>

namespace halvo {
namespace {

// xcb replies are allocated with malloc; Reply frees its one with std::free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Take(T* reply) {
  return Reply<T>(reply, &std::free);
}

// Whether pixels of the window's visual are 32-bit little-endian words 0x00RRGGBB, which is how
// BGRx bytes read.
bool TakesBgrx(const xcb_setup_t* setup, xcb_visualid_t visual, uint8_t depth) {
  // The pixmap format for the window's depth must use 32 bits a pixel; if several entries share
  // that depth, the last one decides.
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  bool wordPixels = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f)) {
    if (f.data->depth == depth) wordPixels = f.data->bits_per_pixel == 32;
  }
  if (!wordPixels) return false;
  for (auto s = xcb_setup_roots_iterator(setup); s.rem > 0; xcb_screen_next(&s)) {
    for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem > 0; xcb_depth_next(&d)) {
      for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
        // The first visual with the window's id decides: it must be TrueColor with red in bits
        // 16-23, green in 8-15 and blue in 0-7.
        if (v.data->visual_id != visual) continue;
        return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
               v.data->green_mask == 0xFF00 && v.data->blue_mask == 0xFF;
      }
    }
  }
  return false;
}

}  // namespace

// The one connection's state: the window, its gc and depth, the event code of an SHM completion,
// the single segment with its local mapping and size, and the canvas last handed out by Draw.
struct X11ShmPresenter::Connection {
  xcb_connection_t* c = nullptr;
  xcb_window_t window = 0;
  xcb_gcontext_t gc = 0;
  uint8_t depth = 0;
  uint8_t completionEvent = 0;
  xcb_shm_seg_t segment = 0;
  void* memory = nullptr;
  size_t capacity = 0;
  Canvas canvas;
  bool reading = false;  // a picture was shown whose completion has not arrived yet

  // The segment is released before the gc and the connection, since both detaching and freeing the
  // gc need the connection.
  ~Connection() {
    FreeSegment();
    if (gc != 0) xcb_free_gc(c, gc);
    xcb_disconnect(c);
  }

  // Replaces any segment with a fresh one of `bytes` bytes, attached both here and at the server.
  // On any failure no segment remains and it returns false.
  bool Attach(size_t bytes) {
    FreeSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* attached = shmat(id, nullptr, 0);
    xcb_generic_error_t* error = nullptr;
    if (attached != reinterpret_cast<void*>(-1)) {
      segment = xcb_generate_id(c);
      // The checked request is waited for, so a server that cannot reach the memory fails here and
      // not at a later picture.
      error = xcb_request_check(c, xcb_shm_attach_checked(c, segment, id, 0));
    }
    // Marked for removal at once: the memory goes with the last attachment, even after a crash.
    shmctl(id, IPC_RMID, nullptr);
    // shmat failed; the id has already been marked for removal, so nothing is left behind.
    if (attached == reinterpret_cast<void*>(-1)) return false;
    if (error != nullptr) {
      std::free(error);
      segment = 0;
      shmdt(attached);
      return false;
    }
    memory = attached;
    capacity = bytes;
    return true;
  }

  // Detaches at the server first, then locally; a capacity of 0 makes the next Draw attach again.
  void FreeSegment() {
    if (segment != 0) xcb_shm_detach(c, std::exchange(segment, 0));
    if (memory != nullptr) shmdt(std::exchange(memory, nullptr));
    capacity = 0;
  }
};

X11ShmPresenter::X11ShmPresenter(std::unique_ptr<Connection> connection)
    : x_(std::move(connection)) {}

X11ShmPresenter::~X11ShmPresenter() = default;

std::unique_ptr<X11ShmPresenter> X11ShmPresenter::Open(uint32_t window) {
  auto x = std::make_unique<Connection>();
  x->c = xcb_connect(nullptr, nullptr);
  // xcb_connect returns a connection object even on failure; x's destructor disconnects it on this
  // and every later early return.
  if (xcb_connection_has_error(x->c) != 0) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(x->c, &xcb_shm_id);
  if (shm == nullptr || shm->present == 0) return nullptr;
  // A completion event's code is the extension's first event plus XCB_SHM_COMPLETION;
  // WaitUntilRead compares event types against it.
  x->completionEvent = static_cast<uint8_t>(shm->first_event + XCB_SHM_COMPLETION);
  const auto geometry = Take(xcb_get_geometry_reply(x->c, xcb_get_geometry(x->c, window), nullptr));
  const auto attributes =
      Take(xcb_get_window_attributes_reply(x->c, xcb_get_window_attributes(x->c, window), nullptr));
  if (!geometry || !attributes ||
      !TakesBgrx(xcb_get_setup(x->c), attributes->visual, geometry->depth)) {
    return nullptr;
  }
  x->window = window;
  x->depth = geometry->depth;
  x->gc = xcb_generate_id(x->c);
  // The values follow the mask's bit order: the foreground first, then graphics exposures.
  const uint32_t values[] = {0 /* black */, 0 /* no exposure events */};
  xcb_create_gc(x->c, x->gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
  // A server on another machine cannot see our memory: find out now, not at the first picture.
  if (!x->Attach(4096)) return nullptr;
  // The 4096-byte test segment stays attached; the first larger Draw replaces it.
  return std::unique_ptr<X11ShmPresenter>(new X11ShmPresenter(std::move(x)));
}

// Blocks on the connection until the completion of the last Show; any other event read meanwhile
// is dropped.
void X11ShmPresenter::WaitUntilRead() {
  while (x_->reading) {
    xcb_generic_event_t* event = xcb_wait_for_event(x_->c);
    // A lost connection, or an error (the window is gone), brings no completion: stop waiting.
    const uint8_t type = event != nullptr ? (event->response_type & 0x7F) : 0;
    // The high bit only marks events sent by another client; after masking, type 0 is an error
    // reply.
    if (type == 0 || type == x_->completionEvent) x_->reading = false;
    std::free(event);
  }
}

std::optional<X11ShmPresenter::Canvas> X11ShmPresenter::Draw(int width, int height) {
  // Show narrows width and height to 16 bits, so 0x7FFF bounds them.
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return std::nullopt;
  // The server may still be copying the last picture out of the segment; it must not be rewritten
  // or replaced until then.
  WaitUntilRead();
  const int stride = width * 4;
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // The segment only grows. Example: 640x480 needs 1228800 bytes, more than the first 4096, so a
  // new segment is attached; a later 320x240 reuses it.
  if (bytes > x_->capacity && !x_->Attach(bytes)) return std::nullopt;
  x_->canvas = {static_cast<uint8_t*>(x_->memory), width, height, stride};
  return x_->canvas;
}

void X11ShmPresenter::Show(int left, int top) {
  const Canvas& canvas = x_->canvas;
  // Before any successful Draw, canvas.data is null and nothing is shown.
  if (canvas.data == nullptr) return;
  const auto width = static_cast<uint16_t>(canvas.width);
  const auto height = static_cast<uint16_t>(canvas.height);
  // Copies the whole canvas from offset 0 of the segment; send_event 1 asks for the completion
  // event that WaitUntilRead waits for.
  xcb_shm_put_image(x_->c, x_->window, x_->gc, width, height, 0, 0, width, height,
                    static_cast<int16_t>(left), static_cast<int16_t>(top), x_->depth,
                    XCB_IMAGE_FORMAT_Z_PIXMAP, 1, x_->segment, 0);
  xcb_flush(x_->c);
  // Set only after the request is flushed, so the next Draw waits for this picture's completion.
  x_->reading = true;
}

void X11ShmPresenter::FillBlack(const std::vector<Rect>& rects) {
  std::vector<xcb_rectangle_t> boxes;
  boxes.reserve(rects.size());
  for (const Rect& r : rects) {
    // Empty or negative rectangles are skipped rather than sent with wrapped sizes.
    if (r.width <= 0 || r.height <= 0) continue;
    boxes.push_back({static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
                     static_cast<uint16_t>(r.width), static_cast<uint16_t>(r.height)});
  }
  // Nothing left to paint: no request is sent.
  if (boxes.empty()) return;
  xcb_poly_fill_rectangle(x_->c, x_->window, x_->gc, static_cast<uint32_t>(boxes.size()),
                          boxes.data());
  xcb_flush(x_->c);
}

}  // namespace halvo
