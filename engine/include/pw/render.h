#pragma once
// What drawing produces: textured quads in window coordinates (origin bottom left), handed to a
// renderer. The windowed and offscreen renderers live in the SDL backend, the OpenGL ES 2 one (the
// phone) in the GLES backend; all draw the same picture from the same quads.
#include "pw/geometry.h"
#include "pw/image.h"
#include "pw/texture.h"

#include <cstdint>
#include <span>

namespace pw {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color&) const = default;
};

// OpenGL blend factor numbers, as particle files spell them.
enum BlendFactor : int {
  blend_zero = 0,
  blend_one = 1,
  blend_src_color = 0x0300,
  blend_one_minus_src_color = 0x0301,
  blend_src_alpha = 0x0302,            // 770
  blend_one_minus_src_alpha = 0x0303,  // 771
  blend_dst_alpha = 0x0304,
  blend_one_minus_dst_alpha = 0x0305,
  blend_dst_color = 0x0306,
  blend_one_minus_dst_color = 0x0307,
};

struct BlendFunc {
  int src = blend_src_alpha;
  int dst = blend_one_minus_src_alpha;
  constexpr bool operator==(const BlendFunc&) const = default;
  static constexpr BlendFunc alpha() { return {blend_src_alpha, blend_one_minus_src_alpha}; }
  static constexpr BlendFunc additive() { return {blend_src_alpha, blend_one}; }
  // Whether a fully transparent source leaves the target unchanged (such quads are never drawn).
  constexpr bool multiplies_source_alpha() const { return src == blend_src_alpha || src == blend_zero; }
};

struct Quad {
  // Corners in window pixels: bottom left, bottom right, top right, top left of the picture.
  Vec2 corner[4];
  // Texture coordinates for the same corners (0..1, v = 0 at the top row of the image).
  Vec2 uv[4];
  Color color;
  BlendFunc blend;
  const Texture* texture = nullptr;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void begin_frame(Size window) = 0;
  virtual void draw(std::span<const Quad> quads) = 0;
  virtual void end_frame() = 0;
  // The last drawn frame, for screenshots; false when the renderer cannot read back.
  virtual bool read_pixels(Image& out) { (void)out; return false; }
  // The graphics context was lost: forget every uploaded texture.
  virtual void invalidate_device_objects() {}
};

}  // namespace pw
