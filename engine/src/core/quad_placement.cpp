#include "quad_placement.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// Corners and texture coordinates closer than this count as equal (window pixels, texels).
constexpr float kUprightSlack = 1e-3f;

bool same(float a, float b) { return std::fabs(a - b) <= kUprightSlack * std::max(1.0f, std::fabs(a)); }

// A texel edge: the texture coordinate in texels when it falls on a whole texel.
std::optional<int> whole_texel(float uv, int size) {
  float t = uv * static_cast<float>(size);
  float r = std::round(t);
  if (std::fabs(t - r) > kUprightSlack * std::max(1.0f, std::fabs(t))) return std::nullopt;
  return static_cast<int>(r);
}

// Pixel edges as the triangle rasteriser has them: a pixel is covered when its centre is inside.
int pixel_edge(float x) { return static_cast<int>(std::lround(x)); }

}  // namespace

bool finite_quad(const Quad& q) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(q.corner[i].x) || !std::isfinite(q.corner[i].y) || !std::isfinite(q.uv[i].x) ||
        !std::isfinite(q.uv[i].y))
      return false;
  return true;
}

std::optional<UprightCopy> upright_copy(const Quad& q, int picture_w, int picture_h, float window_height,
                                        float target_w, float target_h) {
  const Vec2* c = q.corner;
  const Vec2* uv = q.uv;
  if (!same(c[0].y, c[1].y) || !same(c[3].y, c[2].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x))
    return std::nullopt;
  if (!same(uv[0].y, uv[1].y) || !same(uv[3].y, uv[2].y) || !same(uv[0].x, uv[3].x) || !same(uv[1].x, uv[2].x))
    return std::nullopt;
  UprightCopy r;
  float left = std::min(c[0].x, c[1].x), right = std::max(c[0].x, c[1].x);
  // Rows count from the top.
  float top = window_height - std::max(c[0].y, c[3].y), bottom = window_height - std::min(c[0].y, c[3].y);
  // Entirely outside the target: nothing to draw.
  if (right <= 0 || bottom <= 0 || left >= target_w || top >= target_h) {
    r.empty = true;
    return r;
  }
  if (picture_w > 0 && picture_h > 0) {
    auto u0 = whole_texel(std::min(uv[0].x, uv[1].x), picture_w), u1 = whole_texel(std::max(uv[0].x, uv[1].x), picture_w);
    auto v0 = whole_texel(std::min(uv[0].y, uv[3].y), picture_h), v1 = whole_texel(std::max(uv[0].y, uv[3].y), picture_h);
    if (!u0 || !u1 || !v0 || !v1) return std::nullopt;
    r.src_x = *u0, r.src_y = *v0, r.src_w = *u1 - *u0, r.src_h = *v1 - *v0;
    if (r.src_w <= 0 || r.src_h <= 0) {
      r.empty = true;
      return r;
    }
  }
  float w = right - left, h = bottom - top;
  bool inside = left >= 0 && top >= 0 && right <= target_w && bottom <= target_h;
  r.scaled = !same(w, static_cast<float>(r.src_w)) || !same(h, static_cast<float>(r.src_h));
  // A scaled picture reaching over the target's edge is stretched whole before it is cut; past a
  // size copies refuse scaling at all. Those go as triangles.
  constexpr float kMaxScaled = 65535;
  if (r.scaled && (w > kMaxScaled || h > kMaxScaled || (!inside && (w > 2 * target_w || h > 2 * target_h))))
    return std::nullopt;
  if (!r.scaled && !inside && (w > kMaxScaled || h > kMaxScaled)) return std::nullopt;
  r.flip_x = (c[1].x - c[0].x) * (uv[1].x - uv[0].x) < 0;
  // v grows downwards on the picture, engine y upwards on the screen.
  r.flip_y = (c[3].y - c[0].y) * (uv[3].y - uv[0].y) > 0;
  r.left = left, r.top = top, r.width = w, r.height = h;
  r.dst_x = pixel_edge(left), r.dst_y = pixel_edge(top);
  r.dst_w = pixel_edge(right) - r.dst_x;
  r.dst_h = pixel_edge(bottom) - r.dst_y;
  // A picture drawn at its own size and a whole pixel off: the copy needs no scaling at all.
  if (!r.scaled && r.dst_w > 0 && r.dst_h > 0) {
    r.dst_w = r.src_w;
    r.dst_h = r.src_h;
  }
  return r;
}

}  // namespace pw
