// The four children's rig parts: face, ears, nose, hair (and character 4's back hair) in face-local
// coordinates, and the body in its own coordinates. Each child has its own skin, hair and clothes.
#include "art.h"
#include "recipes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Measures in face-local coordinates, where y grows upwards: top is 152 and the chin lies 40 below
// the lips. The face and the hair both work from this struct, so a change here moves or resizes
// the two together.
struct Head {
  double cx;    // the face's centre line (x of the nose)
  double hw;    // half width at the cheeks
  double top;   // forehead, under the hair
  double side;  // height of the widest part
  double chin;
};

// The centre line, cheek height and chin come from the rig's nose, eye and lip offsets, so the
// head follows when those move. The half width and the forehead are fixed numbers. Many hair
// heights are also fixed numbers further down and do not follow.
Head head_of(int c) {
  const Vec lips = kid_offset(c, "lips");
  const Vec nose = kid_offset(c, "nose");
  const Vec eye = eye_of(c, -1).centre;
  Head h;
  h.cx = nose.x;
  h.hw = c == 4 ? 109 : (c == 3 ? 121 : 125);
  // Each hair cap peaks at its own top + 4 on the centre line, the lowest at 160, so 152 keeps the
  // forehead's edge under the hair.
  h.top = 152;
  h.side = eye.y + 6;
  h.chin = lips.y - 40;
  return h;
}

// Four curves run from the forehead down the right cheek to the chin and back up the left. The
// handles are level at forehead and chin and upright at the cheeks, which makes the joins smooth.
// That holds while side stays below top - 62, which is 90; higher up, the cheek handle would point
// the wrong way and kink the outline.
void face_path(cairo_t* cr, const Head& h) {
  const double x = h.cx;
  cairo_move_to(cr, x, h.top);
  cairo_curve_to(cr, x + h.hw * 0.62, h.top, x + h.hw, h.top - 62, x + h.hw, h.side);
  cairo_curve_to(cr, x + h.hw, h.side - 72, x + h.hw * 0.56, h.chin, x, h.chin);
  cairo_curve_to(cr, x - h.hw * 0.56, h.chin, x - h.hw, h.side - 72, x - h.hw, h.side);
  cairo_curve_to(cr, x - h.hw, h.top - 62, x - h.hw * 0.62, h.top, x, h.top);
  cairo_close_path(cr);
}

void draw_face(cairo_t* cr, int c) {
  const Head h = head_of(c);
  const Look& lk = look(c);
  face_path(cr, h);
  radial_gradient(cr, h.cx - 20, h.side + 30, h.hw * 1.5, lighter(lk.skin, 0.12), darker(lk.skin, 0.93));
  cairo_fill_preserve(cr);
  stroke_line(cr, outline_of(lk.skin), 4.5);
  // Rosy cheeks.
  const Vec lips = kid_offset(c, "lips");
  for (int s : {-1, 1})
    soft_spot(cr, h.cx + s * h.hw * 0.6, lips.y + 28, 24, 15, with_alpha(hex(0xFF6F7F), c == 4 ? 0.35 : 0.45));
  // Freckles for the ginger boy.
  if (c == 3) {
    Rng rng(31);
    for (int i = 0; i < 10; ++i) {
      // Freckles 0 to 4 go left of the centre line and 5 to 9 right of it, five on each cheek.
      double s = i < 5 ? -1 : 1;
      cairo_arc(cr, h.cx + s * rng.range(40, 72), lips.y + rng.range(30, 52), 2.2, 0, 2 * kPi);
      set_color(cr, with_alpha(hex(0xB8673A), 0.7));
      cairo_fill(cr);
    }
  }
}

void draw_ear(cairo_t* cr, int c, int side) {
  const Look& lk = look(c);
  const Vec at = kid_offset(c, side < 0 ? "ear_L" : "ear_R");
  const double x = at.x + side * 5;
  const double y = at.y;
  ellipse_path(cr, x, y, 21, 31, side * -8);
  set_color(cr, lk.skin);
  cairo_fill(cr);
  // The outline only on the outer side: the inner half melts into the face it covers.
  cairo_save(cr);
  // The clip reaches 40 outwards from the ear's centre but only 6 inwards: x - 40 to x + 6 on the
  // left, x - 6 to x + 40 on the right. Filling and clipping both use up the path, so the ellipse
  // is built again for the stroke.
  cairo_rectangle(cr, side < 0 ? x - 40 : x - 6, y - 50, 46, 100);
  cairo_clip(cr);
  ellipse_path(cr, x, y, 21, 31, side * -8);
  stroke_line(cr, outline_of(lk.skin), 4);
  cairo_restore(cr);
  cairo_move_to(cr, x + side * 9, y + 14);
  cairo_curve_to(cr, x + side * 2, y + 20, x - side * 6, y + 4, x + side * 4, y - 14);
  stroke_line(cr, darker(lk.skin, 0.78), 4);
}

void draw_nose(cairo_t* cr, int c) {
  const Look& lk = look(c);
  const Vec n = kid_offset(c, "nose");
  const Color shade = darker(lk.skin, 0.8);
  if (lk.girl) {
    ellipse_path(cr, n.x, n.y, 9, 7);
    set_color(cr, mix(lk.skin, shade, 0.6));
    cairo_fill(cr);
    cairo_arc(cr, n.x - 2, n.y + 2, 2.5, 0, 2 * kPi);
    set_color(cr, with_alpha(kWhite, 0.7));
    cairo_fill(cr);
  } else {
    cairo_move_to(cr, n.x - 9, n.y + 2);
    // Both handles lie below the ends, so this is an open U: from ends at n.y + 2 it sinks to a
    // quarter of 2 plus three quarters of -9, or n.y - 6.25.
    cairo_curve_to(cr, n.x - 8, n.y - 9, n.x + 8, n.y - 9, n.x + 9, n.y + 2);
    stroke_line(cr, shade, 4.5);
    cairo_arc(cr, n.x - 1, n.y + 3, 3, 0, 2 * kPi);
    set_color(cr, with_alpha(kWhite, 0.5));
    cairo_fill(cr);
  }
}

// ---- hair

struct Cap {
  // The last three are heights: top is the crown (the path peaks 4 above it), side_bottom is where
  // the hair ends beside the temples, and fringe is where the forehead edge meets the temple
  // strands.
  double cx, hw, top, side_bottom, fringe;
};

// The crown of hair over the forehead down both temples; `fringe` draws the lower edge across the
// forehead from right to left, starting at (cx + hw - 26, fringe).
template <typename Fringe>
void cap_path(cairo_t* cr, const Cap& k, Fringe fringe) {
  // The path starts at the lower left, goes over the crown to the right temple, and returns along
  // the forehead. It is only built here; the caller fills and strokes it.
  const double x = k.cx;
  const double out = k.hw + 10;
  cairo_move_to(cr, x - out, k.side_bottom);
  cairo_curve_to(cr, x - out - 8, k.top - 70, x - k.hw * 0.7, k.top + 4, x, k.top + 4);
  cairo_curve_to(cr, x + k.hw * 0.7, k.top + 4, x + out + 8, k.top - 70, x + out, k.side_bottom);
  // Each temple strand runs from hw + 10 outside to hw - 12 inside, 22 units wide, so it straddles
  // the edge of the face and hides the join.
  cairo_line_to(cr, x + k.hw - 12, k.side_bottom);
  cairo_curve_to(cr, x + k.hw - 12, k.fringe - 10, x + k.hw - 20, k.fringe, x + k.hw - 26, k.fringe);
  // The callback must only append segments to the current path and stop at x = to. Its final
  // height may differ from k.fringe, because the next curve starts wherever it stopped: one caller
  // ends at 34 with a fringe of 60. Starting a new path or stroking inside it would lose the
  // crown.
  fringe(x + k.hw - 26, x - k.hw + 26);
  cairo_curve_to(cr, x - k.hw + 20, k.fringe, x - k.hw + 12, k.fringe - 10, x - k.hw + 12, k.side_bottom);
  cairo_close_path(cr);
}

// Angles run anticlockwise from the right because y points up, so 0.58 to 0.82 pi is a gleam on
// the upper left. Without the new path, cairo would draw a line from any current point to the
// start of the arc.
void shine(cairo_t* cr, double x, double y, double r, double a0, double a1, Color c) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, a0, a1);
  stroke_line(cr, with_alpha(c, 0.55), 7);
}

void bow(cairo_t* cr, double x, double y, double angle, Color c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle * kPi / 180);
  // The loops are mirror images that meet at the origin. The knot is drawn after them to cover the
  // point where they join.
  for (int s : {-1, 1}) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, s * 14, 22, s * 34, 18, s * 32, 0);
    cairo_curve_to(cr, s * 34, -18, s * 14, -22, 0, 0);
    cairo_close_path(cr);
    fill_outline(cr, c, darker(c, 0.6), 3);
  }
  cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
  fill_outline(cr, lighter(c, 0.2), darker(c, 0.6), 3);
  cairo_restore(cr);
}

// Painted from back to front: tails first, then the crown over their roots, then the bows over the
// joins. Changing the order would expose the overlapping outlines.
void hair_girl_pigtails(cairo_t* cr, int c) {
  const Head h = head_of(c);
  const Look& lk = look(c);
  const Color line = outline_of(lk.hair);
  for (int s : {-1, 1}) {
    // The tail's root under the bow, closing the gap between tail and crown.
    ellipse_path(cr, h.cx + s * (h.hw + 22), 54, 24, 34, s * 10);
    fill_outline(cr, lk.hair, line, 4);
    ellipse_path(cr, h.cx + s * (h.hw + 60), 18, 31, 58, s * 24);
    fill_outline(cr, lk.hair, line, 4);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, h.cx + s * (h.hw + 46 + i * 10), 58 - i * 4);
      cairo_curve_to(cr, h.cx + s * (h.hw + 58 + i * 10), 20, h.cx + s * (h.hw + 62 + i * 8), -10, h.cx + s * (h.hw + 72 + i * 6), -28);
    }
    // The three strands are separate pieces of one path, so a single stroke draws them all.
    stroke_line(cr, darker(lk.hair, 0.8), 3);
  }
  cap_path(cr, {h.cx, h.hw, 180, -14, 48}, [&](double from, double to) {
    const int n = 5;
    // With hw = 125 the fringe spans 2 * 125 - 52 = 198 units, giving five locks 39.6 wide. A lock
    // with both ends at 50 and handles at 22 dips to 0.25 * 50 + 0.75 * 22 = 29.
    const double step = (from - to) / n;
    for (int i = 0; i < n; ++i) {
      double x0 = from - i * step;
      double x1 = x0 - step;
      cairo_curve_to(cr, x0 - step * 0.2, 22, x1 + step * 0.2, 22, x1, 50);
    }
  });
  radial_gradient(cr, h.cx - 30, 150, 220, lighter(lk.hair, 0.2), darker(lk.hair, 0.85));
  cairo_fill_preserve(cr);
  stroke_line(cr, line, 4.5);
  shine(cr, h.cx - 10, 60, 100, 0.58 * kPi, 0.82 * kPi, kWhite);
  for (int s : {-1, 1}) bow(cr, h.cx + s * (h.hw + 16), 80, s * -20, lk.accent);
}

void hair_girl_puff(cairo_t* cr, int c) {
  const Head h = head_of(c);
  const Look& lk = look(c);
  const Color line = outline_of(lk.hair);
  // Two puffs high on the head, each a cloud of curls (kept low enough for the makeover's higher head).
  for (int side : {-1, 1}) {
    const double px = h.cx + side * (h.hw - 18);
    const double py = 102;  // the makeover shows the head high: the puffs must stay on screen
    for (int i = 0; i < 8; ++i) {
      double a = i * 2 * kPi / 8;
      cairo_arc(cr, px + 23 * std::cos(a), py + 20 * std::sin(a), 19, 0, 2 * kPi);
      fill_outline(cr, lk.hair, line, 4);
    }
    // The eight curls reach almost to the middle of the puff, so their outlines cross there. This
    // plain disc of radius 32 covers the crossings and leaves only the scalloped rim, which
    // extends to about 40.
    cairo_arc(cr, px, py, 32, 0, 2 * kPi);
    set_color(cr, lighter(lk.hair, 0.08));
    cairo_fill(cr);
    shine(cr, px - 6, py + 4, 22, 0.6 * kPi, 0.95 * kPi, kWhite);
  }
  // Side curls by the temples.
  for (int s : {-1, 1})
    for (int i = 0; i < 3; ++i) {
      // The centres sit at heights 70, 44 and 18. The 26 between them is less than the 34
      // diameter, so the curls overlap with no gap.
      cairo_arc(cr, h.cx + s * (h.hw + 4), 70 - i * 26, 17, 0, 2 * kPi);
      fill_outline(cr, lk.hair, line, 3.5);
    }
  // The crown is kept low: the makeover shows the head high, and the top edge must not cut it.
  cap_path(cr, {h.cx, h.hw, 158, -6, 60}, [&](double from, double to) {
    // One smooth fringe swept from high on the right to low on the left.
    cairo_curve_to(cr, from - 40, 40, to + 80, 74, to, 34);
  });
  radial_gradient(cr, h.cx - 30, 140, 220, lighter(lk.hair, 0.18), darker(lk.hair, 0.8));
  cairo_fill_preserve(cr);
  stroke_line(cr, line, 4.5);
  shine(cr, h.cx + 10, 60, 100, 0.25 * kPi, 0.45 * kPi, kWhite);
  // Headband across the crown.
  cairo_move_to(cr, h.cx - h.hw - 4, 86);
  cairo_curve_to(cr, h.cx - h.hw * 0.6, 160, h.cx + h.hw * 0.6, 160, h.cx + h.hw + 4, 86);
  // The wide dark stroke is the band's border: the 14-wide stroke on the same curve leaves 3 units
  // showing on each side. Stroking clears the path, so the curve is given twice and both copies
  // must stay equal.
  stroke_line(cr, darker(lk.accent, 0.65), 20);
  cairo_move_to(cr, h.cx - h.hw - 4, 86);
  cairo_curve_to(cr, h.cx - h.hw * 0.6, 160, h.cx + h.hw * 0.6, 160, h.cx + h.hw + 4, 86);
  stroke_line(cr, lk.accent, 14);
  // A flower on the band.
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * kPi / 5 + 0.3;
    cairo_arc(cr, h.cx + 34 + 12 * std::cos(a), 134 + 12 * std::sin(a), 9, 0, 2 * kPi);
    fill_outline(cr, hex(0xFF5C8A), darker(hex(0xFF5C8A), 0.6), 2.5);
  }
  cairo_arc(cr, h.cx + 34, 134, 7, 0, 2 * kPi);
  fill_outline(cr, hex(0xFFE066), darker(hex(0xFFE066), 0.6), 2);
}

void hair_boy_spikes(cairo_t* cr, int c) {
  const Head h = head_of(c);
  const Look& lk = look(c);
  const Color line = outline_of(lk.hair);
  // Spikes on the crown.
  const int spikes = 7;
  cairo_move_to(cr, h.cx - h.hw - 4, 96);
  for (int i = 0; i < spikes; ++i) {
    // t runs from 0 at the left to 1 at the right and becomes an angle from pi down to 0. Spike i
    // starts at i / 7 and has its tip half a step on; the next spike's start, or the line after
    // the loop, closes its right side.
    double t0 = static_cast<double>(i) / spikes;
    double t1 = (i + 0.5) / spikes;
    double a0 = kPi * (1 - t0);
    double a1 = kPi * (1 - t1);
    double base_r = h.hw + 4;
    cairo_line_to(cr, h.cx + base_r * std::cos(a0), 96 + 66 * std::sin(a0));
    // Short enough to stay on the screen where the makeover shows the head high.
    double tip_r = base_r + 28 + (i % 2) * 8;
    // Odd spikes are longer than even ones. The middle one, i = 3, points straight up and reaches
    // 96 + 66 + 8 + 6 = 176, the highest point of this hair.
    cairo_line_to(cr, h.cx + tip_r * std::cos(a1), 96 + (66 + 8 + (i % 2) * 6) * std::sin(a1));
  }
  cairo_line_to(cr, h.cx + h.hw + 4, 96);
  cairo_close_path(cr);
  fill_outline(cr, lk.hair, line, 4.5);
  cap_path(cr, {h.cx, h.hw, 156, 20, 66}, [&](double from, double to) {
    const int n = 6;
    const double step = (from - to) / n;
    for (int i = 0; i < n; ++i) {
      double x0 = from - i * step;
      // Straight lines make a zigzag whose points hang alternately at 38 and 46 and return to 70
      // in between.
      cairo_line_to(cr, x0 - step * 0.5, 38 + (i % 2) * 8);
      cairo_line_to(cr, x0 - step, 70);
    }
  });
  radial_gradient(cr, h.cx - 30, 150, 220, lighter(lk.hair, 0.2), darker(lk.hair, 0.8));
  cairo_fill_preserve(cr);
  stroke_line(cr, line, 4.5);
  shine(cr, h.cx - 20, 80, 90, 0.6 * kPi, 0.8 * kPi, kWhite);
}

// Two passes, so that a later curl's disc cannot paint over the highlight of its neighbour.
void curls(cairo_t* cr, const std::vector<Vec>& at, double r, Color fill, Color line) {
  for (const auto& p : at) {
    cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
    fill_outline(cr, fill, line, 3.5);
  }
  for (const auto& p : at) {
    cairo_new_path(cr);
    cairo_arc(cr, p.x - 2, p.y + 1, r * 0.55, 0.7 * kPi, 1.6 * kPi);
    stroke_line(cr, lighter(fill, 0.25), 3);
  }
}

void hair_boy_curls(cairo_t* cr, int c) {
  const Head h = head_of(c);
  const Look& lk = look(c);
  const Color line = lighter(lk.hair, 0.15);
  cap_path(cr, {h.cx, h.hw, 176, -2, 70}, [&](double from, double to) {
    const int n = 6;
    const double step = (from - to) / n;
    for (int i = 0; i < n; ++i) {
      double x0 = from - i * step;
      double x1 = x0 - step;
      cairo_curve_to(cr, x0, 44, x1, 44, x1, 70);
    }
  });
  fill_outline(cr, lk.hair, line, 3);
  std::vector<Vec> at;
  for (int i = 0; i < 11; ++i) {
    // Eleven curls spread evenly from 0.06 to 0.94 pi, right to left over the crown, stopping just
    // short of the horizontal at both ends.
    double a = kPi * (0.06 + 0.88 * i / 10.0);
    at.push_back({h.cx + (h.hw + 2) * std::cos(a), 98 + 68 * std::sin(a)});  // on screen in the makeover
  }
  // A second row crosses the forehead. With hw = 109 it runs from cx - 79 to cx + 79 in steps of
  // 31.6, less than the 40 diameter, so the curls overlap.
  for (int i = 0; i < 6; ++i) at.push_back({h.cx - h.hw + 30 + i * (2 * h.hw - 60) / 5.0, 74.0 + (i % 2) * 6});
  curls(cr, at, 20, lk.hair, line);
}

void hair_back(cairo_t* cr) {
  const Head h = head_of(4);
  const Look& lk = look(4);
  const Color line = lighter(lk.hair, 0.15);
  // Low enough that the curls stay on screen where the makeover shows the head high.
  const double ry = 116;
  ellipse_path(cr, h.cx, 70, h.hw + 36, ry);
  fill_outline(cr, lk.hair, line, 3);
  std::vector<Vec> at;
  for (int i = 0; i < 14; ++i) {
    // Angles run from -0.28 to 1.28 pi, which rings the top and sides and leaves the bottom 0.44
    // pi without curls.
    double a = -0.28 * kPi + 1.56 * kPi * i / 13.0;
    at.push_back({h.cx + (h.hw + 34) * std::cos(a), 70 + ry * std::sin(a)});
  }
  curls(cr, at, 22, lk.hair, line);
}

// ---- body, in body-local coordinates

void limb(cairo_t* cr, const std::vector<Vec>& pts, double width, Color fill) {
  // Needs at least two points. Three give a curve with both handles on the middle one, so the limb
  // bends towards the elbow without touching it; any other count draws a straight line through the
  // first two. The path is built twice because stroking clears it, and the wider first stroke
  // leaves a 4-unit outline on each side.
  auto path = [&] {
    cairo_move_to(cr, pts[0].x, pts[0].y);
    if (pts.size() == 3)
      cairo_curve_to(cr, pts[1].x, pts[1].y, pts[1].x, pts[1].y, pts[2].x, pts[2].y);
    else
      cairo_line_to(cr, pts[1].x, pts[1].y);
  };
  path();
  stroke_line(cr, outline_of(fill), width + 8);
  path();
  stroke_line(cr, fill, width);
}

// The thumb goes first so that the palm covers its root; side mirrors its offset and tilt.
void hand(cairo_t* cr, Vec at, int side, Color skin) {
  ellipse_path(cr, at.x + side * 12, at.y + 10, 9, 13, side * 30);
  fill_outline(cr, skin, outline_of(skin), 3.5);
  cairo_arc(cr, at.x, at.y, 22, 0, 2 * kPi);
  fill_outline(cr, skin, outline_of(skin), 4);
}

void emblem(cairo_t* cr, int c, double x, double y) {
  const Look& lk = look(c);
  const Color e = c == 2 ? hex(0xFFFFFF) : lk.shirt_trim;
  switch (c) {
    case 1: heart_path(cr, x, y, 20); break;
    case 2: star_path(cr, x, y, 24, 10, 5); break;
    case 3:
      cairo_move_to(cr, x + 6, y + 28);
      cairo_line_to(cr, x - 14, y - 2);
      cairo_line_to(cr, x, y - 2);
      cairo_line_to(cr, x - 8, y - 28);
      cairo_line_to(cr, x + 16, y + 6);
      cairo_line_to(cr, x + 2, y + 6);
      cairo_close_path(cr);
      break;
    default:
      cairo_arc(cr, x, y, 17, 0, 2 * kPi);
      break;
  }
  fill_outline(cr, with_alpha(e, 0.95), darker(lk.shirt, 0.6), 3);
  // The ring needs its own path and stroke after the disc is finished, so that it lies across the
  // front.
  if (c == 4) {
    ellipse_path(cr, x, y, 30, 8, 18);
    stroke_line(cr, e, 4);
  }
}

// Painted from back to front, each garment hiding the ends of what it covers: the legs start at
// -40, inside the shorts, and the torso is drawn over the inner ends of the sleeves.
void draw_body(cairo_t* cr, int c) {
  const Look& lk = look(c);
  const double ax = kTrunkAxis;
  // Neck.
  rounded_rect_path(cr, ax - 23, 150, 46, 100, 14);
  fill_outline(cr, darker(lk.skin, 0.92), outline_of(lk.skin), 4);
  // Arms, reaching out and down to the hands.
  for (int s : {-1, 1}) {
    const Arm a = kid_arm(s);
    limb(cr, {a.shoulder, a.elbow, a.wrist}, kArmWidth, lk.skin);
  }
  // Legs and bare feet.
  limb(cr, {{ax - 32, -40}, {kFootLeft.x + 6, kFootLeft.y + 12}}, 44, lk.skin);
  limb(cr, {{ax + 32, -40}, {kFootRight.x - 6, kFootRight.y + 12}}, 44, lk.skin);
  for (int s : {-1, 1}) {
    const Vec f = s < 0 ? kFootLeft : kFootRight;
    ellipse_path(cr, f.x + s * 8, f.y - 2, 34, 17);
    fill_outline(cr, lk.skin, outline_of(lk.skin), 4);
  }
  // Shorts.
  cairo_move_to(cr, ax - 80, 8);
  cairo_line_to(cr, ax + 80, 8);
  cairo_line_to(cr, ax + 88, -104);
  cairo_line_to(cr, ax + 8, -104);
  cairo_line_to(cr, ax, -62);
  cairo_line_to(cr, ax - 8, -104);
  cairo_line_to(cr, ax - 88, -104);
  cairo_close_path(cr);
  fill_outline(cr, lk.shorts, outline_of(lk.shorts), 4);
  cairo_move_to(cr, ax, -8);
  cairo_line_to(cr, ax, -58);
  stroke_line(cr, darker(lk.shorts, 0.75), 3);
  // Shirt with short sleeves, the arms coming out of the middle of their openings.
  for (int s : {-1, 1}) {
    sleeve_path(cr, {0, 0}, s, kBodySleeve, kBodySleeveHalf, {ax + s * 60, 196}, {ax + s * 50, 112});
    fill_outline(cr, lk.shirt, outline_of(lk.shirt), 4);
  }
  cairo_move_to(cr, ax - 30, 200);
  cairo_curve_to(cr, ax - 16, 180, ax + 16, 180, ax + 30, 200);
  cairo_line_to(cr, ax + 70, 192);
  cairo_curve_to(cr, ax + 80, 120, ax + 76, 40, ax + 80, -22);
  // The hem at -22 hangs 30 units below the top of the shorts at 8, so no skin shows between them.
  cairo_line_to(cr, ax - 80, -22);
  cairo_curve_to(cr, ax - 76, 40, ax - 80, 120, ax - 70, 192);
  cairo_close_path(cr);
  vertical_gradient(cr, -22, darker(lk.shirt, 0.88), 200, lighter(lk.shirt, 0.1));
  cairo_fill_preserve(cr);
  stroke_line(cr, outline_of(lk.shirt), 4);
  // Repeats the neckline from the shirt's outline so that the trim lies exactly on its edge;
  // change both together.
  cairo_move_to(cr, ax - 30, 200);
  cairo_curve_to(cr, ax - 16, 180, ax + 16, 180, ax + 30, 200);
  stroke_line(cr, lk.shirt_trim, 6);
  cairo_move_to(cr, ax - 78, -10);
  cairo_line_to(cr, ax + 78, -10);
  stroke_line(cr, with_alpha(lk.shirt_trim, 0.8), 5);
  emblem(cr, c, ax, 90);
  // Hands over the sleeves' ends.
  hand(cr, kHandLeft, -1, lk.skin);
  hand(cr, kHandRight, 1, lk.skin);
}

std::string n(int v) { return std::to_string(v); }

// Rounds up to an even number, 7.2 to 8 and 8 to 8, so that a centred picture has whole pixels on
// both sides of its middle.
int even(double v) { return static_cast<int>(std::ceil(v / 2.0)) * 2; }

// A picture around a placement that covers the face-local box [x0, x1] x [y0, y1].
Recipe head_part(const std::string& name, int c, const std::string& role, double x0, double x1, double y0, double y1,
                 DrawFn draw) {
  // The picture is centred on the placement point, so the farther side of the box sets the half
  // size, plus a margin of 6. Dividing by fx and fy turns units into pixels: a box from -30 to 40
  // around 0 with fx = 0.5 gives 2 * 46 / 0.5 = 184 pixels.
  Placement p = kid_placement(c, role);
  const double hw = std::max(p.x - x0, x1 - p.x) + 6;
  const double hh = std::max(p.y - y0, y1 - p.y) + 6;
  return make_recipe(name, even(2 * hw / p.fx), even(2 * hh / p.fy), p, std::move(draw));
}

}  // namespace

// Adds six pictures per child and one back hair, 25 in all. The drawing functions capture by value
// because the recipes outlive these loop variables.
void add_kid_recipes(std::vector<Recipe>& out) {
  for (int c = 1; c <= 4; ++c) {
    const std::string p = "char" + n(c);
    const Head h = head_of(c);
    out.push_back(head_part(p + "_face.png", c, "face", h.cx - h.hw - 4, h.cx + h.hw + 4, h.chin - 4, h.top + 4,
                            [c](cairo_t* cr) { draw_face(cr, c); }));
    for (int side : {-1, 1}) {
      const std::string role = side < 0 ? "ear_L" : "ear_R";
      const Vec e = kid_offset(c, role);
      out.push_back(head_part(p + "_" + role + ".png", c, role, e.x - 30, e.x + 30, e.y - 38, e.y + 38,
                              [c, side](cairo_t* cr) { draw_ear(cr, c, side); }));
    }
    const Vec nose = kid_offset(c, "nose");
    out.push_back(head_part(p + "_nose.png", c, "nose", nose.x - 14, nose.x + 14, nose.y - 12, nose.y + 12,
                            [c](cairo_t* cr) { draw_nose(cr, c); }));
    struct Bounds {
      double x0, x1, y0, y1;
    };
    // One row per character, in order, indexed by c - 1. Each box must hold all that the hair
    // function draws, outlines included, or the picture cuts it off. The pigtails, for example,
    // are centred at hw + 60 and reach about 39 further with tilt and outline, just inside hw +
    // 100.
    const Bounds hb[4] = {{h.cx - h.hw - 100, h.cx + h.hw + 100, -50, 190},
                          {h.cx - h.hw - 30, h.cx + h.hw + 30, -30, 200},
                          {h.cx - h.hw - 60, h.cx + h.hw + 60, 10, 205},
                          {h.cx - h.hw - 30, h.cx + h.hw + 30, -30, 205}};
    const Bounds& b = hb[c - 1];
    out.push_back(head_part(p + "_hair.png", c, "hair", b.x0, b.x1, b.y0, b.y1, [c](cairo_t* cr) {
      switch (c) {
        case 1: hair_girl_pigtails(cr, c); break;
        case 2: hair_girl_puff(cr, c); break;
        case 3: hair_boy_spikes(cr, c); break;
        default: hair_boy_curls(cr, c); break;
      }
    }));
    out.push_back(make_recipe(p + "_body.png", 430, 560, at_point(0, 0), [c](cairo_t* cr) { draw_body(cr, c); }));
  }
  const Head h4 = head_of(4);
  // The back curls reach hw + 34 + 22 plus half their outline, just under hw + 58, so 62 leaves
  // room. Raise it if the curls grow.
  out.push_back(head_part("char4_hair_back.png", 4, "hair_back", h4.cx - h4.hw - 62, h4.cx + h4.hw + 62, -105, 245,
                          [](cairo_t* cr) { hair_back(cr); }));
}

}  // namespace assetgen
