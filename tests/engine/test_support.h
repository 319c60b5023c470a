/*
 * Builds one-colour textures straight from bytes, with no picture file needed, and compares points
 * and rectangles field by field through EXPECT_NEAR, so a mismatch is recorded and the test
 * carries on.
 */
#pragma once
// Small helpers for engine tests: pictures made in memory, and comparisons with a tolerance.
#include "pw/geometry.h"
#include "pw/texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pw::test {

inline TexturePtr solid_texture(const std::string& name, int w, int h, Color c = {255, 255, 255, 255}) {
  Image img;
  img.width = w;
  img.height = h;
  // Four bytes a pixel, in r, g, b, a order: a 2 x 3 picture takes 24 bytes.
  img.rgba.resize(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = c.r;
    img.rgba[i + 1] = c.g;
    img.rgba[i + 2] = c.b;
    img.rgba[i + 3] = c.a;
  }
  return std::make_shared<Texture>(name, std::move(img), false);
}

inline void expect_near(Vec2 got, Vec2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

inline void expect_near(const Rect& got, const Rect& want, float tol = 1e-3f) {
  EXPECT_NEAR(got.origin.x, want.origin.x, tol);
  EXPECT_NEAR(got.origin.y, want.origin.y, tol);
  EXPECT_NEAR(got.size.width, want.size.width, tol);
  EXPECT_NEAR(got.size.height, want.size.height, tol);
}

}  // namespace pw::test
