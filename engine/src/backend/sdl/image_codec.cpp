// Picture decoding and PNG writing on SDL2_image.
#include "pw/image.h"
#include "pw/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace pw {

namespace {

// Whatever SDL2_image produced (paletted, RGB, with a colour key...) becomes RGBA8 with straight
// alpha, rows from the top, without row padding.
std::optional<Image> to_image(SDL_Surface* loaded, bool premultiplied) {
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  if (SDL_LockSurface(rgba) == 0) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
      std::memcpy(img.rgba.data() + row * static_cast<std::size_t>(y), src + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
  } else {
    SDL_FreeSurface(rgba);
    return std::nullopt;
  }
  SDL_FreeSurface(rgba);
  if (premultiplied) {
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
      unsigned a = img.rgba[i + 3];
      if (a == 0 || a == 255) continue;
      for (std::size_t c = i; c < i + 3; ++c)
        img.rgba[c] = static_cast<std::uint8_t>(std::min(255u, (img.rgba[c] * 255u + a / 2) / a));
    }
  }
  return img;
}

// The TIFF loader hands out libtiff's RGBA raster, whose alpha is always premultiplied.
bool is_tiff(std::span<const std::uint8_t> b) {
  return b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                           (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42));
}

class SdlImageDecoder final : public ImageDecoder {
 public:
  // The texture cache reports failures with the file name, so these stay quiet.
  std::optional<Image> decode_file(const std::string& path) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decode_memory(bytes);
  }

  std::optional<Image> decode_memory(std::span<const std::uint8_t> bytes) override {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    return to_image(IMG_Load_RW(rw, 1), is_tiff(bytes));
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> make_sdl_image_decoder() {
  // PNG is built in; TIFF (inside particle files) needs its loader initialised. A missing TIFF
  // loader is not fatal: only such embedded pictures then fall back to the placeholder.
  static const bool initialised = [] {
    int wanted = IMG_INIT_PNG | IMG_INIT_TIF;
    int got = IMG_Init(wanted);
    if ((got & wanted) != wanted) log_warning("image: some picture formats are unavailable: %s", IMG_GetError());
    return true;
  }();
  (void)initialised;
  return std::make_unique<SdlImageDecoder>();
}

}  // namespace pw
