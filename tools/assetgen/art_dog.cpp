// The dog's rig parts, drawn in the makeover scene's design coordinates: a caramel puppy sitting with its
// head tilted, turned a little to the right of the screen.
#include "art.h"
#include "recipes.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

const Color kFur = hex(0xD9A15E);
const Color kFurDark = hex(0x8A5529);
const Color kCream = hex(0xF6E7CE);

// The axes of the tilted head: along the eyes, and up the head.
struct HeadFrame {
  Vec mid;     // between the eyes
  Vec u;       // unit vector along the eyes (left to right of the screen)
  Vec up;      // unit vector from chin to crown
  Vec at(double along, double rise) const { return {mid.x + u.x * along + up.x * rise, mid.y + u.y * along + up.y * rise}; }
};

HeadFrame head_frame() {
  const Eye l = eye_of(5, -1);
  const Eye r = eye_of(5, 1);
  HeadFrame f;
  f.mid = {(l.centre.x + r.centre.x) / 2, (l.centre.y + r.centre.y) / 2};
  double dx = r.centre.x - l.centre.x, dy = r.centre.y - l.centre.y;
  double len = std::sqrt(dx * dx + dy * dy);
  f.u = {dx / len, dy / len};
  f.up = {-f.u.y, f.u.x};
  return f;
}

double tilt_deg() {
  const HeadFrame f = head_frame();
  return std::atan2(f.u.y, f.u.x) * 180 / kPi;
}

void draw_face(cairo_t* cr) {
  const HeadFrame f = head_frame();
  const double tilt = tilt_deg();
  const Vec c = f.at(0, -6);
  // Cheek fluff behind the head outline, on the right only: on the left the neck meets the head.
  for (int s : {1}) {
    const Vec p = f.at(s * 96, -40);
    ellipse_path(cr, p.x, p.y, 34, 26, tilt + s * 30);
    fill_outline(cr, kFur, outline_of(kFur), 4);
  }
  // A tuft on the crown: one piece of fur with three spikes, its root behind the head so that the
  // spikes grow from the outline with no gap between them.
  {
    // (along, rise) of the outline: root, tip, valley, tip, valley, tip, root.
    const Vec pts[] = {f.at(-46, 70), f.at(-34, 120), f.at(-21, 100), f.at(-8, 130),
                       f.at(5, 100),  f.at(18, 118),  f.at(28, 70)};
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (int i = 1; i < 7; ++i) {
      // Each edge bows outwards a little, away from the head's middle line.
      const Vec a = pts[i - 1], b = pts[i];
      const Vec bow = {(a.x + b.x) / 2 - f.u.x * 3, (a.y + b.y) / 2 - f.u.y * 3};
      cairo_curve_to(cr, bow.x, bow.y, bow.x, bow.y, b.x, b.y);
    }
    cairo_close_path(cr);
    fill_outline(cr, kFur, outline_of(kFur), 3.5);
  }
  ellipse_path(cr, c.x, c.y, 110, 98, tilt);
  radial_gradient(cr, c.x - 20, c.y + 30, 150, lighter(kFur, 0.15), darker(kFur, 0.9));
  cairo_fill_preserve(cr);
  stroke_line(cr, outline_of(kFur), 4.5);
  // A dark patch round the right eye.
  const Vec patch = f.at(40, 6);
  blob_path(cr, patch.x, patch.y, 42, 0.12, 7, 8);
  set_color(cr, with_alpha(kFurDark, 0.85));
  cairo_fill(cr);
  // Muzzle and nose.
  const Vec m = f.at(22, -54);
  ellipse_path(cr, m.x, m.y, 60, 40, tilt);
  fill_outline(cr, kCream, outline_of(kCream), 4);
  const Vec n = f.at(20, -36);
  cairo_save(cr);
  cairo_translate(cr, n.x, n.y);
  cairo_rotate(cr, tilt * kPi / 180);
  cairo_move_to(cr, -17, 6);
  cairo_curve_to(cr, -17, 16, 17, 16, 17, 6);
  cairo_curve_to(cr, 17, -4, 5, -14, 0, -14);
  cairo_curve_to(cr, -5, -14, -17, -4, -17, 6);
  cairo_close_path(cr);
  fill_outline(cr, hex(0x2A1A14), hex(0x1A100C), 2);
  ellipse_path(cr, -5, 8, 6, 3.5, 10);
  set_color(cr, with_alpha(kWhite, 0.7));
  cairo_fill(cr);
  cairo_restore(cr);
  // Whisker dots.
  for (int i = 0; i < 3; ++i)
    for (int s : {-1, 1}) {
      const Vec d = f.at(20 + s * (30 + i * 9), -52 - (i % 2) * 8);
      cairo_arc(cr, d.x, d.y, 2.4, 0, 2 * kPi);
      set_color(cr, hex(0x9C7A5A));
      cairo_fill(cr);
    }
}

void ear_shape(cairo_t* cr, Vec attach, Vec tip, double width, Color fill) {
  const double dx = tip.x - attach.x, dy = tip.y - attach.y;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double nx = -dy / len * width, ny = dx / len * width;
  cairo_move_to(cr, attach.x + nx * 0.6, attach.y + ny * 0.6);
  cairo_curve_to(cr, attach.x + nx * 1.3 + dx * 0.4, attach.y + ny * 1.3 + dy * 0.4, tip.x + nx * 0.9, tip.y + ny * 0.9,
                 tip.x, tip.y);
  cairo_curve_to(cr, tip.x - nx * 0.9, tip.y - ny * 0.9, attach.x - nx * 1.2 + dx * 0.4, attach.y - ny * 1.2 + dy * 0.4,
                 attach.x - nx * 0.6, attach.y - ny * 0.6);
  // A round root, folded over the head, rather than a cut edge.
  const double ux = dx / len, uy = dy / len;
  cairo_curve_to(cr, attach.x - nx * 0.6 - ux * width * 0.55, attach.y - ny * 0.6 - uy * width * 0.55,
                 attach.x + nx * 0.6 - ux * width * 0.55, attach.y + ny * 0.6 - uy * width * 0.55, attach.x + nx * 0.6,
                 attach.y + ny * 0.6);
  cairo_close_path(cr);
  vertical_gradient(cr, tip.y, darker(fill, 0.85), attach.y, lighter(fill, 0.1));
  cairo_fill_preserve(cr);
  stroke_line(cr, outline_of(fill), 4);
}

void draw_ear(int side, cairo_t* cr) {
  const HeadFrame f = head_frame();
  if (side < 0) {
    // A big floppy ear flung up and out at the upper left of the head, its root filling the notch
    // between ear and crown (a speck of dirt sits there, at (295, 543)).
    ellipse_path(cr, 298, 546, 17, 13, -30);
    fill_outline(cr, kFurDark, outline_of(kFurDark), 3);
    ear_shape(cr, f.at(-84, 56), {166, 582}, 50, kFurDark);
  } else {
    // Folded over the crown towards the right.
    ear_shape(cr, f.at(44, 96), {448, 548}, 28, kFurDark);
  }
}

void paw(cairo_t* cr, double x, double y, Color fill) {
  ellipse_path(cr, x, y, 30, 18);
  fill_outline(cr, fill, outline_of(fill), 4);
  for (int i = -1; i <= 1; i += 2) {
    cairo_move_to(cr, x + i * 8, y - 14);
    cairo_line_to(cr, x + i * 8, y - 4);
  }
  stroke_line(cr, outline_of(fill), 3);
}

void leg(cairo_t* cr, double x, double top, double y, Color fill) {
  rounded_rect_path(cr, x - 22, y, 44, top - y, 18);
  fill_outline(cr, fill, outline_of(fill), 4);
  paw(cr, x, y + 2, fill);
}

// The body's fur: a soft light from the upper left.
void body_fur(cairo_t* cr) { radial_gradient(cr, 280, 340, 190, lighter(kFur, 0.12), darker(kFur, 0.88)); }

// A front leg grows out of the belly: filled with the body's own fur, its sides outlined from the
// paw up and fading out where the leg meets the belly, with no line across its top.
void front_leg(cairo_t* cr, double x, double top, double y) {
  rounded_rect_path(cr, x - 22, y, 44, top - y, 18);
  body_fur(cr);
  cairo_fill(cr);
  const Color line = outline_of(kFur);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, top - 10, 0, y + 24);
  cairo_pattern_add_color_stop_rgba(fade, 0, line.r, line.g, line.b, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0.55, line.r, line.g, line.b, line.a);
  cairo_pattern_add_color_stop_rgba(fade, 1, line.r, line.g, line.b, line.a);
  for (int side : {-1, 1}) {
    cairo_move_to(cr, x + side * 22, top - 10);
    cairo_line_to(cr, x + side * 22, y + 14);
  }
  cairo_set_source(cr, fade);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_pattern_destroy(fade);
  paw(cr, x, y + 2, kFur);
}

void draw_body(cairo_t* cr) {
  // Back legs first (the pictures' back-left paw stands between the front ones).
  leg(cr, 155, 300, 225, darker(kFur, 0.92));
  leg(cr, 340, 300, 220, darker(kFur, 0.92));
  // Haunch and body.
  cairo_arc(cr, 200, 318, 94, 0, 2 * kPi);
  fill_outline(cr, kFur, outline_of(kFur), 4.5);
  ellipse_path(cr, 300, 300, 150, 108, 6);
  body_fur(cr);
  cairo_fill_preserve(cr);
  stroke_line(cr, outline_of(kFur), 4.5);
  // The neck: the back's line rises in one curve from the body into the head (whose picture covers
  // its upper end), its fur the body's own, with no seam over the body's outline.
  cairo_move_to(cr, 214, 385);
  cairo_curve_to(cr, 246, 402, 262, 426, 279, 450);
  cairo_line_to(cr, 340, 440);
  cairo_line_to(cr, 330, 396);
  cairo_line_to(cr, 262, 396);
  cairo_line_to(cr, 226, 381);
  cairo_close_path(cr);
  body_fur(cr);
  cairo_fill(cr);
  cairo_move_to(cr, 214, 385);
  cairo_curve_to(cr, 246, 402, 262, 426, 279, 450);
  stroke_line(cr, outline_of(kFur), 4.5);
  cairo_arc(cr, 200, 318, 92, 0.6 * kPi, 1.1 * kPi);
  stroke_line(cr, with_alpha(outline_of(kFur), 0.5), 3);
  blob_path(cr, 250, 360, 34, 0.2, 3, 7);
  set_color(cr, with_alpha(kFurDark, 0.8));
  cairo_fill(cr);
  // The front legs, and the chest bib under the head over the top of the right one: that leg comes
  // down from under the chest's fur.
  front_leg(cr, 280, 290, 180);
  front_leg(cr, 427, 300, 196);
  ellipse_path(cr, 392, 318, 56, 72, -10);
  fill_outline(cr, kCream, outline_of(kCream), 3.5);
  // Collar with its tag.
  cairo_move_to(cr, 318, 402);
  cairo_curve_to(cr, 352, 376, 410, 376, 444, 404);
  stroke_line(cr, darker(look(5).shirt, 0.6), 20);
  cairo_move_to(cr, 318, 402);
  cairo_curve_to(cr, 352, 376, 410, 376, 444, 404);
  stroke_line(cr, look(5).shirt, 14);
  cairo_arc(cr, 384, 372, 11, 0, 2 * kPi);
  fill_outline(cr, look(5).accent, darker(look(5).accent, 0.6), 3);
}

void draw_tail(cairo_t* cr) {
  // From inside the haunch, up and out to the left, with a cream tip.
  cairo_move_to(cr, 182, 372);
  cairo_curve_to(cr, 150, 388, 120, 420, 92, 470);
  cairo_curve_to(cr, 80, 492, 64, 500, 58, 486);
  cairo_curve_to(cr, 70, 450, 110, 392, 168, 352);
  cairo_close_path(cr);
  fill_outline(cr, kFur, outline_of(kFur), 4);
  cairo_move_to(cr, 78, 470);
  cairo_curve_to(cr, 72, 486, 64, 496, 58, 486);
  cairo_curve_to(cr, 62, 474, 68, 466, 74, 456);
  cairo_close_path(cr);
  fill_outline(cr, kCream, outline_of(kCream), 3);
}

}  // namespace

void add_dog_recipes(std::vector<Recipe>& out) {
  out.push_back(make_recipe("char5_face.png", 330, 320, dog_placement("face"), draw_face));
  out.push_back(make_recipe("char5_ear_L.png", 206, 180, dog_placement("ear_L"), [](cairo_t* cr) { draw_ear(-1, cr); }, 3));
  out.push_back(make_recipe("char5_ear_R.png", 150, 150, dog_placement("ear_R"), [](cairo_t* cr) { draw_ear(1, cr); }));
  out.push_back(make_recipe("char5_body.png", 420, 330, dog_placement("body"), draw_body, 2));
  out.push_back(make_recipe("char5_tell.png", 150, 160, dog_placement("tail"), draw_tail));
}

}  // namespace assetgen
