// Pictures of the game drawn offscreen by the SDL software renderer, read by pixel, written as PNG.
#include "game_support.h"

#include "pw/sdl_backend.h"

#include <cstdlib>
#include <cstring>

namespace game_test {

pw::Image draw(const std::vector<pw::Quad>& quads, pw::Size window) {
  pw::Image image;
  auto renderer = pw::SdlRenderer::create_offscreen(static_cast<int>(window.width), static_cast<int>(window.height));
  if (!renderer) {
    ADD_FAILURE() << "no offscreen renderer of " << window.width << " x " << window.height;
    return image;
  }
  renderer->begin_frame(window);
  renderer->draw(quads);
  renderer->end_frame();
  // A failed read gives a new empty picture, as `image` may have been touched by then; a caller
  // sees a zero size, not half a drawing.
  if (!renderer->read_pixels(image)) {
    ADD_FAILURE() << "the offscreen picture cannot be read";
    return {};
  }
  return image;
}

pw::Color pixel(const pw::Image& image, pw::Vec2 point) {
  // Rows count from the top while engine y counts from the bottom: in a picture 1024 high, y 0 is
  // row 1023 and y 1023.5 is row 0. The casts cut towards zero, so -0.5 would pass as 0; that is
  // why the test below looks at the float values for the lower bounds.
  const int x = static_cast<int>(point.x), y = image.height - 1 - static_cast<int>(point.y);
  if (point.x < 0 || point.y < 0 || x >= image.width || y < 0) {
    ADD_FAILURE() << "(" << point.x << ", " << point.y << ") is outside the picture of " << image.width << " x "
                  << image.height;
    return {0, 0, 0, 0};
  }
  const std::uint8_t* c = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {c[0], c[1], c[2], c[3]};
}

int difference(pw::Color a, pw::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

bool varied(const pw::Image& image) {
  // Compares each later pixel with the first one, leaving alpha out. A picture of one pixel or
  // none never enters the loop and counts as flat.
  for (std::size_t i = 4; i + 3 <= image.rgba.size(); i += 4)
    if (std::memcmp(&image.rgba[i], &image.rgba[0], 3) != 0) return true;
  return false;
}

std::string sized(const std::string& name, pw::Size window) {
  return name + "_" + std::to_string(static_cast<int>(window.width)) + "x" +
         std::to_string(static_cast<int>(window.height));
}

void save_png(const pw::Image& image, const std::string& dir, const std::string& name) {
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/" + name + ".png";
  EXPECT_TRUE(pw::write_png(image, file)) << file;
}

}  // namespace game_test
