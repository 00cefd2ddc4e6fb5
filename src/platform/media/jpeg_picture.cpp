#include "platform/media/jpeg_picture.h"

// jpeglib.h needs FILE and size_t declared first.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace halvo {
namespace {

// libjpeg reports errors by calling error_exit, which must not return: jump back instead.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

// Picture sizes the decoder is asked for; anything larger is no frame of a clip we can show.
constexpr JDIMENSION kLargestSide = 16384;

// Everything that may fail, behind the jump point of the caller.
void ReadPicture(jpeg_decompress_struct& info, const uint8_t* data, size_t size,
                 BgrxPicture& picture) {
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kLargestSide ||
      info.image_height > kLargestSide) {
    return;
  }
  info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&info);
  const size_t stride = size_t{info.output_width} * 4;
  picture.pixels.reset(new uint8_t[stride * info.output_height]);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.pixels.get() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
}

}  // namespace

BgrxPicture DecodeJpegToBgrx(const uint8_t* data, size_t size) {
  jpeg_decompress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOnError;
  error.manager.emit_message = IgnoreMessage;  // warnings about damaged data: show what decodes
  // Lives outside the jump's reach: a failed decode releases what it allocated on return.
  BgrxPicture picture;
  const bool failed = setjmp(error.jump) != 0;
  if (!failed) {
    jpeg_create_decompress(&info);
    ReadPicture(info, data, size, picture);
  }
  jpeg_destroy_decompress(&info);
  if (failed || picture.width == 0) return {};
  return picture;
}

}  // namespace halvo
