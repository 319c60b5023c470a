// Pictures in the browser: PNG through the desktop's libpng reader (libpng compiled to
// WebAssembly), so both editions show the same pixels. The content embeds
// PNG only, so TIFF pictures are refused with a reason.
#include "pw/web_backend.h"

#include "backend/sdl/png_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace pw {

namespace {

class WebImageDecoder final : public ImageDecoder {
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

  std::optional<Image> decode_memory(std::span<const std::uint8_t> bytes, DecodeReport* report) override {
    DecodeReport ignored;
    DecodeReport& r = report ? *report : ignored;
    r = {};
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) {
      r.problem = bytes.empty() ? "empty" : "not a PNG picture (the browser edition decodes PNG only)";
      return std::nullopt;
    }
    return read_png(bytes, r.problem, r.messages);
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> make_web_image_decoder() { return std::make_unique<WebImageDecoder>(); }

}  // namespace pw
