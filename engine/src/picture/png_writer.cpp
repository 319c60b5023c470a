// Writing PNG files (screenshots) with zlib at its fastest setting: deflating a frame at the
// default level costs tens of milliseconds, most of a screenshot. Each row is filtered by the
// difference to the pixel on its left, which keeps art's flat areas and gradients small.
#include "pw/image.h"
#include "pw/log.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace pw {

namespace {

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
  put_u32(out, static_cast<std::uint32_t>(size));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

// The filtered rows deflated into `out`; false when zlib fails.
bool deflate_rows(const Image& image, int channels, std::vector<std::uint8_t>& out) {
  const std::size_t w = static_cast<std::size_t>(image.width), row = w * static_cast<std::size_t>(channels);
  std::vector<std::uint8_t> line(row + 1);
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&zs, static_cast<uLong>((row + 1) * static_cast<std::size_t>(image.height))));
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = Z_OK;
  for (int y = 0; y < image.height && (rc == Z_OK || rc == Z_BUF_ERROR); ++y) {
    const std::uint8_t* px = image.rgba.data() + static_cast<std::size_t>(y) * w * 4;
    line[0] = 1;  // filter type Sub
    std::uint8_t* dst = line.data() + 1;
    for (std::size_t x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        std::uint8_t left = x ? px[(x - 1) * 4 + static_cast<std::size_t>(c)] : 0;
        dst[x * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(px[x * 4 + static_cast<std::size_t>(c)] - left);
      }
    zs.next_in = line.data();
    zs.avail_in = static_cast<uInt>(line.size());
    rc = deflate(&zs, y + 1 == image.height ? Z_FINISH : Z_NO_FLUSH);
  }
  bool ok = rc == Z_STREAM_END && zs.avail_in == 0;
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return ok;
}

}  // namespace

bool write_png(const Image& image, const std::string& path) {
  std::size_t expected = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                         static_cast<std::size_t>(image.height > 0 ? image.height : 0) * 4;
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
    log_warning("image: cannot write \"%s\": %d x %d picture with %zu bytes", path.c_str(), image.width,
                image.height, image.rgba.size());
    return false;
  }
  // An opaque picture (every screenshot) is written without its alpha: a quarter less to deflate.
  bool opaque = true;
  for (std::size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
  const int channels = opaque ? 3 : 4;
  std::vector<std::uint8_t> pixels;
  if (!deflate_rows(image, channels, pixels)) {
    log_warning("image: cannot write \"%s\": compression failed", path.c_str());
    return false;
  }
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(image.width));
  put_u32(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, static_cast<std::uint8_t>(opaque ? 2 : 6), 0, 0, 0});  // 8 bits, RGB or RGBA
  chunk(png, "IHDR", header.data(), header.size());
  chunk(png, "IDAT", pixels.data(), pixels.size());
  chunk(png, "IEND", nullptr, 0);
  // Every step checked: a full disk shows first at the close.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  int error = f ? 0 : errno;
  if (f && std::fwrite(png.data(), 1, png.size(), f) != png.size()) error = errno;
  if (f && std::fclose(f) != 0 && !error) error = errno;
  if (error) {
    if (f) std::remove(path.c_str());  // a cut-short picture never passes for a whole one
    log_warning("image: cannot write \"%s\": %s", path.c_str(), std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace pw
