#pragma once
// PNG decoding through libpng, with the transforms of SDL2_image's loader (8 bits, palettes and
// transparency expanded, no gamma correction) and the size limit of image.h. It needs nothing of
// SDL: the browser's decoder uses it too, so that both editions show the same pixels.
#include "pw/image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pw {

// The picture, or nothing with the reason in `problem`. What libpng warns about is appended to
// `messages` ("; " between them); nothing goes to standard error.
std::optional<Image> read_png(std::span<const std::uint8_t> bytes, std::string& problem, std::string& messages);

}  // namespace pw
