// Decoding and writing pictures through SDL2_image.
#include "pw/sdl_backend.h"
#include "pw/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

namespace fs = std::filesystem;

fs::path temp_file(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("pw_image_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

std::vector<std::uint8_t> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every pixel different, including fully and half transparent ones whose colour must survive.
pw::Image test_picture() {
  pw::Image img;
  img.width = 5;
  img.height = 3;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      img.rgba.push_back(static_cast<std::uint8_t>(40 * x + 10));
      img.rgba.push_back(static_cast<std::uint8_t>(70 * y + 5));
      img.rgba.push_back(static_cast<std::uint8_t>(255 - 30 * x - 20 * y));
      img.rgba.push_back(static_cast<std::uint8_t>(x == 0 ? 255 : (x == 1 ? 128 : 60 * y + 20 * x)));
    }
  }
  return img;
}

TEST(ImageCodec, PngWrittenAndDecodedKeepsEveryPixel) {
  pw::Image original = test_picture();
  fs::path file = temp_file("round.png");
  ASSERT_TRUE(pw::write_png(original, file.string()));

  auto decoder = pw::make_sdl_image_decoder();
  auto from_file = decoder->decode_file(file.string());
  ASSERT_TRUE(from_file.has_value());
  EXPECT_EQ(from_file->width, 5);
  EXPECT_EQ(from_file->height, 3);
  EXPECT_EQ(from_file->rgba, original.rgba);

  std::vector<std::uint8_t> bytes = read_bytes(file);
  auto from_memory = decoder->decode_memory(bytes);
  ASSERT_TRUE(from_memory.has_value());
  EXPECT_EQ(from_memory->rgba, original.rgba);
  fs::remove_all(file.parent_path());
}

TEST(ImageCodec, BadInputGivesNothing) {
  auto decoder = pw::make_sdl_image_decoder();
  pw::Image original = test_picture();
  fs::path file = temp_file("cut.png");
  ASSERT_TRUE(pw::write_png(original, file.string()));
  std::vector<std::uint8_t> png = read_bytes(file);

  std::vector<std::uint8_t> garbage(300);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  std::vector<std::uint8_t> header_only(png.begin(), png.begin() + 8);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"empty", {}}, {"garbage", garbage}, {"truncated png", truncated}, {"png signature only", header_only}};
  for (const Case& c : cases) EXPECT_FALSE(decoder->decode_memory(c.bytes).has_value()) << c.name;

  EXPECT_FALSE(decoder->decode_file((file.parent_path() / "missing.png").string()).has_value());
  std::ofstream(file.parent_path() / "text.png") << "not a picture at all";
  EXPECT_FALSE(decoder->decode_file((file.parent_path() / "text.png").string()).has_value());
  fs::remove_all(file.parent_path());
}

TEST(ImageCodec, WritingAnInconsistentPictureWarnsAndFails) {
  pw::reset_log_counts();
  pw::Image broken;
  broken.width = 4;
  broken.height = 4;
  broken.rgba.resize(10);
  fs::path file = temp_file("broken.png");
  EXPECT_FALSE(pw::write_png(broken, file.string()));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(pw::write_png(test_picture(), (file.parent_path() / "no-such-dir" / "x.png").string()));
  EXPECT_EQ(pw::warning_count(), 2);
  fs::remove_all(file.parent_path());
}

// A baseline little-endian TIFF: 2 x 2 RGBA, 8 bits a sample, uncompressed, alpha unassociated
// (straight), as particle editors embed them.
std::vector<std::uint8_t> make_tiff(const std::vector<std::uint8_t>& rgba, int w, int h) {
  std::vector<std::uint8_t> out;
  auto u16 = [&](unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](unsigned v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  const unsigned entries = 11;
  const unsigned ifd = 8;
  const unsigned bits_at = ifd + 2 + entries * 12 + 4;  // four shorts of 8
  const unsigned pixels_at = bits_at + 8;
  const std::uint8_t header[] = {'I', 'I', 42, 0};
  for (std::uint8_t b : header) out.push_back(b);
  u32(ifd);
  u16(entries);
  auto entry = [&](unsigned tag, unsigned type, unsigned count, unsigned value) {
    u16(tag);
    u16(type);
    u32(count);
    if (type == 3 && count == 1) {
      u16(value);
      u16(0);
    } else {
      u32(value);
    }
  };
  entry(256, 3, 1, static_cast<unsigned>(w));               // width
  entry(257, 3, 1, static_cast<unsigned>(h));               // height
  entry(258, 3, 4, bits_at);                                // bits per sample
  entry(259, 3, 1, 1);                                      // no compression
  entry(262, 3, 1, 2);                                      // RGB
  entry(273, 4, 1, pixels_at);                              // strip offset
  entry(277, 3, 1, 4);                                      // samples per pixel
  entry(278, 3, 1, static_cast<unsigned>(h));               // rows per strip
  entry(279, 4, 1, static_cast<unsigned>(rgba.size()));     // strip bytes
  entry(284, 3, 1, 1);                                      // interleaved
  entry(338, 3, 1, 2);                                      // extra sample: straight alpha
  u32(0);
  for (int i = 0; i < 4; ++i) u16(8);
  out.insert(out.end(), rgba.begin(), rgba.end());
  return out;
}

TEST(ImageCodec, TiffFromMemoryGivesStraightAlphaFromTheTop) {
  std::vector<std::uint8_t> rgba = {
      255, 0,   0,   255,  // top left: opaque red
      0,   255, 0,   255,  // top right: opaque green
      200, 100, 40,  128,  // bottom left: half transparent orange
      0,   0,   255, 0,    // bottom right: fully transparent
  };
  auto decoder = pw::make_sdl_image_decoder();
  auto img = decoder->decode_memory(make_tiff(rgba, 2, 2));
  ASSERT_TRUE(img.has_value());
  ASSERT_EQ(img->width, 2);
  ASSERT_EQ(img->height, 2);
  // Opaque pixels exactly; the translucent one within rounding of the premultiplied round trip.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(img->rgba[static_cast<std::size_t>(i)], rgba[static_cast<std::size_t>(i)]) << i;
  for (int i = 8; i < 12; ++i) EXPECT_NEAR(img->rgba[static_cast<std::size_t>(i)], rgba[static_cast<std::size_t>(i)], 2) << i;
  EXPECT_EQ(img->rgba[15], 0);
}

}  // namespace
