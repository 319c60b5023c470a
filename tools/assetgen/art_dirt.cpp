// What the makeover cleans away, drawn in that scene's design coordinates so that each overlay lies on
// its body part: dirty clothes and their shadows, the clean underwear beneath, tangled hair, flecks,
// lice, dirt spots, leg and paw mud, dirty and clean teeth, and the dog's fur, dirt and mouth box.
#include "art.h"
#include "recipes.h"
#include "rig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kMud = hex(0x7B5536);
const Color kMudDark = hex(0x5A3B22);
const Color kMudDry = hex(0xC8A571);

Vec body_pos(int c) {
  const RigSprite b = rig_sprite(c, RigScene::makeover, "body");
  return {b.x, b.y};
}

// A pale rim of dried mud round the current path: mud on the darkest skin shows by its rim.
void dried_rim(cairo_t* cr, double alpha) {
  set_color(cr, with_alpha(kMudDry, alpha));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void mud_blobs(cairo_t* cr, double cx, double cy, double rx, double ry, int count, std::uint32_t seed, double alpha) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.next());
    double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
    double r = rng.range(7, 17);
    blob_path(cr, x, y, r, 0.35, seed * 31 + static_cast<std::uint32_t>(i), 7);
    set_color(cr, with_alpha(i % 3 ? kMud : kMudDark, alpha * rng.range(0.7, 1.0)));
    cairo_fill_preserve(cr);
    dried_rim(cr, alpha);
    if (i % 2) {
      cairo_arc(cr, x + r * 1.4, y - r * 0.6, r * 0.3, 0, 2 * kPi);
      set_color(cr, with_alpha(kMud, alpha * 0.8));
      cairo_fill(cr);
    }
  }
}

// Where a child's makeover body picture is opaque, in design units: mud that must stay on the
// skin and clothes keeps its blobs inside.
class Silhouette {
 public:
  // The parts `pick` chooses of each of `characters`' makeover rigs: opaque where all of them are.
  Silhouette(std::initializer_list<int> characters, const std::function<bool(const std::string&)>& pick)
      : on_(static_cast<std::size_t>(kW * kH), 1) {
    for (int c : characters) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
      cairo_t* cr = design_context(surface, kW, kH);
      draw_rig_parts(cr, c, RigScene::makeover, pick);
      cairo_destroy(cr);
      cairo_surface_flush(surface);
      const unsigned char* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      for (int row = 0; row < kH; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + row * stride);
        for (int x = 0; x < kW; ++x)
          if ((line[x] >> 24) < 250) on_[static_cast<std::size_t>((kH - 1 - row) * kW + x)] = 0;
      }
      cairo_surface_destroy(surface);
    }
  }
  // Whether the disc of radius r round p lies on the body, `margin` inside its edge (the outline
  // is part of the picture, so the margin keeps the mud off it).
  bool holds(double x, double y, double r, double margin) const {
    if (!at(x, y)) return false;
    for (int k = 0; k < 24; ++k) {
      const double a = 2 * kPi * k / 24;
      if (!at(x + std::cos(a) * (r + margin), y + std::sin(a) * (r + margin))) return false;
    }
    return true;
  }

 private:
  static constexpr int kW = 768, kH = 1024;
  bool at(double x, double y) const {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    return ix >= 0 && iy >= 0 && ix < kW && iy < kH && on_[static_cast<std::size_t>(iy * kW + ix)];
  }
  std::vector<unsigned char> on_;
};

// Every child's whole makeover rig at once: the children stand in one place, so a picture they
// share lies on each of them where it lies on this.
const Silhouette& every_child() {
  static const Silhouette all({1, 2, 3, 4}, [](const std::string&) { return true; });
  return all;
}
bool body_part(const std::string& role) { return role == "body"; }

// Keeps a picture's mud on the body: the design point of the picture's local origin, and the
// silhouette it must stay on. A blob's disc is tested `kMargin` wider, past the outline's width and
// the blob's wobble.
struct OnBody {
  const Silhouette& body;
  Vec origin;
  static constexpr double kMargin = 7;
  bool holds(double x, double y, double r) const { return body.holds(origin.x + x, origin.y + y, r, kMargin); }
};

// As mud_blobs, each blob shrunk (or left out) until it lies on the body away from its outline.
void mud_on_body(cairo_t* cr, const OnBody& body, double cx, double cy, double rx, double ry, int count,
                 std::uint32_t seed, double alpha) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.next());
    double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
    double r = rng.range(7, 17);
    const double shade = rng.range(0.7, 1.0);
    while (r >= 6 && !body.holds(x, y, r * 1.35)) r -= 1;
    if (r < 6) continue;
    blob_path(cr, x, y, r, 0.35, seed * 31 + static_cast<std::uint32_t>(i), 7);
    set_color(cr, with_alpha(i % 3 ? kMud : kMudDark, alpha * shade));
    cairo_fill_preserve(cr);
    dried_rim(cr, alpha);
    if (i % 2 && body.holds(x + r * 1.4, y - r * 0.6, r * 0.3)) {
      cairo_arc(cr, x + r * 1.4, y - r * 0.6, r * 0.3, 0, 2 * kPi);
      set_color(cr, with_alpha(kMud, alpha * 0.8));
      cairo_fill(cr);
    }
  }
}

// Mud on a limb: a short streak of small blobs along its middle line, through `mid` (local to the
// picture) in the direction `along` (a unit vector), kept `half` from the line on either side so
// that nothing reaches the limb's outline.
void limb_mud(cairo_t* cr, Vec mid, Vec along, double half, std::uint32_t seed) {
  Rng rng(seed);
  const Vec across = {-along.y, along.x};
  const double r_max = std::min(9.0, half * 0.5);
  const double jitter = std::max(0.0, half - r_max * 1.35 - 2);
  // A faint stain under the blobs, as long as the streak.
  cairo_save(cr);
  cairo_translate(cr, mid.x, mid.y);
  cairo_rotate(cr, std::atan2(along.y, along.x));
  cairo_scale(cr, 20, half - 3);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  set_color(cr, with_alpha(seed % 2 ? hex(0x6B8E23) : kMud, 0.4));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = -15 + i * 10 + rng.range(-2, 2), c = rng.range(-jitter, jitter);
    const double r = rng.range(r_max * 0.65, r_max);
    blob_path(cr, mid.x + along.x * a + across.x * c, mid.y + along.y * a + across.y * c, r, 0.3, seed * 17 + i, 7);
    set_color(cr, with_alpha(i % 2 ? kMud : kMudDark, 0.8));
    cairo_fill_preserve(cr);
    dried_rim(cr, 0.8);
  }
}

// Where the makeover puts the body dirt shampoo_dart_1 .. _10 on a child (design units); the dog's
// makeover puts the same pictures on its own body.
const Vec kShampooDirtAt[10] = {{402, 738}, {129, 507}, {240, 390}, {248, 282}, {258, 244},
                                {406, 513}, {350, 265}, {242, 700}, {267, 502}, {273, 835}};

// Body dirt `i` (1 to 10): on a child's arm or bare leg, a streak along it; elsewhere a spot.
void body_dirt(cairo_t* cr, int i) {
  const Vec at = kShampooDirtAt[i - 1];
  const Vec b = body_pos(1);
  const auto seed = 200 + static_cast<std::uint32_t>(i);
  // The nearest point of each arm's middle line, and its direction there.
  for (int side : {-1, 1}) {
    double best = 1e9, best_t = 0;
    for (int k = 0; k <= 200; ++k) {
      const Vec p = arm_point(side, k / 200.0);
      const double d = std::hypot(b.x + p.x - at.x, b.y + p.y - at.y);
      if (d < best) best = d, best_t = k / 200.0;
    }
    if (best > kArmWidth) continue;
    const Vec p = arm_point(side, best_t), q = arm_point(side, std::min(1.0, best_t + 0.01));
    const Vec r = arm_point(side, std::max(0.0, best_t - 0.01));
    const double dx = q.x - r.x, dy = q.y - r.y, len = std::hypot(dx, dy);
    limb_mud(cr, {b.x + p.x - at.x, b.y + p.y - at.y}, {dx / len, dy / len}, kArmWidth / 2, seed);
    return;
  }
  // The legs below the shorts: each a straight limb from the hip to the ankle.
  const double ax = b.x + kTrunkAxis;
  for (int side : {-1, 1}) {
    const Vec hip = {ax + side * 32, b.y - 40};
    const Vec foot = side < 0 ? kFootLeft : kFootRight;
    const Vec ankle = {b.x + foot.x - side * 6, b.y + foot.y + 12};
    const double dx = ankle.x - hip.x, dy = ankle.y - hip.y, len = std::hypot(dx, dy);
    const double t = std::clamp(((at.x - hip.x) * dx + (at.y - hip.y) * dy) / (len * len), 0.0, 1.0);
    const Vec p = {hip.x + dx * t, hip.y + dy * t};
    if (at.y > b.y - 110 || std::hypot(p.x - at.x, p.y - at.y) > 44) continue;
    limb_mud(cr, {p.x - at.x, p.y - at.y}, {dx / len, dy / len}, 22, seed);
    return;
  }
  const OnBody on{every_child(), at};
  mud_on_body(cr, on, 0, 0, 12, 10, 4, seed, 0.8);
  double r = 16;
  while (r > 6 && !on.holds(0, 0, r * 1.35)) r -= 1;
  blob_path(cr, 0, 0, r, 0.35, 300 + static_cast<std::uint32_t>(i), 8);
  set_color(cr, with_alpha(i % 2 ? hex(0x6B8E23) : kMud, 0.55));
  cairo_fill(cr);
}

// A recipe whose picture covers the design box [x0, x1] x [y0, y1] around the placement point.
Recipe covering(const std::string& name, Vec at, double f, double x0, double x1, double y0, double y1, DrawFn draw) {
  const double hw = std::max(at.x - x0, x1 - at.x) + 4;
  const double hh = std::max(at.y - y0, y1 - at.y) + 4;
  const int w = static_cast<int>(std::ceil(2 * hw / f / 2)) * 2;
  const int h = static_cast<int>(std::ceil(2 * hh / f / 2)) * 2;
  return make_recipe(name, w, h, at_point(at.x, at.y, f, f), std::move(draw));
}

// ---- the children

void dirty_outfit(cairo_t* cr, int c) {
  const Look& lk = look(c);
  const Vec b = body_pos(c);
  const double ax = b.x + kTrunkAxis;
  const Color shirt = mix(lk.shirt, hex(0x8D7B68), 0.45);
  const Color shorts = mix(lk.shorts, hex(0x6D5D4B), 0.4);
  cairo_save(cr);
  cairo_translate(cr, ax, b.y);
  // Shorts to the knees.
  cairo_move_to(cr, -84, 14);
  cairo_line_to(cr, 84, 14);
  cairo_line_to(cr, 94, -128);
  cairo_line_to(cr, 10, -128);
  cairo_line_to(cr, 0, -70);
  cairo_line_to(cr, -10, -128);
  cairo_line_to(cr, -94, -128);
  cairo_close_path(cr);
  fill_outline(cr, shorts, outline_of(shorts), 4);
  // Long shirt with sleeves to the elbows, a torn hem and a patch.
  for (int s : {-1, 1}) {
    sleeve_path(cr, {-kTrunkAxis, 0}, s, kBodySleeve + 20, kBodySleeveHalf + 6, {kTrunkAxis + s * 58, 200},
                {kTrunkAxis + s * 52, 96});
    fill_outline(cr, shirt, outline_of(shirt), 4);
  }
  cairo_move_to(cr, -32, 204);
  cairo_curve_to(cr, -16, 184, 16, 184, 32, 204);
  cairo_line_to(cr, 74, 196);
  cairo_curve_to(cr, 86, 120, 84, 40, 90, -40);
  for (int i = 0; i < 6; ++i) cairo_line_to(cr, 90 - (i + 0.5) * 30, i % 2 ? -40 : -56);
  cairo_line_to(cr, -90, -40);
  cairo_curve_to(cr, -84, 40, -86, 120, -74, 196);
  cairo_close_path(cr);
  fill_outline(cr, shirt, outline_of(shirt), 4);
  rounded_rect_path(cr, 18, 40, 40, 36, 6);
  fill_outline(cr, mix(shirt, hex(0xFFF3C4), 0.4), outline_of(shirt), 3);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 24 + i * 12, 44);
    cairo_line_to(cr, 24 + i * 12, 72);
  }
  stroke_line(cr, outline_of(shirt), 2);
  cairo_restore(cr);
  mud_blobs(cr, ax - 10, b.y + 60, 80, 120, 16, static_cast<std::uint32_t>(c) * 7, 0.75);
  mud_blobs(cr, ax, b.y - 80, 80, 40, 6, static_cast<std::uint32_t>(c) * 13, 0.75);
}

void cloth_shadow(cairo_t* cr, int c) {
  const Vec b = body_pos(c);
  const double ax = b.x + kTrunkAxis;
  soft_spot(cr, ax - 70, b.y + 40, 120, 190, with_alpha(hex(0x37474F), 0.28));
  soft_spot(cr, ax - 150, b.y + 90, 70, 60, with_alpha(hex(0x37474F), 0.2));
}

void tangles(cairo_t* cr, int c, Vec at);

// The tangles are drawn whole, then kept to the hair: none spill onto the forehead, the
// eyebrows or the wall behind.
void tangled_hair(cairo_t* cr, int c, Vec at) {
  cairo_push_group(cr);
  tangles(cr, c, at);
  cairo_pattern_t* drawn = cairo_pop_group(cr);
  cairo_push_group(cr);
  draw_rig_parts(cr, c, RigScene::makeover, [](const std::string& role) { return role == "hair" || role == "hair_back"; });
  cairo_pattern_t* hair = cairo_pop_group(cr);
  cairo_set_source(cr, drawn);
  cairo_mask(cr, hair);
  cairo_pattern_destroy(hair);
  cairo_pattern_destroy(drawn);
}

void tangles(cairo_t* cr, int c, Vec at) {
  const Color hair = look(c).hair;
  const Color strand = c == 4 ? lighter(hair, 0.3) : darker(hair, 0.75);
  Rng rng(static_cast<std::uint32_t>(c) * 101);
  for (int i = 0; i < 34; ++i) {
    double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.next());
    double x = at.x + std::cos(a) * 140 * d, y = at.y + std::sin(a) * 72 * d;
    double r = rng.range(10, 22);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, rng.range(0, kPi), rng.range(kPi, 2.6 * kPi));
    stroke_line(cr, with_alpha(strand, 0.9), 3.5);
    cairo_move_to(cr, x + r, y);
    cairo_curve_to(cr, x + r + 14, y + 18, x + r + 24, y - 14, x + r + 34, y + rng.range(-10, 10));
    stroke_line(cr, with_alpha(lighter(hair, 0.2), 0.85), 3);
  }
  // Stray strands sticking out.
  for (int i = 0; i < 10; ++i) {
    double a = rng.range(0.1 * kPi, 0.9 * kPi);
    double x = at.x + std::cos(a) * 130, y = at.y + std::sin(a) * 60;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + std::cos(a) * 20, y + std::sin(a) * 30, x + std::cos(a) * 10 + 12, y + std::sin(a) * 40,
                   x + std::cos(a) * 36, y + std::sin(a) * 42);
    stroke_line(cr, strand, 3.5);
  }
}

void undershirt(cairo_t* cr, int c) {
  const Vec b = body_pos(c);
  cairo_save(cr);
  cairo_translate(cr, b.x + kTrunkAxis, b.y);
  for (int s : {-1, 1}) {
    sleeve_path(cr, {-kTrunkAxis, 0}, s, kBodySleeve + 4, kBodySleeveHalf + 2, {kTrunkAxis + s * 58, 200},
                {kTrunkAxis + s * 52, 104});
    fill_outline(cr, hex(0xFAFAFA), hex(0x90A4AE), 4);
  }
  cairo_move_to(cr, -30, 203);
  cairo_curve_to(cr, -16, 176, 16, 176, 30, 203);
  cairo_line_to(cr, 72, 195);
  cairo_curve_to(cr, 82, 120, 78, 40, 82, -26);
  cairo_line_to(cr, -82, -26);
  cairo_curve_to(cr, -78, 40, -82, 120, -72, 195);
  cairo_close_path(cr);
  vertical_gradient(cr, -26, hex(0xE3EBEF), 203, hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x90A4AE), 4);
  cairo_move_to(cr, -30, 203);
  cairo_curve_to(cr, -16, 176, 16, 176, 30, 203);
  stroke_line(cr, hex(0x81D4FA), 5);
  cairo_restore(cr);
}

void underpants(cairo_t* cr, int c) {
  const Vec b = body_pos(c);
  cairo_save(cr);
  cairo_translate(cr, b.x + kTrunkAxis, b.y);
  cairo_move_to(cr, -84, 10);
  cairo_line_to(cr, 84, 10);
  cairo_line_to(cr, 90, -106);
  cairo_line_to(cr, 8, -106);
  cairo_line_to(cr, 0, -66);
  cairo_line_to(cr, -8, -106);
  cairo_line_to(cr, -90, -106);
  cairo_close_path(cr);
  fill_outline(cr, hex(0x81D4FA), hex(0x0277BD), 4);
  rounded_rect_path(cr, -86, -6, 172, 16, 6);
  fill_outline(cr, kWhite, hex(0x0277BD), 3);
  for (int i = 0; i < 7; ++i) {
    cairo_arc(cr, -60 + i * 20, -40 - (i % 2) * 24, 5, 0, 2 * kPi);
    set_color(cr, kWhite);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void leg_mud(cairo_t* cr, Vec knee, Vec ankle, std::uint32_t seed) {
  const OnBody on{every_child(), {0, 0}};
  Rng rng(seed);
  for (int i = 0; i < 12; ++i) {
    double t = rng.next();
    // Kept to the middle of the leg, so that the blobs stay inside its outline.
    double x = knee.x + (ankle.x - knee.x) * t + rng.range(-7, 7);
    double y = knee.y + (ankle.y - knee.y) * t + rng.range(-8, 8);
    double r = rng.range(6, 10);
    while (r > 4 && !on.holds(x, y, r * 1.4)) r -= 0.5;
    blob_path(cr, x, y, r, 0.4, seed + static_cast<std::uint32_t>(i), 7);
    set_color(cr, with_alpha(i % 2 ? kMud : kMudDark, 0.85));
    cairo_fill_preserve(cr);
    dried_rim(cr, 0.85);
  }
  // Splashes on the foot (those that would land on the floor are left out).
  for (int i = 0; i < 5; ++i) {
    const double x = ankle.x + rng.range(-34, 34), y = ankle.y - rng.range(14, 26), r = rng.range(3, 6);
    if (!on.holds(x, y, r)) continue;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    set_color(cr, with_alpha(kMud, 0.9));
    cairo_fill(cr);
  }
}

void teeth(cairo_t* cr, double x, double y, bool dirty) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  auto mouth = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, -28, 8);
    cairo_curve_to(cr, -12, 11, 12, 11, 28, 8);
    cairo_curve_to(cr, 24, -18, -24, -18, -28, 8);
    cairo_close_path(cr);
  };
  mouth();
  set_color(cr, hex(0x6E1A26));
  cairo_fill(cr);
  cairo_save(cr);
  mouth();
  cairo_clip(cr);
  const Color tooth = dirty ? hex(0xD9C27A) : hex(0xFFFFFF);
  for (int i = 0; i < 6; ++i) {
    rounded_rect_path(cr, -27 + i * 9, -2, 9, 14, 3);
    fill_outline(cr, tooth, dirty ? hex(0x9C8040) : hex(0xB0BEC5), 1.5);
  }
  for (int i = 0; i < 4; ++i) {
    rounded_rect_path(cr, -18 + i * 9, -16, 9, 9, 3);
    fill_outline(cr, tooth, dirty ? hex(0x9C8040) : hex(0xB0BEC5), 1.5);
  }
  if (dirty) {
    Rng rng(3);
    for (int i = 0; i < 8; ++i) {
      cairo_arc(cr, rng.range(-22, 22), rng.range(-12, 8), rng.range(2, 4), 0, 2 * kPi);
      set_color(cr, i % 2 ? hex(0x6D4C2F) : hex(0x7CB342));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  mouth();
  stroke_line(cr, hex(0xC2455A), 3.5);
  if (!dirty) {
    star_path(cr, 22, 10, 9, 3, 4);
    set_color(cr, hex(0xFFF59D));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void fleck(cairo_t* cr, int kind) {
  switch (kind) {
    case 1:  // a dry leaf
      ellipse_path(cr, 0, 0, 15, 8, 30);
      fill_outline(cr, hex(0x9E7B2F), hex(0x5D4715), 2.5);
      cairo_move_to(cr, -12, -7);
      cairo_line_to(cr, 12, 7);
      stroke_line(cr, hex(0x5D4715), 2);
      break;
    case 2:  // a twig
      cairo_move_to(cr, -15, -8);
      cairo_line_to(cr, 14, 9);
      cairo_move_to(cr, 2, 1);
      cairo_line_to(cr, 6, 12);
      stroke_line(cr, hex(0x6D4C41), 5);
      break;
    case 3: blob_path(cr, 0, 0, 10, 0.3, 41, 6); fill_outline(cr, hex(0x8D6E63), hex(0x4E342E), 2.5); break;
    case 4: blob_path(cr, 0, 0, 9, 0.2, 43, 6); fill_outline(cr, hex(0x9E9E9E), hex(0x424242), 2.5); break;
    case 5:  // a scrap of paper
      cairo_move_to(cr, -11, -9);
      cairo_line_to(cr, 12, -6);
      cairo_line_to(cr, 9, 10);
      cairo_line_to(cr, -9, 8);
      cairo_close_path(cr);
      fill_outline(cr, hex(0xFFF8E1), hex(0x8D6E63), 2);
      break;
    case 6:  // a feather
      ellipse_path(cr, 0, 0, 6, 16, -35);
      fill_outline(cr, hex(0xE0E0E0), hex(0x757575), 2);
      break;
    case 7:  // a burr
      star_path(cr, 0, 0, 12, 6, 9);
      fill_outline(cr, hex(0x7CB342), hex(0x33691E), 2);
      break;
    default:  // crumbs
      for (int i = 0; i < 4; ++i) {
        blob_path(cr, -7 + i * 5, (i % 2) * 6 - 3, 5, 0.3, 50 + static_cast<std::uint32_t>(i), 5);
        fill_outline(cr, hex(0xD7A86E), hex(0x8D5B2C), 1.5);
      }
      break;
  }
}

void louse(cairo_t* cr, double size, Color body, std::uint32_t seed) {
  Rng rng(seed);
  cairo_save(cr);
  cairo_scale(cr, size, size);
  for (int s : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, s * 6, -6 + i * 6);
      cairo_line_to(cr, s * 16, -10 + i * 8 + rng.range(-2, 2));
      cairo_line_to(cr, s * 19, -14 + i * 9);
    }
  stroke_line(cr, darker(body, 0.5), 2);
  cairo_move_to(cr, -4, 12);
  cairo_line_to(cr, -9, 20);
  cairo_move_to(cr, 4, 12);
  cairo_line_to(cr, 9, 20);
  stroke_line(cr, darker(body, 0.5), 1.8);
  ellipse_path(cr, 0, -4, 9, 13);
  fill_outline(cr, body, darker(body, 0.5), 2);
  cairo_arc(cr, 0, 11, 6.5, 0, 2 * kPi);
  fill_outline(cr, lighter(body, 0.15), darker(body, 0.5), 2);
  for (int s : {-1, 1}) {
    cairo_arc(cr, s * 2.8, 12.5, 2.2, 0, 2 * kPi);
    set_color(cr, kWhite);
    cairo_fill(cr);
    cairo_arc(cr, s * 2.8, 12.5, 1.1, 0, 2 * kPi);
    set_color(cr, hex(0x111111));
    cairo_fill(cr);
  }
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -6, -2 - i * 5);
    cairo_line_to(cr, 6, -2 - i * 5);
  }
  stroke_line(cr, with_alpha(darker(body, 0.6), 0.6), 1.5);
  cairo_restore(cr);
}

void fur_tufts(cairo_t* cr, double cx, double cy, double rx, double ry, int count, std::uint32_t seed) {
  Rng rng(seed);
  const Color fur = hex(0x9A6330);
  for (int i = 0; i < count; ++i) {
    double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.next());
    double x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
    double r = rng.range(8, 16);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, rng.range(0, kPi), rng.range(1.3 * kPi, 2.5 * kPi));
    stroke_line(cr, with_alpha(fur, 0.9), 3.5);
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x - 12, y + 14);
    cairo_move_to(cr, x + 4, y);
    cairo_line_to(cr, x + 10, y + 16);
    stroke_line(cr, with_alpha(hex(0x6E4420), 0.8), 3);
  }
}

std::string n(int v) { return std::to_string(v); }

}  // namespace

void add_dirt_recipes(std::vector<Recipe>& out) {
  static const Vec kCloth[4] = {{288, 435}, {295, 472}, {291, 485}, {294, 459}};
  static const Vec kRough[4] = {{293, 850}, {310, 867}, {280, 895}, {295, 840}};
  static const Vec kSoap[4] = {{315, 525}, {320, 528}, {316, 548}, {318, 549}};
  static const char* kSoapName[4] = {"changes_che_1_soap_dart.png", "changes_che_2_soap_dart.png", "che_soap_dirt.png",
                                     "changes_che_4_soap_dart.png"};
  for (int c = 1; c <= 4; ++c) {
    const Vec b = body_pos(c);
    out.push_back(covering("shadow_cha" + n(c) + ".png", {127, 436}, 1, -20, 300, 220, 660,
                           [c](cairo_t* cr) { cloth_shadow(cr, c); }));
    const double f = c == 2 ? 1.1 : 1.0;
    out.push_back(covering("changes_dirty_cloth_cha_" + n(c) + ".png", kCloth[c - 1], f, b.x + kTrunkAxis - 160,
                           b.x + kTrunkAxis + 160, b.y - 132, b.y + 208, [c](cairo_t* cr) { dirty_outfit(cr, c); }));
    const Vec rough = kRough[c - 1];
    const double rf = c == 4 ? 0.9 : 1.0;
    out.push_back(covering("rough_hair_" + n(c) + ".png", rough, rf, rough.x - 180, rough.x + 180, rough.y - 100,
                           rough.y + 110, [c, rough](cairo_t* cr) { tangled_hair(cr, c, rough); }));
    const Vec soap = kSoap[c - 1];
    out.push_back(covering(kSoapName[c - 1], soap, 1, soap.x - 100, soap.x + 100, soap.y - 110, soap.y + 110,
                           [c, soap](cairo_t* cr) {
                             const Silhouette body({c}, body_part);
                             mud_on_body(cr, {body, {0, 0}}, soap.x, soap.y, 80, 90, 12, 900 + static_cast<std::uint32_t>(c),
                                         0.55);
                           }));
  }
  // Shared by the four children: they stand in the same place in the makeover.
  const Vec b = body_pos(1);
  out.push_back(covering("leg_reflection.png", {308, 156}, 1, 190, 426, 136, 176, [](cairo_t* cr) {
    soft_spot(cr, 308, 156, 118, 18, with_alpha(hex(0xFFFFFF), 0.7));
  }));
  out.push_back(covering("top_makeover.png", {278, 555}, 1, b.x + kTrunkAxis - 150, b.x + kTrunkAxis + 150, b.y - 30,
                         b.y + 208, [](cairo_t* cr) { undershirt(cr, 1); }));
  out.push_back(covering("paint.png", {285, 400}, 1, b.x + kTrunkAxis - 94, b.x + kTrunkAxis + 94, b.y - 110, b.y + 14,
                         [](cairo_t* cr) { underpants(cr, 1); }));
  const Vec lh = {b.x + kHandRight.x, b.y + kHandRight.y};
  const Vec rh = {b.x + kHandLeft.x, b.y + kHandLeft.y};
  out.push_back(covering("left_hand.png", {430, 451}, 1, lh.x - 30, lh.x + 30, lh.y - 30, lh.y + 30,
                         [lh](cairo_t* cr) { mud_on_body(cr, {every_child(), {0, 0}}, lh.x, lh.y, 8, 8, 5, 61, 0.85); }));
  out.push_back(covering("right_hand.png", {97, 484}, 1, rh.x - 30, rh.x + 30, rh.y - 30, rh.y + 30,
                         [rh](cairo_t* cr) { mud_on_body(cr, {every_child(), {0, 0}}, rh.x, rh.y, 8, 8, 5, 67, 0.85); }));
  const double ax = b.x + kTrunkAxis;
  const Vec lknee = {ax - 24, b.y - 120}, lankle = {b.x + kFootLeft.x + 2, b.y + kFootLeft.y + 8};
  const Vec rknee = {ax + 26, b.y - 120}, rankle = {b.x + kFootRight.x - 2, b.y + kFootRight.y + 8};
  out.push_back(covering("Left_leg_dirt.png", {248, 220}, 1, 190, 306, 160, 320,
                         [=](cairo_t* cr) { leg_mud(cr, lknee, lankle, 71); }));
  out.push_back(covering("Right_leg_dirt.png", {359, 217}, 1, 300, 416, 160, 320,
                         [=](cairo_t* cr) { leg_mud(cr, rknee, rankle, 73); }));
  for (int i = 1; i <= 10; ++i)
    out.push_back(make_recipe("shampoo_dart_" + n(i) + ".png", 100, 100, at_point(0, 0), [i](cairo_t* cr) { body_dirt(cr, i); }, 2));
  out.push_back(make_recipe("dirt_teeth.png", 80, 50, at_point(0, 0), [](cairo_t* cr) { teeth(cr, 0, 0, true); }));
  out.push_back(make_recipe("cleen_teeth.png", 80, 50, at_point(0, 0), [](cairo_t* cr) { teeth(cr, 0, 0, false); }));
  for (int i = 1; i <= 8; ++i)
    out.push_back(make_recipe("twizzer_dart_0" + n(i) + ".png", 44, 44, at_point(0, 0), [i](cairo_t* cr) { fleck(cr, i); }));
  static const std::uint32_t kLiceColours[5] = {0x8D6E63, 0x6D4C41, 0xA1887F, 0x795548, 0x9E8B7A};
  for (int i = 1; i <= 5; ++i)
    out.push_back(make_recipe("lice" + n(i) + ".png", 46, 46, at_point(0, 0), [i](cairo_t* cr) {
      louse(cr, 0.95 + 0.05 * (i % 3), hex(kLiceColours[i - 1]), static_cast<std::uint32_t>(i));
    }));

  // The dog.
  out.push_back(covering("dog_Shadow.png", {190, 420}, 1, 40, 340, 250, 590, [](cairo_t* cr) {
    soft_spot(cr, 200, 410, 140, 150, with_alpha(hex(0x37474F), 0.25));
  }));
  out.push_back(covering("Dog_hair.png", {265, 383}, 1, 90, 470, 180, 600, [](cairo_t* cr) {
    // The matted fur keeps off the eyes: the whole picture less an oval round each of them.
    cairo_rectangle(cr, 0, 0, 768, 1024);
    for (const char* eye : {"eye_white_L", "eye_white_R"}) {
      const RigSprite e = rig_sprite(5, RigScene::makeover, eye);
      ellipse_path(cr, e.x, e.y, 40, 36);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    fur_tufts(cr, 290, 300, 140, 90, 30, 5);
    fur_tufts(cr, 370, 490, 90, 80, 18, 6);
  }));
  out.push_back(covering("dog_reflection.png", {290, 156}, 1, 130, 450, 136, 176, [](cairo_t* cr) {
    soft_spot(cr, 290, 156, 150, 18, with_alpha(hex(0xFFFFFF), 0.6));
  }));
  out.push_back(covering("Dog_soap_dirt.png", {283, 407}, 1, 140, 430, 250, 500,
                         [](cairo_t* cr) { mud_blobs(cr, 290, 330, 120, 70, 14, 77, 0.55); }));
  const struct {
    const char* name;
    Vec at;
  } kPaws[] = {{"Back_left.png", {340, 220}}, {"Back_right.png", {155, 225}}, {"front_left.png", {427, 196}},
               {"front_right.png", {280, 180}}};
  std::uint32_t seed = 81;
  for (const auto& p : kPaws) {
    const Vec at = p.at;
    const std::uint32_t s = seed++;
    out.push_back(make_recipe(p.name, 84, 76, at_point(at.x, at.y), [at, s](cairo_t* cr) {
      mud_blobs(cr, at.x, at.y + 6, 26, 20, 9, s, 0.85);
    }));
  }
  static const std::uint32_t kFleas[9] = {0x5D4037, 0x4E342E, 0x6D4C41, 0x3E2723, 0x795548,
                                          0x5D4037, 0x4E342E, 0x6D4C41, 0x8D6E63};
  for (int i = 1; i <= 9; ++i)
    out.push_back(make_recipe("dog_lice" + n(i) + ".png", 40, 40, at_point(0, 0), [i](cairo_t* cr) {
      louse(cr, 0.78 + 0.04 * (i % 4), hex(kFleas[i - 1]), 40 + static_cast<std::uint32_t>(i));
    }));
  out.push_back(make_recipe("changes_dog_dart.png", 110, 100, at_point(416, 418), [](cairo_t* cr) {
    // Stains on the teeth of the open mouth, which the makeover shows at (414, 422), 1.2 times larger.
    const double a = kDogTilt * kPi / 180;
    auto at = [&](double x, double y) {
      return Vec{414 + 1.2 * (x * std::cos(a) - y * std::sin(a)), 422 + 1.2 * (x * std::sin(a) + y * std::cos(a))};
    };
    Rng rng(9);
    for (int i = 0; i < 12; ++i) {
      const bool top = i < 7;
      const Vec p = at(rng.range(-24, 24), top ? rng.range(6, 12) : rng.range(-24, -18));
      blob_path(cr, p.x, p.y, rng.range(3, 6), 0.3, 500 + static_cast<std::uint32_t>(i), 6);
      set_color(cr, with_alpha(i % 3 ? hex(0x8D6E3F) : hex(0x7CB342), 0.9));
      cairo_fill(cr);
    }
  }));
  out.push_back(make_recipe("Hidden_Box.png", 140, 150, at_point(0, 0), [](cairo_t* cr) {
    // The toothbrush's target round the dog's mouth; the game keeps it hidden.
    rounded_rect_path(cr, -66, -71, 132, 142, 16);
    set_color(cr, with_alpha(hex(0x4FC3F7), 0.12));
    cairo_fill_preserve(cr);
    const double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    stroke_line(cr, with_alpha(hex(0x0288D1), 0.5), 3);
  }));
}

}  // namespace assetgen
