#pragma once
// Decoded pictures and the decoder interface a backend supplies.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pw {

// 8-bit RGBA, straight (not premultiplied) alpha, rows from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The largest picture a decoder accepts. The size a picture declares is read before anything is
// decoded, so a file of a few bytes that claims to be huge costs neither time nor memory.
constexpr int kMaxImageSide = 8192;
constexpr std::uint64_t kMaxImageBytes = 64u << 20;  // decoded, 4 bytes a pixel
constexpr bool image_size_allowed(std::uint64_t width, std::uint64_t height) {
  return width <= kMaxImageSide && height <= kMaxImageSide && width * height * 4 <= kMaxImageBytes;
}

// What a decode had to say besides the picture: why it gave none, and what the decoding library
// reported about a picture it did decode. The caller logs it, naming the file.
struct DecodeReport {
  std::string problem;
  std::string messages;
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // PNG or TIFF pictures; anything else, or a declared size beyond the limit, gives nothing.
  virtual std::optional<Image> decode_file(const std::string& path, DecodeReport* report = nullptr) = 0;
  virtual std::optional<Image> decode_memory(std::span<const std::uint8_t> bytes, DecodeReport* report = nullptr) = 0;
};

}  // namespace pw
