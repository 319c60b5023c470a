#pragma once
// Points, sizes, rectangles and 2D affine transforms. Engine coordinates have their origin at the
// bottom left with y growing upwards; rotations are degrees, positive clockwise on the screen.
#include <algorithm>
#include <cmath>

namespace pw {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  constexpr float min_x() const { return origin.x; }
  constexpr float min_y() const { return origin.y; }
  constexpr float max_x() const { return origin.x + size.width; }
  constexpr float max_y() const { return origin.y + size.height; }
  constexpr float mid_x() const { return origin.x + size.width / 2; }
  constexpr float mid_y() const { return origin.y + size.height / 2; }
  // Edges count as inside, so a point on the border of a button still hits it; a box of zero width
  // or height (a node scaled to 0 so that it can neither be seen nor hit) contains no point.
  constexpr bool contains(Vec2 p) const {
    return size.width > 0 && size.height > 0 && p.x >= min_x() && p.x <= max_x() && p.y >= min_y() && p.y <= max_y();
  }
  constexpr bool intersects(const Rect& o) const {
    return !(o.min_x() > max_x() || o.max_x() < min_x() || o.min_y() > max_y() || o.max_y() < min_y());
  }
  constexpr bool operator==(const Rect&) const = default;
};

// x' = a x + c y + tx ; y' = b x + d y + ty
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine identity() { return {}; }
  static constexpr Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Clockwise on the screen for positive degrees (y up).
  static Affine rotation(float degrees) {
    float r = degrees * 3.14159265358979323846f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
  }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 apply_linear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

  // (this * o)(p) == this(o(p))
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  Affine inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }

  // The axis-aligned box around the image of r.
  Rect apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2{r.min_x(), r.min_y()}), apply(Vec2{r.max_x(), r.min_y()}),
                 apply(Vec2{r.min_x(), r.max_y()}), apply(Vec2{r.max_x(), r.max_y()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace pw
