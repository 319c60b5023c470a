// Picture decoding (PNG through libpng, in png_reader.cpp; TIFF through SDL2_image) and PNG writing.
#include "pw/image.h"
#include "pw/sdl_backend.h"
#include "pw/log.h"
#include "png_reader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cerrno>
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

// ------------------------------------------------------------ declared sizes

std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool is_png(std::span<const std::uint8_t> b) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), signature, 8) == 0;
}

// The TIFF loader hands out libtiff's RGBA raster, whose alpha is always premultiplied.
bool is_tiff(std::span<const std::uint8_t> b) {
  return b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                           (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42));
}

struct Declared {
  std::uint64_t width = 0, height = 0;
};

// The IHDR chunk always comes first.
std::optional<Declared> png_declared(std::span<const std::uint8_t> b) {
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return Declared{be32(b.data() + 16), be32(b.data() + 20)};
}

// Width and height from the first directory, the one the loader decodes. A directory may name them
// more than once, and the loader may take any of them: the largest is the declared size. Tiles count
// too, as the loader makes a buffer of their size.
std::optional<Declared> tiff_declared(std::span<const std::uint8_t> b) {
  const bool little = b[0] == 'I';
  auto read = [&](std::size_t at, int bytes, std::uint32_t& out) {
    if (at + static_cast<std::size_t>(bytes) > b.size()) return false;
    out = 0;
    for (int i = 0; i < bytes; ++i) {
      std::uint32_t byte = b[at + static_cast<std::size_t>(little ? i : bytes - 1 - i)];
      out |= byte << (8 * i);
    }
    return true;
  };
  std::uint32_t dir = 0, count = 0;
  if (!read(4, 4, dir) || !read(dir, 2, count)) return std::nullopt;
  std::optional<std::uint32_t> width, height;
  std::uint32_t tile_width = 0, tile_height = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = dir + 2 + std::size_t{i} * 12;
    std::uint32_t tag = 0, type = 0, value = 0;
    if (!read(entry, 2, tag) || !read(entry + 2, 2, type)) return std::nullopt;
    if (tag != 256 && tag != 257 && tag != 322 && tag != 323) continue;
    if (type == 3) {  // SHORT
      if (!read(entry + 8, 2, value)) return std::nullopt;
    } else if (type == 4) {  // LONG
      if (!read(entry + 8, 4, value)) return std::nullopt;
    } else {
      return std::nullopt;
    }
    switch (tag) {
      case 256: width = std::max(width.value_or(0), value); break;
      case 257: height = std::max(height.value_or(0), value); break;
      case 322: tile_width = std::max(tile_width, value); break;
      default: tile_height = std::max(tile_height, value); break;
    }
  }
  if (!width || !height) return std::nullopt;
  return Declared{std::max(*width, tile_width), std::max(*height, tile_height)};
}

// ------------------------------------------------------------ library messages

// What the libraries say during one decode on this thread goes to the decode's report.
thread_local std::string* library_messages = nullptr;

void note_library_message(const std::string& text) {
  if (!library_messages) {
    log_warning("image: %s", text.c_str());  // a decode that is not ours
    return;
  }
  if (!library_messages->empty()) *library_messages += "; ";
  *library_messages += text;
}

void tiff_message(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  note_library_message(module && *module ? std::string(module) + ": " + text : std::string(text));
}

struct MessageScope {
  explicit MessageScope(std::string* sink) : previous(library_messages) { library_messages = sink; }
  ~MessageScope() { library_messages = previous; }
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;
  std::string* previous;
};

// ------------------------------------------------------------ the decoder

class SdlImageDecoder final : public ImageDecoder {
 public:
  std::optional<Image> decode_file(const std::string& path, DecodeReport* report) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (report) report->problem = "missing";
      return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decode_memory(bytes, report);
  }

  // The caller names the picture when it reports the problem, so nothing is logged here.
  std::optional<Image> decode_memory(std::span<const std::uint8_t> bytes, DecodeReport* report) override {
    DecodeReport ignored;
    DecodeReport& r = report ? *report : ignored;
    r = {};
    const bool png = is_png(bytes), tiff = !png && is_tiff(bytes);
    if (!png && !tiff) {
      r.problem = bytes.empty() ? "empty" : "not a PNG or TIFF picture";
      return std::nullopt;
    }
    const auto declared = png ? png_declared(bytes) : tiff_declared(bytes);
    if (!declared) {
      r.problem = png ? "undecodable PNG (no header)" : "undecodable TIFF (no size)";
      return std::nullopt;
    }
    if (!image_size_allowed(declared->width, declared->height)) {
      r.problem = "declared size " + std::to_string(declared->width) + " x " + std::to_string(declared->height) +
                  " is beyond the limit of " + std::to_string(kMaxImageSide) + " a side and " +
                  std::to_string(kMaxImageBytes >> 20) + " MB";
      return std::nullopt;
    }
    MessageScope scope(&r.messages);
    if (png) return read_png(bytes, r.problem, r.messages);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    auto img = rw ? to_image(IMG_LoadTIF_RW(rw), true) : std::nullopt;
    if (rw) SDL_RWclose(rw);
    if (!img) r.problem = std::string("undecodable TIFF (") + IMG_GetError() + ")";
    if (img && !image_size_allowed(static_cast<std::uint64_t>(img->width), static_cast<std::uint64_t>(img->height))) {
      r.problem = "decoded size " + std::to_string(img->width) + " x " + std::to_string(img->height) +
                  " is beyond the limit";
      return std::nullopt;
    }
    return img;
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> make_sdl_image_decoder() {
  // PNG is read here through libpng; TIFF (inside particle files) needs SDL2_image's loader
  // initialised. A missing TIFF loader is not fatal: only such embedded pictures then fail.
  static const bool initialised = [] {
    if ((IMG_Init(IMG_INIT_TIF) & IMG_INIT_TIF) == 0)
      log_warning("image: TIFF pictures are unavailable: %s", IMG_GetError());
    TIFFSetWarningHandler(tiff_message);
    TIFFSetErrorHandler(tiff_message);
    return true;
  }();
  (void)initialised;
  return std::make_unique<SdlImageDecoder>();
}

}  // namespace pw
