/*
 * Supplies the common parts for drawing the game's pictures with cairo: recipe records, placements
 * taken from the rig's sprites, arm and eye geometry, and the mouths, panels, buttons and labels
 * themselves. The kids' geometry is measured from the face sprite in the dressup scene, the dog's
 * is in the makeover scene's own coordinates. One arm curve serves arm_point, cuff_of and
 * sleeve_path, so a change to kid_arm moves them together. Drawing code takes y as growing upwards
 * and expects a cairo context set up that way. Nothing is remembered between calls.
 */
#include "art.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Recipe make_recipe(std::string name, int width, int height, Placement at, DrawFn draw, int version) {
  Recipe r;
  r.name = std::move(name);
  r.width = width;
  r.height = height;
  r.at = at;
  r.draw = std::move(draw);
  r.version = version;
  return r;
}

Recipe make_localised_recipe(std::string name, int width, int height, Placement at, LocalDrawFn draw, int version) {
  // The plain draw function is left null, so a recipe made here is told from an ordinary one by
  // `draw_localised` being set.
  Recipe r = make_recipe(std::move(name), width, height, at, nullptr, version);
  r.draw_localised = std::move(draw);
  return r;
}

// Leaves `ax` and `ay` at their defaults; kid_placement and dog_placement overwrite them from the
// sprite.
Placement at_point(double x, double y, double fx, double fy) {
  Placement p;
  p.x = x, p.y = y, p.fx = fx, p.fy = fy;
  return p;
}

// The face itself comes out as (0, 0). With the face at (300, 500) and a sprite at (310, 540) the
// offset is (10, 40).
Vec kid_offset(int character, const std::string& role) {
  const RigSprite face = rig_sprite(character, RigScene::dressup, "face");
  const RigSprite s = rig_sprite(character, RigScene::dressup, role);
  return {s.x - face.x, s.y - face.y};
}

Placement kid_placement(int character, const std::string& role) {
  const RigSprite s = rig_sprite(character, RigScene::dressup, role);
  const Vec o = kid_offset(character, role);
  Placement p = at_point(o.x, o.y, s.sx, s.sy);
  p.ax = s.ax, p.ay = s.ay;
  return p;
}

// A negative side is the arm at smaller x; any other value gives the other arm. The two are not
// mirror images (elbows at -124, 128 and 164, 120), so one cannot be drawn by flipping the other.
Arm kid_arm(int side) {
  if (side < 0) return {{kTrunkAxis - 74, 168}, {-124, 128}, {kHandLeft.x + 8, kHandLeft.y + 12}};
  return {{kTrunkAxis + 74, 168}, {164, 120}, {kHandRight.x - 2, kHandRight.y + 14}};
}

namespace {

// The arm's curve (both of its control points at the elbow point) at t in [0, 1].
Vec arm_curve(const Arm& a, double t) {
  const double u = 1 - t;
  // With both control points on the elbow their two weights merge into `ke`. The three weights add
  // up to 1: at t = 0.5 they are 0.125, 0.75 and 0.125, so the curve bends towards the elbow
  // without touching it.
  const double ks = u * u * u, ke = 3 * u * u * t + 3 * u * t * t, kw = t * t * t;
  return {ks * a.shoulder.x + ke * a.elbow.x + kw * a.wrist.x, ks * a.shoulder.y + ke * a.elbow.y + kw * a.wrist.y};
}

}  // namespace

// Here t is the curve's parameter, not a share of its length; cuff_of is the one that measures
// distance.
Vec arm_point(int side, double t) { return arm_curve(kid_arm(side), t); }

// Finds the cuff by adding up 400 short chords from the shoulder until `length` is covered, then
// setting two edge points `half` to either side of the arm. `length` must end short of the wrist,
// because the direction comes from the next sample along the curve.
Cuff cuff_of(int side, double length, double half) {
  const Arm a = kid_arm(side);
  // Walk the curve to `length`, then take its direction there.
  constexpr int kSteps = 400;
  Vec prev = a.shoulder, at = a.shoulder, ahead = a.elbow;
  double walked = 0;
  for (int i = 1; i <= kSteps; ++i) {
    const Vec p = arm_curve(a, static_cast<double>(i) / kSteps);
    walked += std::hypot(p.x - prev.x, p.y - prev.y);
    prev = p;
    if (walked >= length) {
      at = p;
      ahead = arm_curve(a, std::min(1.0, static_cast<double>(i + 1) / kSteps));
      break;
    }
  }
  const double dx = ahead.x - at.x, dy = ahead.y - at.y, len = std::hypot(dx, dy);
  // Square to the arm, on its upper side.
  Vec n = {-dy / len, dx / len};
  // A quarter turn of the direction points up only for an arm that runs to the right. For the
  // direction (-0.6, -0.8) it gives (0.8, -0.6), which is turned round to (-0.8, 0.6). On a
  // vertical arm neither side is upper, and the one facing away from the body is taken.
  if (n.y < 0 || (n.y == 0 && n.x * side < 0)) n = {-n.x, -n.y};
  return {at, {at.x + n.x * half, at.y + n.y * half}, {at.x - n.x * half, at.y - n.y * half}};
}

// Only lays the closed path, from `top` over the cuff to `pit`; the caller fills or strokes it.
// `top` and `pit` are relative to `origin`, like the arm's points.
void sleeve_path(cairo_t* cr, Vec origin, int side, double length, double half, Vec top, Vec pit) {
  const Cuff c = cuff_of(side, length, half);
  const auto x = [&](Vec v) { return origin.x + v.x; };
  const auto y = [&](Vec v) { return origin.y + v.y; };
  cairo_new_path(cr);
  cairo_move_to(cr, x(top), y(top));
  // The shoulder's line bows out a little on its way to the cuff.
  const Vec bow = {(top.x + c.upper.x) / 2 + side * 3, (top.y + c.upper.y) / 2 + 4};
  // Both control points sit on `bow`, which is 3 outwards and 4 up from the middle of the straight
  // line. The curve covers three quarters of that, so it bulges by 2.25 and 3.
  cairo_curve_to(cr, x(bow), y(bow), x(bow), y(bow), x(c.upper), y(c.upper));
  cairo_line_to(cr, x(c.lower), y(c.lower));
  cairo_line_to(cr, x(pit), y(pit));
  cairo_close_path(cr);
}

// Unlike kid_placement, this keeps the sprite's own scene position and subtracts no face.
Placement dog_placement(const std::string& role, double) {
  const RigSprite s = rig_sprite(5, RigScene::makeover, role);
  Placement p = at_point(s.x, s.y, s.sx, s.sy);
  p.ax = s.ax, p.ay = s.ay;
  return p;
}

Eye eye_of(int character, int side) {
  Eye e;
  e.outer = side;
  if (character == 5) {
    // The dog's left-of-screen eye lies under the picture named R, and the other under L.
    const RigSprite w = rig_sprite(5, RigScene::makeover, side < 0 ? "eye_white_R" : "eye_white_L");
    e.centre = {w.x, w.y};
    e.rx = 23, e.ry = 26, e.angle = kDogTilt;
    return e;
  }
  // Relative to the face, whereas the dog's centre above is a scene position. The L and R names
  // also follow the side directly here, the reverse of the dog's.
  e.centre = kid_offset(character, side < 0 ? "eye_white_L" : "eye_white_R");
  e.rx = character == 4 ? 27 : 30;
  e.ry = 27;
  return e;
}

namespace {

// The dog's colour is fixed and ignores `look`; a kid's lips are blended with the skin so that
// they suit each complexion.
Color lip_color(const Look& look, bool dog) {
  return dog ? hex(0x4A2A20) : mix(hex(0xD84A5A), look.skin, 0.25);
}

// Drawn around the origin that draw_mouth has moved to the mouth's centre. The curve does not
// reach down to -d: its middle lies at t/4 - 3d/4, so t 6 and d 10 give -6.
void smile(cairo_t* cr, double w, double t, double d, Color line, double width) {
  cairo_move_to(cr, -w, t);
  cairo_curve_to(cr, -w * 0.5, -d, w * 0.5, -d, w, t);
  stroke_line(cr, line, width);
  // Little corners lift the smile.
  cairo_move_to(cr, -w - 4, t + 4);
  cairo_line_to(cr, -w + 1, t - 1);
  cairo_move_to(cr, w + 4, t + 4);
  cairo_line_to(cr, w - 1, t - 1);
  stroke_line(cr, line, width * 0.7);
}

// Measures of an open mouth around its centre: `w` is half the width, `t` the height of the
// corners, `bulge` the lift of the upper lip's control points and `d` the reach of the lower
// lip's. A zero for teeth leaves them out. draw_mouth fills this by position, so the order of the
// fields matters.
struct Open {
  double w, t, bulge, d;
  double teeth_top = 0, teeth_bottom = 0;
  bool tongue = false;
};

void open_mouth(cairo_t* cr, const Open& m, Color lip) {
  // Laid three times, as cairo's fill and clip both use up the current path: for the dark inside,
  // for the clip and for the lip line.
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, -m.w, m.t);
    cairo_curve_to(cr, -m.w * 0.4, m.t + m.bulge, m.w * 0.4, m.t + m.bulge, m.w, m.t);
    cairo_curve_to(cr, m.w * 0.8, -m.d * 0.9, -m.w * 0.8, -m.d * 0.9, -m.w, m.t);
    cairo_close_path(cr);
  };
  path();
  set_color(cr, hex(0x6E1A26));
  cairo_fill(cr);
  cairo_save(cr);
  path();
  cairo_clip(cr);
  if (m.tongue) {
    ellipse_path(cr, 0, -m.d * 0.75, m.w * 0.55, m.d * 0.5);
    set_color(cr, hex(0xF06A7C));
    cairo_fill(cr);
  }
  if (m.teeth_top > 0) {
    // The band runs 20 past the lip's control height and the clip trims it to the lip's curve. For
    // t 12, bulge 3 and 8 of teeth, the lower edge is at 7 and the lip's middle at 14.25, so 7.25
    // shows.
    cairo_rectangle(cr, -m.w, m.t + m.bulge - m.teeth_top, 2 * m.w, m.teeth_top + 20);
    set_color(cr, hex(0xFFFDF6));
    cairo_fill(cr);
  }
  if (m.teeth_bottom > 0) {
    cairo_rectangle(cr, -m.w, -m.d - 10, 2 * m.w, m.teeth_bottom + 10);
    set_color(cr, hex(0xFFFDF6));
    cairo_fill(cr);
  }
  // Lifts the clip before the lip is stroked; otherwise the outer half of the line would be cut
  // away.
  cairo_restore(cr);
  path();
  stroke_line(cr, lip, 4);
}

void oval_mouth(cairo_t* cr, double rx, double ry, bool tongue, Color lip) {
  ellipse_path(cr, 0, 0, rx, ry);
  set_color(cr, hex(0x6E1A26));
  cairo_fill(cr);
  if (tongue) {
    cairo_save(cr);
    ellipse_path(cr, 0, 0, rx, ry);
    cairo_clip(cr);
    ellipse_path(cr, 0, -ry * 0.75, rx * 0.7, ry * 0.45);
    set_color(cr, hex(0xF06A7C));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  ellipse_path(cr, 0, 0, rx, ry);
  stroke_line(cr, lip, 4);
}

// `w` changes only the width. The tip always comes to y -20.5, a quarter of -4 plus three quarters
// of -26, which keeps the crease, ending at -18, inside it.
void tongue_out(cairo_t* cr, double w) {
  cairo_move_to(cr, -w * 0.35, -4);
  cairo_curve_to(cr, -w * 0.35, -26, w * 0.35, -26, w * 0.35, -4);
  cairo_close_path(cr);
  fill_outline(cr, hex(0xF06A7C), darker(hex(0xF06A7C), 0.7), 3);
  cairo_move_to(cr, 0, -8);
  cairo_line_to(cr, 0, -18);
  stroke_line(cr, darker(hex(0xF06A7C), 0.7), 2);
}

// The dog's muzzle line: two small arcs meeting under the nose.
void dog_w(cairo_t* cr, double w, Color line) {
  cairo_move_to(cr, -w, 6);
  cairo_curve_to(cr, -w * 0.8, -8, -w * 0.15, -8, 0, 4);
  cairo_curve_to(cr, w * 0.15, -8, w * 0.8, -8, w, 6);
  stroke_line(cr, line, 4.5);
  cairo_move_to(cr, 0, 4);
  cairo_line_to(cr, 0, 16);
  stroke_line(cr, line, 4.5);
}

}  // namespace

// Moves and turns the context so that the shapes can be drawn around (0, 0), with `angle` in
// degrees. The numbers mean different drawings for the dog and for the kids, so a new shape has to
// be added to both switches.
void draw_mouth(cairo_t* cr, double cx, double cy, int shape, bool dog, double angle, const Look& look) {
  const Color lip = lip_color(look, dog);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle * 3.14159265358979 / 180.0);
  if (dog) {
    switch (shape) {
      case 10: dog_w(cr, 24, lip); break;
      // The muzzle line goes on after the open mouth, which would otherwise paint over it.
      case 11: open_mouth(cr, {18, 0, 2, 12, 0, 0, true}, lip); dog_w(cr, 24, lip); break;
      case 12: open_mouth(cr, {22, 2, 3, 20, 0, 0, true}, lip); dog_w(cr, 26, lip); break;
      case 13: open_mouth(cr, {26, 3, 4, 30, 0, 0, true}, lip); dog_w(cr, 28, lip); break;
      case 9: open_mouth(cr, {32, 8, 6, 30, 9, 8, true}, lip); break;
      case 14: dog_w(cr, 24, lip); tongue_out(cr, 30); break;
      case 15: open_mouth(cr, {24, 2, 3, 22, 0, 0, true}, lip); tongue_out(cr, 34); break;
      case 7: cairo_move_to(cr, -20, -6); cairo_curve_to(cr, -8, 6, 8, 6, 20, -6); stroke_line(cr, lip, 4.5); break;
      case 8: oval_mouth(cr, 9, 10, false, lip); break;
      default: {
        static const double kYawn[6][2] = {{12, 4}, {9, 7}, {14, 12}, {18, 18}, {21, 23}, {11, 7}};
        // Shapes 2 to 6 take their radii from the row before their number: 5 gives 21 by 23, with
        // a tongue. Shape 1 is a line and skips the table, so the first row serves only numbers
        // that have no drawing of their own.
        const int i = (shape >= 1 && shape <= 6) ? shape - 1 : 0;
        if (shape == 1) {
          cairo_move_to(cr, -18, 0);
          cairo_curve_to(cr, -6, -4, 6, -4, 18, 0);
          stroke_line(cr, lip, 4.5);
        } else {
          oval_mouth(cr, kYawn[i][0], kYawn[i][1], shape >= 4 && shape <= 5, lip);
        }
      }
    }
    // This early return needs its own restore, or the shift and rotation would stay on the
    // caller's context.
    cairo_restore(cr);
    return;
  }
  // Shapes 2 to 6 open the oval up to 21 by 24 at 5 and close it again at 6. An unknown number
  // falls back to the resting smile.
  switch (shape) {
    case 1:  // tired: a flat, drooping line
      cairo_move_to(cr, -18, 0);
      cairo_curve_to(cr, -8, 3, 8, 3, 18, -2);
      stroke_line(cr, lip, 5);
      break;
    case 2: oval_mouth(cr, 8, 6, false, lip); break;
    case 3: oval_mouth(cr, 13, 12, false, lip); break;
    case 4: oval_mouth(cr, 18, 19, true, lip); break;
    case 5: oval_mouth(cr, 21, 24, true, lip); break;
    case 6: oval_mouth(cr, 11, 7, false, lip); break;
    case 7:  // sad
      cairo_move_to(cr, -20, -8);
      cairo_curve_to(cr, -8, 4, 8, 4, 20, -8);
      stroke_line(cr, lip, 5);
      break;
    case 8: oval_mouth(cr, 10, 12, false, lip); break;
    case 9: open_mouth(cr, {30, 6, 2, 16, 7, 6, false}, lip); break;
    case 10:
      cairo_move_to(cr, -20, 0);
      cairo_line_to(cr, 20, 0);
      stroke_line(cr, lip, 5);
      break;
    case 11: smile(cr, 26, 6, 10, lip, 5); tongue_out(cr, 26); break;
    case 13: open_mouth(cr, {26, 7, 1, 12, 5, 0, true}, lip); break;
    case 14: open_mouth(cr, {30, 9, 2, 19, 7, 0, true}, lip); break;
    case 15: open_mouth(cr, {35, 12, 3, 27, 8, 0, true}, lip); break;
    default: smile(cr, 28, 6, 10, lip, 5); break;  // 12, the resting smile
  }
  cairo_restore(cr);
}

}  // namespace assetgen

namespace assetgen {

// Painted from back to front: a dark copy 6 lower that shows as the panel's thick bottom edge, the
// body with its outline, then a pale gloss. The gloss is inset by 10 on each side, so `w` must be
// more than 20; at a height of 100 it spans 52 to 92 from the bottom.
void glossy_panel(cairo_t* cr, double cx, double cy, double w, double h, double radius, Color base) {
  const double x = cx - w / 2, y = cy - h / 2;
  rounded_rect_path(cr, x, y - 6, w, h, radius);
  set_color(cr, darker(base, 0.55));
  cairo_fill(cr);
  rounded_rect_path(cr, x, y, w, h, radius);
  vertical_gradient(cr, y, darker(base, 0.85), y + h, lighter(base, 0.18));
  // Keeps the path so that the outline follows the same shape.
  cairo_fill_preserve(cr);
  stroke_line(cr, darker(base, 0.5), 4);
  rounded_rect_path(cr, x + 10, y + h * 0.52, w - 20, h * 0.4, radius * 0.7);
  set_color(cr, with_alpha(kWhite, 0.28));
  cairo_fill(cr);
}

void button_label(cairo_t* cr, std::string_view text, double cx, double cy, double size, double max_width,
                  std::string_view lang) {
  TextStyle style;
  style.size = size;
  style.fill = kWhite;
  style.outline = hex(0x3A2A4A);
  style.outline_width = size * 0.22;
  style.lang = std::string(lang);
  // Tall scripts (Devanagari's marks above and below) shrink to the height of a Latin label.
  style = fit_text(cr, text, style, max_width, size * 1.3);
  // Set again because fit_text may have made the text smaller: a label of 40 starts with an
  // outline of 8.8, and one shrunk to 30 needs 6.6 to keep its proportions.
  style.outline_width = style.size * 0.22;
  draw_text(cr, text, cx, cy, style);
}

// The same layering as glossy_panel on a circle, with the dark copy 5 lower and the light coming
// from the upper left. cairo_arc draws a line from an existing current point, so the caller must
// not leave a path open.
void round_button(cairo_t* cr, double cx, double cy, double r, Color base) {
  cairo_arc(cr, cx, cy - 5, r, 0, 6.2832);
  set_color(cr, darker(base, 0.55));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 6.2832);
  radial_gradient(cr, cx - r * 0.3, cy + r * 0.4, r * 1.6, lighter(base, 0.3), darker(base, 0.85));
  cairo_fill_preserve(cr);
  stroke_line(cr, darker(base, 0.5), 4);
  ellipse_path(cr, cx, cy + r * 0.45, r * 0.62, r * 0.3);
  set_color(cr, with_alpha(kWhite, 0.3));
  cairo_fill(cr);
}

}  // namespace assetgen
