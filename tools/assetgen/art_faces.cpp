// The swapped face pictures of all five characters: mouths 1-15, eyelid frames 1-11 and 14, the
// happy-tilt eyes, and the eye whites, eyeballs and eyebrows they sit on.
#include "art.h"
#include "recipes.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

Color lid_color(int c) { return c == 5 ? look(5).skin : mix(look(c).skin, hex(0xB07050), 0.10); }
Color lash_color(int c) { return c == 5 ? hex(0x3A2414) : hex(0x3A2420); }

void eye_white(cairo_t* cr, const Eye& e) {
  ellipse_path(cr, e.centre.x, e.centre.y, e.rx, e.ry, e.angle);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  set_color(cr, kWhite);
  cairo_fill(cr);
  // A little shade under the upper lid.
  ellipse_path(cr, e.centre.x, e.centre.y + e.ry * 0.9, e.rx * 1.2, e.ry * 0.5, e.angle);
  set_color(cr, hex(0xDDE6F2));
  cairo_fill(cr);
  cairo_restore(cr);
  ellipse_path(cr, e.centre.x, e.centre.y, e.rx, e.ry, e.angle);
  stroke_line(cr, hex(0x4A3A36), 3);
}

void eyeball(cairo_t* cr, double x, double y, double r, Color iris) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  radial_gradient(cr, x, y - r * 0.3, r, lighter(iris, 0.25), darker(iris, 0.8));
  cairo_fill_preserve(cr);
  stroke_line(cr, darker(iris, 0.45), 2);
  cairo_arc(cr, x, y, r * 0.5, 0, 2 * kPi);
  set_color(cr, hex(0x16100E));
  cairo_fill(cr);
  cairo_arc(cr, x + r * 0.32, y + r * 0.36, r * 0.24, 0, 2 * kPi);
  set_color(cr, with_alpha(kWhite, 0.95));
  cairo_fill(cr);
  cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.1, 0, 2 * kPi);
  cairo_fill(cr);
}

void lashes(cairo_t* cr, double x, double y, double outer, int count, Color c) {
  for (int i = 0; i < count; ++i) {
    double bx = x - outer * i * 7;
    double by = y - i * 1.5;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + outer * 9, by + 8 - i * 1.5);
  }
  stroke_line(cr, c, 3);
}

// One eyelid picture. frame 1 is open (only the lash line shows), 2..11 close step by step, 14 is a
// happy closed arc and 102 the smiling half-closed eye of the head-tilt expressions.
void eyelid(cairo_t* cr, int c, const Eye& e, int frame) {
  const bool girl = c <= 2;
  const Color skin = lid_color(c);
  const Color ink = lash_color(c);
  const double R = e.rx + 5;
  const double Q = e.ry + 5;
  cairo_save(cr);
  cairo_translate(cr, e.centre.x, e.centre.y);
  cairo_rotate(cr, e.angle * kPi / 180);
  const double o = e.outer;
  auto cover = [&] { ellipse_path(cr, 0, 0, R, Q); };
  auto lid_to = [&](double closure) {
    // Lid from the top down to a line that sinks with `closure` (0 open, 1 shut).
    const double edge = Q - closure * 2 * Q;
    const double sag = 9 * std::sin(closure * kPi);
    cairo_save(cr);
    cover();
    cairo_clip(cr);
    cairo_move_to(cr, -R - 2, Q + 2);
    cairo_line_to(cr, R + 2, Q + 2);
    cairo_line_to(cr, R + 2, edge + sag * 0.3);
    cairo_curve_to(cr, R * 0.5, edge - sag, -R * 0.5, edge - sag, -R - 2, edge + sag * 0.3);
    cairo_close_path(cr);
    set_color(cr, skin);
    cairo_fill(cr);
    cairo_move_to(cr, R + 2, edge + sag * 0.3);
    cairo_curve_to(cr, R * 0.5, edge - sag, -R * 0.5, edge - sag, -R - 2, edge + sag * 0.3);
    stroke_line(cr, ink, 3.5);
    cairo_restore(cr);
    // The lash tips at the outer end of the lid edge.
    const double ly = std::max(edge + sag * 0.3 - 2, -Q * 0.2);
    lashes(cr, o * (e.rx - 2), ly, o, girl ? 3 : 1, ink);
  };
  // The upper lash line along the top of the eye; it stays as the lid's crease while the lid comes down.
  auto lash_line = [&] {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_scale(cr, e.rx, e.ry);
    cairo_arc(cr, 0, 0, 1, 0.12 * kPi, 0.88 * kPi);
    cairo_restore(cr);
    stroke_line(cr, ink, 4.5);
  };
  if (frame == 1) {
    lash_line();
    lashes(cr, o * (e.rx - 3), e.ry * 0.55, o, girl ? 3 : 1, ink);
  } else if (frame >= 2 && frame <= 10) {
    lid_to((frame - 1) / 10.0);
    lash_line();
  } else if (frame == 11) {
    cover();
    set_color(cr, skin);
    cairo_fill(cr);
    cairo_move_to(cr, -e.rx, 2);
    cairo_curve_to(cr, -e.rx * 0.4, -e.ry * 0.5, e.rx * 0.4, -e.ry * 0.5, e.rx, 2);
    stroke_line(cr, ink, 4);
    for (int i = 0; i < (girl ? 3 : 2); ++i) {
      double x = o * (e.rx * 0.85 - i * 9);
      cairo_move_to(cr, x, -4 - (i == 0 ? 0 : 6));
      cairo_line_to(cr, x + o * 4, -13 - (i == 0 ? 0 : 5));
    }
    stroke_line(cr, ink, 3);
  } else if (frame == 14) {
    cover();
    set_color(cr, skin);
    cairo_fill(cr);
    cairo_move_to(cr, -e.rx * 0.95, -e.ry * 0.35);
    cairo_curve_to(cr, -e.rx * 0.5, e.ry * 0.6, e.rx * 0.5, e.ry * 0.6, e.rx * 0.95, -e.ry * 0.35);
    stroke_line(cr, ink, 5.5);
    lashes(cr, o * e.rx * 0.85, -e.ry * 0.2, o, girl ? 2 : 1, ink);
  } else if (frame == 102) {
    lid_to(0.38);
    // Cheeks pushed up by the smile close the eye from below.
    cairo_save(cr);
    cover();
    cairo_clip(cr);
    cairo_move_to(cr, -R - 2, -Q - 2);
    cairo_line_to(cr, R + 2, -Q - 2);
    cairo_line_to(cr, R + 2, -Q * 0.45);
    cairo_curve_to(cr, R * 0.5, -Q * 0.1, -R * 0.5, -Q * 0.1, -R - 2, -Q * 0.45);
    cairo_close_path(cr);
    set_color(cr, skin);
    cairo_fill(cr);
    cairo_move_to(cr, R * 0.9, -Q * 0.42);
    cairo_curve_to(cr, R * 0.5, -Q * 0.12, -R * 0.5, -Q * 0.12, -R * 0.9, -Q * 0.42);
    stroke_line(cr, ink, 3);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void eyebrow(cairo_t* cr, double x, double y, double angle, double width, double lift, Color c, double thick) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle * kPi / 180);
  cairo_move_to(cr, -width / 2, -3);
  cairo_curve_to(cr, -width / 4, 6 + lift, width / 4, 6 + lift, width / 2, -3);
  stroke_line(cr, c, thick);
  cairo_restore(cr);
}

std::string n(int v) { return std::to_string(v); }

}  // namespace

void add_face_recipes(std::vector<Recipe>& out) {
  for (int c = 1; c <= 5; ++c) {
    const bool dog = c == 5;
    const std::string p = "char" + n(c);
    const Look& lk = look(c);
    // Mouths: one size for the whole set so that any frame can be swapped in.
    const Placement mouth_at = dog ? dog_placement("lips") : kid_placement(c, "lips");
    const int mw = dog ? 112 : 100, mh = dog ? 96 : 70;
    for (int m = 1; m <= 15; ++m) {
      out.push_back(make_recipe(p + "_lips_" + n(m) + ".png", mw, mh, mouth_at, [=](cairo_t* cr) {
        draw_mouth(cr, mouth_at.x, mouth_at.y, m, dog, dog ? kDogTilt : 0, look(c));
      }));
    }
    // Eyes: the screen-left eye belongs to the L eyelid and eyeball; its white is named L for a child
    // and R for the dog.
    for (int side : {-1, 1}) {
      const std::string lr = side < 0 ? "L" : "R";
      const std::string white_role = dog ? (side < 0 ? "eye_white_R" : "eye_white_L") : (side < 0 ? "eye_white_L" : "eye_white_R");
      const std::string white_name = p + "_white_part_" + (dog ? (side < 0 ? "R" : "L") : lr) + ".png";
      const Eye e = eye_of(c, side);
      const Placement wa = dog ? dog_placement(white_role) : kid_placement(c, white_role);
      out.push_back(make_recipe(white_name, dog ? 70 : 72, dog ? 70 : 64, wa, [=](cairo_t* cr) { eye_white(cr, e); }));

      const std::string ball_role = "eyeball_" + lr;
      const Placement ba = dog ? dog_placement(ball_role) : kid_placement(c, ball_role);
      const double r = dog ? 17 : (c == 4 ? 15 : 16.5);
      out.push_back(make_recipe(p + "_eyeball_" + lr + ".png", 44, 44, ba,
                                [=](cairo_t* cr) { eyeball(cr, ba.x, ba.y, r, lk.eyes); }));

      const std::string lid_role = "eyelid_" + lr;
      const Placement la = dog ? dog_placement(lid_role) : kid_placement(c, lid_role);
      const int lw = dog ? 86 : 86, lh = dog ? 96 : 86;
      std::vector<int> frames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14};
      for (int f : frames)
        out.push_back(make_recipe("changes_" + p + "_eye_ani_" + lr + "_" + n(f) + ".png", lw, lh, la,
                                  [=](cairo_t* cr) { eyelid(cr, c, e, f); }));
      out.push_back(make_recipe(p + "_eye_ani_" + lr + "_2.png", lw, lh, la, [=](cairo_t* cr) { eyelid(cr, c, e, 102); }));
    }
    // Eyebrows, above each eye; the dog's R picture has a raised variant 6.
    const Color brow = dog ? hex(0x5A361C) : darker(lk.hair, c == 4 ? 1.0 : 0.7);
    const double thick = dog ? 7 : (lk.girl ? 7 : 8.5);
    for (int side : {-1, 1}) {
      // The R picture sits over the screen-left eye.
      const std::string role = side < 0 ? "eyebrow_R" : "eyebrow_L";
      const Placement a = dog ? dog_placement(role) : kid_placement(c, role);
      const double tilt = dog ? kDogTilt + (side < 0 ? 10 : -6) : (side < 0 ? 7 : -7);
      const std::string base = p + "_eyebrow_" + (side < 0 ? "R" : "L");
      const int bw = dog ? 84 : 80, bh = dog ? 64 : 40;
      out.push_back(make_recipe(base + "_5.png", bw, bh, a, [=](cairo_t* cr) {
        eyebrow(cr, a.x, a.y, tilt, dog ? 40 : 52, 0, brow, thick);
      }));
      if (dog && side < 0)
        out.push_back(make_recipe(base + "_6.png", bw, bh, a, [=](cairo_t* cr) {
          eyebrow(cr, a.x, a.y + 4, tilt - 22, 40, 6, brow, thick);
        }));
    }
  }
}

}  // namespace assetgen
