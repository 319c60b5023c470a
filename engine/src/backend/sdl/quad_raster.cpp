#include "quad_raster.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

// The pixels x with 0 <= a + b * x < 1, narrowing [lo, hi).
void narrow(double a, double b, double& lo, double& hi) {
  if (b == 0) {
    if (!(a >= 0 && a < 1)) hi = lo;
    return;
  }
  double at0 = -a / b, at1 = (1 - a) / b;
  if (b > 0) {
    lo = std::max(lo, std::ceil(at0));
    hi = std::min(hi, std::ceil(at1));
  } else {
    lo = std::max(lo, std::floor(at1) + 1);
    hi = std::min(hi, std::floor(at0) + 1);
  }
}

struct Texel {
  unsigned r, g, b, a;
};

// SDL's blitter: modulate by the colour, weigh by alpha, then blend.
template <RasterBlend blend, bool modulate>
inline void put(std::uint8_t* d, Texel s, Color c) {
  if constexpr (modulate) {
    s.r = s.r * c.r / 255, s.g = s.g * c.g / 255, s.b = s.b * c.b / 255, s.a = s.a * c.a / 255;
  }
  if constexpr (blend == RasterBlend::copy) {
    d[0] = static_cast<std::uint8_t>(s.r), d[1] = static_cast<std::uint8_t>(s.g);
    d[2] = static_cast<std::uint8_t>(s.b), d[3] = static_cast<std::uint8_t>(s.a);
  } else {
    if (s.a == 0) return;  // SDL's sums leave the target as it is
    if constexpr (blend == RasterBlend::alpha) {
      if (s.a == 255) {
        d[0] = static_cast<std::uint8_t>(s.r), d[1] = static_cast<std::uint8_t>(s.g);
        d[2] = static_cast<std::uint8_t>(s.b), d[3] = 255;
        return;
      }
    }
    s.r = s.r * s.a / 255, s.g = s.g * s.a / 255, s.b = s.b * s.a / 255;
    if constexpr (blend == RasterBlend::alpha) {
      const unsigned keep = 255 - s.a;
      d[0] = static_cast<std::uint8_t>(s.r + keep * d[0] / 255);
      d[1] = static_cast<std::uint8_t>(s.g + keep * d[1] / 255);
      d[2] = static_cast<std::uint8_t>(s.b + keep * d[2] / 255);
      d[3] = static_cast<std::uint8_t>(s.a + keep * d[3] / 255);
    } else {
      d[0] = static_cast<std::uint8_t>(std::min(255u, s.r + d[0]));
      d[1] = static_cast<std::uint8_t>(std::min(255u, s.g + d[1]));
      d[2] = static_cast<std::uint8_t>(std::min(255u, s.b + d[2]));
    }
  }
}

struct Span {
  std::uint8_t* row;
  int x0, x1;
  double u, v, du, dv;  // texel coordinates at x0 and their steps
};

template <RasterBlend blend, bool modulate>
void span(const Span& sp, const Image* pic, Color c) {
  std::uint8_t* d = sp.row + static_cast<std::size_t>(sp.x0) * 4;
  if (!pic) {
    for (int x = sp.x0; x < sp.x1; ++x, d += 4) put<blend, true>(d, {255, 255, 255, 255}, c);
    return;
  }
  const int w = pic->width, h = pic->height;
  const std::uint8_t* texels = pic->rgba.data();
  // Texel coordinates in 16.16 fixed point: far finer than a texel over any span.
  // Texture coordinates beyond reason are held far outside the picture, where the clamp takes them.
  auto fixed = [](double at) { return std::llround(std::clamp(at, -1e9, 1e9) * 65536.0); };
  std::int64_t u = fixed(sp.u), v = fixed(sp.v);
  const std::int64_t du = fixed(sp.du), dv = fixed(sp.dv);
  for (int x = sp.x0; x < sp.x1; ++x, d += 4, u += du, v += dv) {
    // The clamp agrees with the floor wherever the quad's own texels are.
    const int tx = static_cast<int>(std::clamp<std::int64_t>(u >> 16, 0, w - 1));
    const int ty = static_cast<int>(std::clamp<std::int64_t>(v >> 16, 0, h - 1));
    const std::uint8_t* t = texels + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(w) + static_cast<std::size_t>(tx)) * 4;
    put<blend, modulate>(d, {t[0], t[1], t[2], t[3]}, c);
  }
}

using SpanFn = void (*)(const Span&, const Image*, Color);

template <RasterBlend blend>
SpanFn pick(bool modulate) {
  return modulate ? span<blend, true> : span<blend, false>;
}

}  // namespace

void raster_quad(const RasterTarget& target, const Image* picture, const RasterQuad& q) {
  if (picture && (picture->width <= 0 || picture->height <= 0)) return;
  const double ex = q.es.x, ey = q.es.y, fx = q.et.x, fy = q.et.y;
  const double det = ex * fy - ey * fx;
  if (!(std::fabs(det) > 1e-9) || !std::isfinite(det)) return;
  // Edges longer than a float places to the pixel: their corners say nothing sure about the target.
  constexpr double kLongestEdge = 1 << 24;
  if (std::max({std::fabs(ex), std::fabs(ey), std::fabs(fx), std::fabs(fy)}) > kLongestEdge) return;
  // s and t of a pixel centre, and their steps along a row.
  const double ds_dx = fy / det, dt_dx = -ey / det;
  auto s_at = [&](double px, double py) { return ((px - q.origin.x) * fy - (py - q.origin.y) * fx) / det; };
  auto t_at = [&](double px, double py) { return (ex * (py - q.origin.y) - ey * (px - q.origin.x)) / det; };
  double top = q.origin.y, bottom = q.origin.y;
  for (double y : {q.origin.y + ey, q.origin.y + fy, q.origin.y + ey + fy}) top = std::min(top, y), bottom = std::max(bottom, y);
  // Rows held to the target before they become integers: a quad may reach far beyond it.
  const double rows = target.height;
  const int y0 = static_cast<int>(std::clamp(std::floor(top), 0.0, rows));
  const int y1 = static_cast<int>(std::clamp(std::ceil(bottom) + 1, 0.0, rows));
  const double tw = picture ? picture->width : 1, th = picture ? picture->height : 1;
  // Texel coordinates as functions of s and t.
  const double u0 = q.uv0.x * tw, u_s = q.uv_s.x * tw, u_t = q.uv_t.x * tw;
  const double v0 = q.uv0.y * th, v_s = q.uv_s.y * th, v_t = q.uv_t.y * th;
  const bool modulate = !(q.color == Color{});
  SpanFn fn = q.blend == RasterBlend::copy    ? pick<RasterBlend::copy>(modulate)
              : q.blend == RasterBlend::alpha ? pick<RasterBlend::alpha>(modulate)
                                              : pick<RasterBlend::add>(modulate);
  for (int y = y0; y < y1; ++y) {
    const double s_row = s_at(0.5, y + 0.5), t_row = t_at(0.5, y + 0.5);
    double lo = 0, hi = target.width;
    narrow(s_row, ds_dx, lo, hi);
    narrow(t_row, dt_dx, lo, hi);
    if (!(lo < hi)) continue;
    Span sp;
    sp.row = target.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.pitch);
    sp.x0 = static_cast<int>(lo), sp.x1 = static_cast<int>(hi);
    const double s = s_row + ds_dx * lo, t = t_row + dt_dx * lo;
    sp.u = u0 + u_s * s + u_t * t, sp.v = v0 + v_s * s + v_t * t;
    sp.du = u_s * ds_dx + u_t * dt_dx, sp.dv = v_s * ds_dx + v_t * dt_dx;
    fn(sp, picture, q.color);
  }
}

}  // namespace pw
