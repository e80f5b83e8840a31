#include "platform/jpeg/JpegWriter.h"

// jpeglib.h needs the standard C types declared before it.
#include <jpeglib.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include "platform/Error.h"

namespace chromalyst::jpeg {
namespace {

// The library reports fatal errors through error_exit, which must not
// return; a jump back to the caller keeps the process alive.
struct ErrorManager {
  jpeg_error_mgr base{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  // The output, here so that it survives the jump.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

}  // namespace

std::string EncodeJpeg(const RgbPixels& pixels, int quality) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.stride < static_cast<std::size_t>(pixels.width) * 3 ||
      pixels.data.size() < pixels.stride * static_cast<std::size_t>(pixels.height))
    throw Error("The picture to encode is empty.");

  jpeg_compress_struct info{};
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  // Nothing with a destructor lives between setjmp and the jump.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(errors.buffer);
    throw Error(std::string("Cannot encode the picture: ") + errors.message);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &errors.buffer, &errors.size);
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);  // TRUE: baseline tables only
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPLE*>(pixels.data.data() + pixels.stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string encoded(reinterpret_cast<const char*>(errors.buffer), errors.size);
  std::free(errors.buffer);
  return encoded;
}

}  // namespace chromalyst::jpeg
