// The picture decoder's entry on any bytes: a picture within the size limit, or nothing.
#include "fuzz_support.h"

#include "pw/image.h"
#include "pw/sdl_backend.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_engine();
  static auto decoder = pw::make_picture_decoder();
  pw::DecodeReport report;
  auto image = decoder->decode_memory({data, size}, &report);
  if (!image) return 0;
  const auto w = static_cast<std::uint64_t>(image->width), h = static_cast<std::uint64_t>(image->height);
  if (image->width <= 0 || image->height <= 0 || !pw::image_size_allowed(w, h) || image->rgba.size() != w * h * 4) {
    // A picture beyond the limit, or pixels that do not match its size.
    std::fprintf(stderr, "decoded %d x %d with %zu bytes\n", image->width, image->height, image->rgba.size());
    std::abort();
  }
  return 0;
}
