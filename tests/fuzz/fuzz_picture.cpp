// The picture decoder's entry on any bytes: a picture within the size limit, or nothing.
#include "fuzz_support.h"

#include "pw/image.h"
#include "pw/sdl_backend.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_engine();
  static auto decoder = pw::make_sdl_image_decoder();
  pw::DecodeReport report;
  auto image = decoder->decode_memory({data, size}, &report);
  if (image && (!pw::image_size_allowed(static_cast<std::uint64_t>(image->width), static_cast<std::uint64_t>(image->height)) ||
                image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4))
    std::abort();  // a picture beyond the limit, or pixels that do not match its size
  return 0;
}
