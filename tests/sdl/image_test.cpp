// Decoding and writing pictures through SDL2_image.
#include "claiming_png.h"
#include "pw/image.h"
#include "pw/sdl_backend.h"
#include "pw/log.h"
#include "pw/texture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// The directory name carries the process id, so test programs running side by side do not touch
// each other's files. Creating it again when it exists is harmless, which matters because tests
// end by removing the whole directory and the next call here has to bring it back.
fs::path temp_file(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("pw_image_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir / name;
}

// A file that cannot be opened gives an empty vector rather than an error, so callers see the
// failure only through the bytes. Binary mode keeps the data exactly as it is on disk.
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
      // Red depends only on the column (10, 50, 90, 130, 170) and green only on the row (5, 75,
      // 145), so swapped, mirrored or shifted pixels show up in a plain comparison. No value
      // leaves the range of a byte.
      img.rgba.push_back(static_cast<std::uint8_t>(40 * x + 10));
      img.rgba.push_back(static_cast<std::uint8_t>(70 * y + 5));
      img.rgba.push_back(static_cast<std::uint8_t>(255 - 30 * x - 20 * y));
      // Column 0 is opaque and column 1 has alpha 128. The rest runs from 40 at (2, 0) to 200 at
      // (4, 2).
      img.rgba.push_back(static_cast<std::uint8_t>(x == 0 ? 255 : (x == 1 ? 128 : 60 * y + 20 * x)));
    }
  }
  return img;
}

TEST(ImageCodec, PngWrittenAndDecodedKeepsEveryPixel) {
  pw::Image original = test_picture();
  fs::path file = temp_file("round.png");
  // An assertion rather than an expectation, because everything below reads this file.
  ASSERT_TRUE(pw::write_png(original, file.string()));

  auto decoder = pw::make_picture_decoder();
  auto from_file = decoder->decode_file(file.string());
  ASSERT_TRUE(from_file.has_value());
  EXPECT_EQ(from_file->width, 5);
  EXPECT_EQ(from_file->height, 3);
  // Equality is exact on purpose: a detour through premultiplied alpha would be caught. Pixel (2,
  // 0) has red 90 and alpha 40; premultiplied that rounds to 14, and dividing back gives 89.
  EXPECT_EQ(from_file->rgba, original.rgba);

  // The same bytes go through the memory entry point, so both ways into the decoder have to agree
  // with the original.
  std::vector<std::uint8_t> bytes = read_bytes(file);
  auto from_memory = decoder->decode_memory(bytes);
  ASSERT_TRUE(from_memory.has_value());
  EXPECT_EQ(from_memory->rgba, original.rgba);
  fs::remove_all(file.parent_path());
}

TEST(ImageCodec, BadInputGivesNothing) {
  auto decoder = pw::make_picture_decoder();
  pw::Image original = test_picture();
  fs::path file = temp_file("cut.png");
  ASSERT_TRUE(pw::write_png(original, file.string()));
  std::vector<std::uint8_t> png = read_bytes(file);

  // The pattern starts 11, 48, 85, which is no PNG signature. Since 37 is odd, it runs through all
  // 256 byte values before it repeats.
  std::vector<std::uint8_t> garbage(300);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // The first half keeps a valid signature but loses the end of the file, so failure has to come
  // from the missing data and not from the type check.
  std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  std::vector<std::uint8_t> header_only(png.begin(), png.begin() + 8);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"empty", {}}, {"garbage", garbage}, {"truncated png", truncated}, {"png signature only", header_only}};
  for (const Case& c : cases) EXPECT_FALSE(decoder->decode_memory(c.bytes).has_value()) << c.name;

  EXPECT_FALSE(decoder->decode_file((file.parent_path() / "missing.png").string()).has_value());
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before the decoder opens it on the next line. The .png name must not be enough to make
  // text pass as a picture.
  std::ofstream(file.parent_path() / "text.png") << "not a picture at all";
  EXPECT_FALSE(decoder->decode_file((file.parent_path() / "text.png").string()).has_value());
  fs::remove_all(file.parent_path());
}

TEST(ImageCodec, WritingAnInconsistentPictureWarnsAndFails) {
  // The warning count is shared by the whole program, so it starts from zero here for the exact
  // count below to hold.
  pw::reset_log_counts();
  pw::Image broken;
  broken.width = 4;
  broken.height = 4;
  // A 4 x 4 RGBA picture needs 64 bytes. With 10, the size and the data disagree.
  broken.rgba.resize(10);
  fs::path file = temp_file("broken.png");
  EXPECT_FALSE(pw::write_png(broken, file.string()));
  EXPECT_FALSE(fs::exists(file));
  // This picture is sound and only the directory is missing, so this is the second kind of
  // failure. One warning for each refused write makes the 2 expected below.
  EXPECT_FALSE(pw::write_png(test_picture(), (file.parent_path() / "no-such-dir" / "x.png").string()));
  EXPECT_EQ(pw::warning_count(), 2);
  fs::remove_all(file.parent_path());
}

// A baseline little-endian TIFF: 2 x 2 RGBA, 8 bits a sample, uncompressed, alpha unassociated
// (straight), as particle editors embed them.
// `extra_tag`: one more SHORT entry, a tag no reader knows (libtiff warns about it).
std::vector<std::uint8_t> make_tiff(const std::vector<std::uint8_t>& rgba, int w, int h, unsigned extra_tag = 0) {
  std::vector<std::uint8_t> out;
  // Low byte first, to match the "II" byte order mark in the header.
  auto u16 = [&](unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto u32 = [&](unsigned v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  const unsigned entries = extra_tag ? 12 : 11;
  const unsigned ifd = 8;
  // The directory is a two-byte count, 12 bytes an entry and a four-byte link to the next
  // directory. With 11 entries it starts at 8 and ends at 146, where the four shorts go, and the
  // pixels follow at 154. These offsets must match the order in which the bytes are pushed below.
  const unsigned bits_at = ifd + 2 + entries * 12 + 4;  // four shorts of 8
  const unsigned pixels_at = bits_at + 8;
  const std::uint8_t header[] = {'I', 'I', 42, 0};
  for (std::uint8_t b : header) out.push_back(b);
  u32(ifd);
  u16(entries);
  // Writes one 12-byte entry. A single SHORT sits in the first two bytes of the four-byte value
  // field and is padded with zeros. Other values fill the field, either as a LONG or as the offset
  // of data stored elsewhere.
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
  // TIFF wants entries in ascending tag order, so keep the order when adding one. The optional tag
  // is written last and therefore has to be larger than 338.
  entry(256, 3, 1, static_cast<unsigned>(w));               // width
  entry(257, 3, 1, static_cast<unsigned>(h));               // height
  // Four shorts take eight bytes and do not fit into the value field, so this entry holds their
  // offset.
  entry(258, 3, 4, bits_at);                                // bits per sample
  entry(259, 3, 1, 1);                                      // no compression
  entry(262, 3, 1, 2);                                      // RGB
  entry(273, 4, 1, pixels_at);                              // strip offset
  entry(277, 3, 1, 4);                                      // samples per pixel
  entry(278, 3, 1, static_cast<unsigned>(h));               // rows per strip
  // The byte count comes from the data given and not from the declared size, so a file can claim
  // 32768 x 32768 and still carry only 16 bytes.
  entry(279, 4, 1, static_cast<unsigned>(rgba.size()));     // strip bytes
  entry(284, 3, 1, 1);                                      // interleaved
  entry(338, 3, 1, 2);                                      // extra sample: straight alpha
  if (extra_tag) entry(extra_tag, 3, 1, 7);
  // A zero link says that no further directory follows.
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
  auto decoder = pw::make_picture_decoder();
  auto img = decoder->decode_memory(make_tiff(rgba, 2, 2));
  ASSERT_TRUE(img.has_value());
  ASSERT_EQ(img->width, 2);
  ASSERT_EQ(img->height, 2);
  // Opaque pixels exactly; the translucent one within rounding of the premultiplied round trip.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(img->rgba[static_cast<std::size_t>(i)], rgba[static_cast<std::size_t>(i)]) << i;
  // Red 200 at alpha 128 premultiplies to about 100 and comes back as about 199, hence the margin
  // of 2.
  for (int i = 8; i < 12; ++i) EXPECT_NEAR(img->rgba[static_cast<std::size_t>(i)], rgba[static_cast<std::size_t>(i)], 2) << i;
  // Only alpha is checked for the fully transparent pixel: premultiplying by 0 wipes out its blue,
  // and nothing can bring it back.
  EXPECT_EQ(img->rgba[15], 0);
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

// Standard error written while it is alive (the decoding libraries must not write there).
class StderrCapture {
 public:
  // The redirection works on descriptor 2 itself, so it catches C libraries as well as C++
  // streams. Flushing first sends text that is already buffered to the old destination instead of
  // into the capture.
  StderrCapture() : file_(temp_file("stderr.txt")) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
  }
  // Puts standard error back even when a failed assertion leaves the test early.
  ~StderrCapture() { restore(); }
  // A copy would restore and close the same saved descriptor a second time.
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  // Ends the capture before reading, so the file holds everything written so far and later output
  // goes to the real standard error again. Call it while the temporary directory still exists.
  std::string text() {
    restore();
    std::ifstream in(file_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  void restore() {
    // After the first restore the descriptor is -1, so the destructor does nothing when text() has
    // already run.
    if (saved_ < 0) return;
    // Has to happen while descriptor 2 still points at the file, or buffered text would escape the
    // capture.
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }
  fs::path file_;
  int saved_ = -1;
};

// No case decodes, since even the permitted sizes come with too little data. What tells an early
// refusal from a late failure is the text of the report.
TEST(ImageCodec, PicturesDeclaringSizesBeyondTheLimitAreRefusedBeforeDecoding) {
  auto decoder = pw::make_picture_decoder();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool refused;  // for its size; the others fail later, on their short data
  } cases[] = {
      {"32768 x 32768 png", bytes_of(pw::fixtures::png_claiming(32768, 32768)), true},
      {"16384 x 16384 png", bytes_of(pw::fixtures::png_claiming(16384, 16384)), true},
      {"8193 x 1 png", bytes_of(pw::fixtures::png_claiming(8193, 1)), true},
      {"1 x 8193 png", bytes_of(pw::fixtures::png_claiming(1, 8193)), true},
      {"4097 x 4097 png (over 64 MB)", bytes_of(pw::fixtures::png_claiming(4097, 4097)), true},
      {"4294967295 x 4294967295 png", bytes_of(pw::fixtures::png_claiming(0xffffffffu, 0xffffffffu)), true},
      {"32768 x 32768 tiff", make_tiff(std::vector<std::uint8_t>(16, 0), 32768, 32768), true},
      {"8192 x 2048 png (64 MB)", bytes_of(pw::fixtures::png_claiming(8192, 2048)), false},
      {"4096 x 4096 png (64 MB)", bytes_of(pw::fixtures::png_claiming(4096, 4096)), false},
  };
  for (const Case& c : cases) {
    // A new report for each case, so that no message carries over from the one before.
    pw::DecodeReport report;
    EXPECT_FALSE(decoder->decode_memory(c.bytes, &report).has_value()) << c.name;
    // Compares two truth values, so it also fails when a permitted size is refused for being too
    // large.
    EXPECT_EQ(report.problem.find("beyond the limit") != std::string::npos, c.refused) << c.name << ": " << report.problem;
  }
  // Two limits apply. This picture is tiny in bytes but has a side over 8192. The next one is 8192
  // * 2048 * 4 = 67108864 bytes, exactly 64 MB, and passes; one more row is refused although both
  // sides are within bounds.
  EXPECT_FALSE(pw::image_size_allowed(8193, 1));
  EXPECT_TRUE(pw::image_size_allowed(8192, 2048));
  EXPECT_FALSE(pw::image_size_allowed(8192, 2049));
}

// Palettes with transparency and grey pictures come out as straight RGBA, as SDL2_image gave them.
TEST(ImageCodec, PalettedAndGreyPngsBecomeRgba) {
  // Builds a complete 2 x 1 PNG. `extra` goes between IHDR and IDAT, where PLTE and tRNS belong,
  // and `rows` is the raw row data including its filter byte.
  auto png = [](int colour_type, const std::string& extra, const std::string& rows) {
    // The braces make a string of five bytes: bit depth 8, the colour type, then zeros for
    // compression, filter and interlace.
    std::string ihdr = pw::fixtures::be32(2) + pw::fixtures::be32(1) + std::string{8, static_cast<char>(colour_type), 0, 0, 0};
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(rows.size())));
    // Goes in as the room available and comes back from compress() as the length used. Only that
    // many bytes may enter the IDAT chunk.
    uLongf size = static_cast<uLongf>(packed.size());
    compress(packed.data(), &size, reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()));
    return bytes_of(std::string("\x89PNG\r\n\x1a\n", 8) + pw::fixtures::png_chunk("IHDR", ihdr) + extra +
                    pw::fixtures::png_chunk("IDAT", std::string(packed.begin(), packed.begin() + static_cast<long>(size))) +
                    pw::fixtures::png_chunk("IEND", ""));
  };
  auto decoder = pw::make_picture_decoder();
  // Two palette entries, the second half transparent.
  auto paletted = decoder->decode_memory(png(3,
                                             pw::fixtures::png_chunk("PLTE", std::string("\x10\x20\x30\xa0\xb0\xc0", 6)) +
                                                 pw::fixtures::png_chunk("tRNS", std::string("\xff\x40", 2)),
                                             std::string("\x00\x00\x01", 3)));
  ASSERT_TRUE(paletted.has_value());
  // Pixel indexes 0 and 1 pick the two PLTE colours, and the tRNS bytes ff and 40 at the same
  // indexes become their alpha.
  EXPECT_EQ(paletted->rgba, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xff, 0xa0, 0xb0, 0xc0, 0x40}));
  // The leading zero is the row's filter byte (none), followed by the two grey samples. The
  // explicit length keeps that zero from ending the string.
  auto grey = decoder->decode_memory(png(0, "", std::string("\x00\x11\xee", 3)));
  ASSERT_TRUE(grey.has_value());
  EXPECT_EQ(grey->rgba, (std::vector<std::uint8_t>{0x11, 0x11, 0x11, 0xff, 0xee, 0xee, 0xee, 0xff}));
}

// What libpng and libtiff say goes to the report (and from the texture cache to the log, once,
// naming the picture), never straight to standard error.
TEST(ImageCodec, LibraryMessagesReachTheReportAndNotStandardError) {
  auto decoder = pw::make_picture_decoder();
  pw::Image original = test_picture();
  fs::path file = temp_file("plain.png");
  ASSERT_TRUE(pw::write_png(original, file.string()));
  std::string png(reinterpret_cast<const char*>(read_bytes(file).data()), read_bytes(file).size());
  // A text chunk with a wrong checksum after the header: an ancillary chunk, so libpng warns and reads on.
  std::string text_chunk = pw::fixtures::png_chunk("tEXt", std::string("Comment\0hello", 13));
  // A chunk ends with its checksum, and XOR with a nonzero value is sure to change the byte, while
  // the text itself stays intact.
  text_chunk[text_chunk.size() - 1] ^= 0x55;
  // 33 is the 8-byte signature plus the 25-byte IHDR chunk: length 4, type 4, data 13, checksum 4.
  std::string damaged = png.substr(0, 33) + text_chunk + png.substr(33);
  std::ofstream(file.parent_path() / "damaged.png", std::ios::binary) << damaged;

  // From here to err.text() at the end, anything that reaches standard error fails the test.
  StderrCapture err;
  pw::DecodeReport png_report;
  auto img = decoder->decode_memory(bytes_of(damaged), &png_report);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->rgba, original.rgba);
  EXPECT_NE(png_report.messages.find("libpng: tEXt: CRC error"), std::string::npos) << png_report.messages;

  pw::DecodeReport tiff_report;
  std::vector<std::uint8_t> rgba(16, 200);
  ASSERT_TRUE(decoder->decode_memory(make_tiff(rgba, 2, 2, 65000), &tiff_report).has_value());
  EXPECT_NE(tiff_report.messages.find("65000"), std::string::npos) << tiff_report.messages;

  pw::DecodeReport short_tiff;
  auto tiff = make_tiff(rgba, 2, 2);
  // Leaves 6 of the 16 pixel bytes, while the strip entry still promises 16.
  tiff.resize(tiff.size() - 10);
  EXPECT_FALSE(decoder->decode_memory(tiff, &short_tiff).has_value());
  EXPECT_NE(short_tiff.problem.find("undecodable TIFF"), std::string::npos) << short_tiff.problem;

  pw::DecodeReport broken;
  auto cut = read_bytes(file);
  // IEND takes only the last 12 bytes, so the cut reaches into the chunk before it.
  cut.resize(cut.size() - 30);
  EXPECT_FALSE(decoder->decode_memory(cut, &broken).has_value());
  EXPECT_NE(broken.problem.find("undecodable PNG"), std::string::npos) << broken.problem;

  // The engine's own log lines would otherwise land in the captured file and break the last check.
  pw::set_log_to_stderr(false);
  pw::reset_log_counts();
  std::vector<std::string> lines;
  // The listener refers to the local `lines`, so it has to be removed before the test returns. It
  // stores copies of the text.
  int id = pw::add_log_listener([&](pw::LogLevel, std::string_view t) { lines.emplace_back(t); });
  auto& cache = pw::TextureCache::shared();
  // The cache is shared by the whole program. It is emptied before use and again at the end, where
  // the decoder is taken out too, so that other tests do not inherit this setup.
  cache.clear();
  cache.set_decoder(pw::make_picture_decoder());
  cache.set_asset_root(file.parent_path().string());
  auto tex = cache.get("damaged.png");
  // The second request must not repeat the warning, which the count of 1 below confirms.
  cache.get("damaged.png");
  pw::remove_log_listener(id);
  pw::set_log_to_stderr(true);
  EXPECT_FALSE(tex->is_placeholder());
  EXPECT_EQ(pw::warning_count(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"damaged.png\": libpng: tEXt: CRC error"), std::string::npos) << lines[0];
  cache.clear();
  cache.set_decoder(nullptr);

  // Has to come before remove_all, because the capture file lies in the same directory.
  EXPECT_EQ(err.text(), "");
  fs::remove_all(file.parent_path());
}

}  // namespace
