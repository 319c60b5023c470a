#pragma once
// A frame of quads drawn by the GLES renderer into the current framebuffer and read back.
#include "pw/gles_renderer.h"

#include <gtest/gtest.h>

#include <span>

namespace gles_test {

inline pw::Image draw(pw::GlesRenderer& renderer, std::span<const pw::Quad> quads, pw::Size window) {
  pw::Image image;
  renderer.begin_frame(window);
  renderer.draw(quads);
  renderer.end_frame();
  EXPECT_TRUE(renderer.read_pixels(image)) << "the GL frame cannot be read";
  return image;
}

}  // namespace gles_test
