/*
 * Decodes a PNG held in memory into tightly packed 8-bit RGBA. The entry point at the end creates
 * the libpng structs, the decoding step drives them, and the callbacks feed bytes and collect
 * messages. All of them share one input record, which libpng hands back as its io and error
 * pointer. A libpng error jumps back into the decoding step, which returns false, and the structs
 * are then destroyed on either outcome.
 */
#include "png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace pw {

namespace {

// Read with our own handlers so that libpng's warnings and errors reach the caller instead of
// standard error.
struct PngInput {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::string error;
  std::string* messages = nullptr;
  Image image;
  // Point into image.rgba, one per row. Held here because a long jump out of run would skip the
  // destructor of a local vector.
  std::vector<png_bytep> rows;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  // Subtracting cannot wrap, since at never passes the size: with 100 bytes and at 90, a request
  // for 20 exceeds the 10 left and fails.
  if (n > in->bytes.size() - in->at) png_error(png, "the file ends early");
  std::memcpy(out, in->bytes.data() + in->at, n);
  in->at += n;
}

void on_warning(png_structp png, png_const_charp text) {
  std::string& messages = *static_cast<PngInput*>(png_get_error_ptr(png))->messages;
  if (!messages.empty()) messages += "; ";
  messages += std::string("libpng: ") + text;
}

[[noreturn]] void on_error(png_structp png, png_const_charp text) {
  static_cast<PngInput*>(png_get_error_ptr(png))->error = text;
  png_longjmp(png, 1);
}

// Kept apart from its caller: after a long jump only `in`, which lives in the caller, is read.
bool run(png_structp png, png_infop info, PngInput* in) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, in, read_bytes);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Checked before the resize below, so a header cannot demand a huge allocation.
  if (!image_size_allowed(w, h)) png_error(png, "declared size beyond the limit");
  const int type = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // png_set_expand already turns tRNS into alpha; only pictures with neither get an opaque fourth
  // byte.
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers assume this stride, 40 bytes for a width of 10; longer rows would overrun the
  // buffer.
  if (png_get_rowbytes(png, info) != std::size_t{w} * 4) png_error(png, "unexpected pixel layout");
  in->image.width = static_cast<int>(w);
  in->image.height = static_cast<int>(h);
  in->image.rgba.resize(std::size_t{w} * h * 4);
  in->rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) in->rows[y] = in->image.rgba.data() + std::size_t{y} * w * 4;
  // Nothing after the pixels is wanted; files with damage past them still show, as they did.
  png_read_image(png, in->rows.data());
  return true;
}

}  // namespace

std::optional<Image> read_png(std::span<const std::uint8_t> bytes, std::string& problem, std::string& messages) {
  PngInput in;
  in.bytes = bytes;
  in.messages = &messages;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &in, on_error, on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
    problem = "out of memory";
    return std::nullopt;
  }
  const bool ok = run(png, info, &in);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    problem = "undecodable PNG (" + in.error + ")";
    return std::nullopt;
  }
  return std::move(in.image);
}

}  // namespace pw
