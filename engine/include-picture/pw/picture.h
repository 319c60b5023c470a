#pragma once
// The picture decoder (PNG through libpng, TIFF through libtiff) and the PNG writer of screenshots:
// a part of its own, so that the programs that draw without SDL (headless runs, the phone library)
// decode the same way as the desktop. Its folder is on the include path of pw_picture's users only.
#include "pw/image.h"

#include <memory>
#include <string>

namespace pw {

// The decoder every program installs in the texture cache. Each decode first reads the size the
// picture declares and refuses one beyond the limit of image.h.
std::unique_ptr<ImageDecoder> make_picture_decoder();

// Writes an image as PNG (screenshots). Returns false and logs a warning on failure.
bool write_png(const Image& image, const std::string& path);

}  // namespace pw
