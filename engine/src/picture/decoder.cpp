// Picture decoding: PNG through libpng, TIFF through libtiff, both into straight-alpha RGBA8.
#include "pw/picture.h"
#include "pw/log.h"

#include <png.h>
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

// ------------------------------------------------------------ declared sizes

std::uint32_t be32(const std::uint8_t* p) {
  // Most significant byte first: 00 00 01 2C gives 256 + 44 = 300. Widening each byte before the
  // shift keeps the top one out of a signed int's sign bit.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool is_png(std::span<const std::uint8_t> b) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), signature, 8) == 0;
}

bool is_tiff(std::span<const std::uint8_t> b) {
  // "II" marks little-endian and "MM" big-endian; the number 42 follows in that same order.
  // BigTIFF carries 43 instead and is not accepted.
  return b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                           (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42));
}

struct Declared {
  std::uint64_t width = 0, height = 0;
};

// The IHDR chunk always comes first.
std::optional<Declared> png_declared(std::span<const std::uint8_t> b) {
  // The 8 signature bytes and a 4-byte chunk length put the type at 12, the width at 16 and the
  // height at 20, so 24 bytes are enough.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return Declared{be32(b.data() + 16), be32(b.data() + 20)};
}

// Width and height from the first directory, the one the loader decodes. A directory may name them
// more than once, and the loader may take any of them: the largest is the declared size. Tiles count
// too, as the loader makes a buffer of their size.
std::optional<Declared> tiff_declared(std::span<const std::uint8_t> b) {
  // is_tiff() has already matched the first bytes, so anything but 'I' means big-endian.
  const bool little = b[0] == 'I';
  // Reads a number of 2 or 4 bytes in the file's own order, and returns false if it would run past
  // the end. For big-endian 01 2C the loop takes 2C first, then 01 shifted by 8, giving 300.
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
  // The header holds the directory's offset at byte 4, and the directory starts with a 2-byte
  // count of its entries.
  if (!read(4, 4, dir) || !read(dir, 2, count)) return std::nullopt;
  std::optional<std::uint32_t> width, height;
  std::uint32_t tile_width = 0, tile_height = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    // An entry has 12 bytes: tag at 0, type at 2, value count at 4 and the value itself at 8.
    const std::size_t entry = dir + 2 + std::size_t{i} * 12;
    std::uint32_t tag = 0, type = 0, value = 0;
    if (!read(entry, 2, tag) || !read(entry + 2, 2, type)) return std::nullopt;
    // 256 and 257 are the image's width and length, 322 and 323 a tile's.
    if (tag != 256 && tag != 257 && tag != 322 && tag != 323) continue;
    // A SHORT fills only the first two bytes of the 4-byte value field. Read as four bytes, a
    // big-endian 300 (01 2C 00 00) would come out as 19660800.
    if (type == 3) {  // SHORT
      if (!read(entry + 8, 2, value)) return std::nullopt;
    } else if (type == 4) {  // LONG
      if (!read(entry + 8, 4, value)) return std::nullopt;
    } else {
      // A size in any other type counts as no size, which refuses the picture before libtiff is
      // opened on it.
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
  // A 100 x 100 picture with 256 x 256 tiles is declared as 256 x 256. Without tiles both tile
  // sizes are 0 and the picture's own size stands.
  return Declared{std::max(*width, tile_width), std::max(*height, tile_height)};
}

// ------------------------------------------------------------ library messages

// What the libraries say during one decode on this thread goes to the decode's report.
thread_local std::string* library_messages = nullptr;

// Called from the handlers of both libraries. Several messages in one decode are joined with
// semicolons; with no decode in progress on this thread the text goes straight to the log.
void note_library_message(const std::string& text) {
  if (!library_messages) {
    log_warning("image: %s", text.c_str());  // a decode that is not ours
    return;
  }
  if (!library_messages->empty()) *library_messages += "; ";
  *library_messages += text;
}

void tiff_message(const char* module, const char* format, va_list args) {
  // A longer message is cut to 511 characters and a terminator.
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  note_library_message(module && *module ? std::string(module) + ": " + text : std::string(text));
}

// Directs library messages to `sink` for as long as it lives, then puts the previous target back,
// on early returns too. The string must outlive the scope.
struct MessageScope {
  explicit MessageScope(std::string* sink) : previous(library_messages) { library_messages = sink; }
  ~MessageScope() { library_messages = previous; }
  MessageScope(const MessageScope&) = delete;
  MessageScope& operator=(const MessageScope&) = delete;
  std::string* previous;
};

// ------------------------------------------------------------ PNG through libpng

// Read with our own handlers so that libpng's warnings and errors reach the log instead of
// standard error. 8 bits a channel, palettes and transparency expanded, no gamma correction.
struct PngInput {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::string error;
  Image image;
  // One pointer per row into image.rgba, valid only while that buffer is not resized. Held here,
  // not in png_run(), because a long jump would skip a local vector's destructor.
  std::vector<png_bytep> rows;
};

void png_read_bytes(png_structp png, png_bytep out, png_size_t n) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  // `at` never passes the size, so the subtraction cannot wrap, whereas adding `n` to `at` might.
  if (n > in->bytes.size() - in->at) png_error(png, "the file ends early");
  std::memcpy(out, in->bytes.data() + in->at, n);
  in->at += n;
}

void png_on_warning(png_structp, png_const_charp text) { note_library_message(std::string("libpng: ") + text); }

// libpng requires that an error handler does not return. The text is copied first, since
// decode_png() builds its problem from it after the jump.
[[noreturn]] void png_on_error(png_structp png, png_const_charp text) {
  static_cast<PngInput*>(png_get_error_ptr(png))->error = text;
  png_longjmp(png, 1);
}

// Kept apart from its caller: after a long jump only `in`, which lives in the caller, is read.
bool png_run(png_structp png, png_infop info, PngInput* in) {
  // setjmp() returns 0 on the first pass; any png_error() below, from libpng or from the checks
  // here, comes back to this line with 1. It must stay ahead of the first libpng call that can
  // fail.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, in, png_read_bytes);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Checked again on the size libpng itself read, before the pixel buffer is allocated from it.
  if (!image_size_allowed(w, h)) png_error(png, "declared size beyond the limit");
  const int type = png_get_color_type(png, info);
  // The steps from here bring every colour type to four bytes a pixel. A 1-bit grey picture, for
  // example, becomes one byte a pixel, then three equal ones, then gets 255 as alpha.
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Alpha is added only where neither an alpha channel nor a tRNS chunk supplies one;
  // png_set_expand() already turns tRNS into alpha, and a second one would break the layout.
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Must come before png_read_update_info(); it lets png_read_image() run all passes of an
  // interlaced file.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // libpng writes whole rows through bare pointers, so a row must be exactly what the buffer below
  // allots: 400 bytes for a width of 100.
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

std::optional<Image> decode_png(std::span<const std::uint8_t> bytes, std::string& problem) {
  PngInput in;
  in.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &in, png_on_error, png_on_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
    problem = "out of memory";
    return std::nullopt;
  }
  // The libpng structures are freed on success and failure alike, as the jump ends inside
  // png_run() and control returns here.
  const bool ok = png_run(png, info, &in);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    problem = "undecodable PNG (" + in.error + ")";
    return std::nullopt;
  }
  // The image is a member of `in`, so without the explicit move all its pixels would be copied.
  return std::move(in.image);
}

// ------------------------------------------------------------ TIFF through libtiff

// The file in memory as libtiff's client I/O: read and seek only.
struct TiffInput {
  std::span<const std::uint8_t> bytes;
  toff_t at = 0;
};

tmsize_t tiff_read(thandle_t h, void* out, tmsize_t n) {
  auto* in = static_cast<TiffInput*>(h);
  // At or past the end this reports 0 bytes, which also keeps the subtraction below from wrapping.
  if (n <= 0 || in->at >= in->bytes.size()) return 0;
  const auto count = std::min<toff_t>(static_cast<toff_t>(n), in->bytes.size() - in->at);
  std::memcpy(out, in->bytes.data() + in->at, count);
  in->at += count;
  return static_cast<tmsize_t>(count);
}
tmsize_t tiff_write(thandle_t, void*, tmsize_t) { return 0; }
toff_t tiff_seek(thandle_t h, toff_t offset, int whence) {
  auto* in = static_cast<TiffInput*>(h);
  const toff_t base = whence == SEEK_CUR ? in->at : whence == SEEK_END ? in->bytes.size() : 0;
  // A negative offset arrives as a huge unsigned number and the addition wraps to the right place:
  // -8 from the end of 100 bytes gives 92. A position past the end is accepted and then reads as
  // empty.
  in->at = base + offset;
  return in->at;
}
// The bytes belong to the caller, so there is nothing to release.
int tiff_close(thandle_t) { return 0; }
toff_t tiff_size(thandle_t h) { return static_cast<TiffInput*>(h)->bytes.size(); }
// 0 means that no mapping is available, so libtiff uses the read and seek functions.
int tiff_map(thandle_t, void**, toff_t*) { return 0; }
void tiff_unmap(thandle_t, void*, toff_t) {}

// The first directory through libtiff's RGBA interface, top row first. Its alpha comes
// premultiplied and is made straight again.
std::optional<Image> decode_tiff(std::span<const std::uint8_t> bytes, std::string& problem) {
  TiffInput in{bytes};
  TIFF* tiff = TIFFClientOpen("picture", "rm", &in, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size,
                              tiff_map, tiff_unmap);
  if (!tiff) {
    problem = "undecodable TIFF (cannot read its directory)";
    return std::nullopt;
  }
  // A missing tag leaves its zero, which the check below refuses.
  std::uint32_t w = 0, h = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
  // Must precede the raster, whose size comes straight from these two numbers.
  if (w == 0 || h == 0 || !image_size_allowed(w, h)) {
    TIFFClose(tiff);
    problem = "decoded size " + std::to_string(w) + " x " + std::to_string(h) + " is beyond the limit";
    return std::nullopt;
  }
  std::vector<std::uint32_t> raster(std::size_t{w} * h);
  // The last argument, 0, tells libtiff to carry on after a read error, so a partly damaged
  // picture can still show.
  const int ok = TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 0);
  TIFFClose(tiff);
  if (!ok) {
    problem = "undecodable TIFF (cannot read its pixels)";
    return std::nullopt;
  }
  Image img;
  img.width = static_cast<int>(w);
  img.height = static_cast<int>(h);
  img.rgba.resize(raster.size() * 4);
  for (std::size_t i = 0; i < raster.size(); ++i) {
    const std::uint32_t p = raster[i];
    std::uint8_t* out = img.rgba.data() + i * 4;
    const unsigned a = TIFFGetA(p);
    const unsigned rgb[3] = {TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)};
    // Each colour is divided by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. Alpha 0 would divide by zero and 255 changes nothing, so both keep the colour as it is;
    // the minimum catches colours larger than their alpha.
    for (int c = 0; c < 3; ++c)
      out[c] = static_cast<std::uint8_t>(a == 0 || a == 255 ? rgb[c] : std::min(255u, (rgb[c] * 255u + a / 2) / a));
    out[3] = static_cast<std::uint8_t>(a);
  }
  return img;
}

// ------------------------------------------------------------ the decoder

class PictureDecoder final : public ImageDecoder {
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
    // Clears what an earlier decode left in a reused report.
    r = {};
    const bool png = is_png(bytes), tiff = !png && is_tiff(bytes);
    if (!png && !tiff) {
      r.problem = bytes.empty() ? "empty" : "not a PNG or TIFF picture";
      return std::nullopt;
    }
    // The declared size is judged from the raw header, so an oversized picture is turned away
    // before either library allocates anything for it.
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
    // Set only now because the checks above call no library; it ends when the chosen decoder has
    // returned and closed its handles.
    MessageScope scope(&r.messages);
    return png ? decode_png(bytes, r.problem) : decode_tiff(bytes, r.problem);
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> make_picture_decoder() {
  // libtiff's handlers are global to the process, so they are set once, on the first call.
  // tiff_message() then finds the right report through the thread's own pointer.
  static const bool initialised = [] {
    TIFFSetWarningHandler(tiff_message);
    TIFFSetErrorHandler(tiff_message);
    return true;
  }();
  (void)initialised;
  return std::make_unique<PictureDecoder>();
}

}  // namespace pw
