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

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  virtual std::optional<Image> decode_file(const std::string& path) = 0;
  // PNG or TIFF bytes (embedded particle textures).
  virtual std::optional<Image> decode_memory(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace pw
