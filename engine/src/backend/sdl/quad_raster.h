#pragma once
// Turned quads drawn straight into an RGBA32 surface, pixel span by pixel span. SDL's software
// renderer draws each textured triangle through a scratch surface of its bounding box and a
// per-pixel generic blit, several times slower than this. The picture is the same: a pixel is
// covered when its centre lies inside the quad, it shows the nearest texel, and colour, alpha and
// blending are computed as SDL's blitter computes them.
#include "pw/geometry.h"
#include "pw/image.h"
#include "pw/render.h"

#include <cstdint>

namespace pw {

// Rows of RGBA bytes in memory order.
struct RasterTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

enum class RasterBlend { copy, alpha, add };

// The parallelogram p(s, t) = origin + s * es + t * et, 0 <= s, t < 1, in target pixels (rows
// from the top). Its texture coordinates are uv0 + s * uv_s + t * uv_t (0..1 over the picture);
// without a picture it is filled with the colour. Edges beyond 2^24 pixels are not drawn.
struct RasterQuad {
  Vec2 origin, es, et;
  Vec2 uv0, uv_s, uv_t;
  Color color;
  RasterBlend blend = RasterBlend::alpha;
};

void raster_quad(const RasterTarget& target, const Image* picture, const RasterQuad& quad);

}  // namespace pw
