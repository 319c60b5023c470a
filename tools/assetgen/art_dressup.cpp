// The dress-up scene: the room, the category buttons, and ten items per category (two pairs of girls'
// trousers), each category at one size, drawn where the child's body and head are in that scene.
#include "art.h"
#include "recipes.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// A full turn of 2 * kPi serves both the circles drawn with cairo_arc and the five-petalled
// flowers, whose petals are spaced by 2 * kPi * k / 5.
constexpr double kPi = 3.14159265358979323846;

// Both colours are 0xRRGGBB values passed through hex(). The second one is also compared with
// plain 0xFFFFFF where white gets replaced, so white has to be written exactly that way. A pattern
// number without a case of its own falls to the plain one with a band.
struct Style {
  std::uint32_t base, second;
  int pattern;  // see fill_pattern
};

// Ten looks per category, each its own colours and pattern.
const Style kStyles[10] = {
    {0xFF6F91, 0xFFFFFF, 1}, {0x42A5F5, 0xFFEB3B, 2}, {0x66BB6A, 0xFFFFFF, 3}, {0xFFA726, 0x6D4C41, 4},
    {0xAB47BC, 0xF8BBD0, 5}, {0x26C6DA, 0xFFFFFF, 6}, {0xEF5350, 0xFFD54F, 7}, {0x8D6E63, 0xFFF3E0, 8},
    {0xFFEE58, 0xEC407A, 9}, {0x5C6BC0, 0x80DEEA, 0},
};

// Fills the clip area with a pattern in the style's second colour over its base.
void fill_pattern(cairo_t* cr, const Style& s, double x0, double y0, double x1, double y1) {
  // Nothing here limits the drawing to the box: dots, stars and slanted lines run past its edges.
  // The caller must have set a clip first, as patterned() does.
  const Color base = hex(s.base), second = hex(s.second);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  vertical_gradient(cr, y0, darker(base, 0.88), y1, lighter(base, 0.12));
  cairo_fill(cr);
  // This colour serves the cases that fill shapes. The ones that stroke pass their colour to
  // stroke_line, and the rainbow sets its own for each band.
  set_color(cr, with_alpha(second, 0.9));
  switch (s.pattern) {
    case 1:  // polka dots
      // Odd rows start half a step to the right so that the dots interlock. At y0 + 26 the row
      // number is 26 / 26 = 1, which moves the first dot to x0 + 13; at y0 + 52 it is 2 and the
      // shift is 0 again.
      for (double y = y0; y < y1; y += 26)
        for (double x = x0 + (static_cast<int>((y - y0) / 26) % 2) * 13; x < x1; x += 26) {
          cairo_arc(cr, x, y, 6, 0, 2 * kPi);
          cairo_fill(cr);
        }
      break;
    case 2:  // stripes
      for (double y = y0; y < y1; y += 30) {
        cairo_rectangle(cr, x0, y, x1 - x0, 12);
        cairo_fill(cr);
      }
      break;
    case 3:  // hearts
      // Rows begin 10 above y0, but the cast drops that part: the first row gives 10 / 34 = 0 and
      // the second 44 / 34 = 1. The half-step shift therefore still alternates.
      for (double y = y0 + 10; y < y1; y += 34)
        for (double x = x0 + (static_cast<int>((y - y0) / 34) % 2) * 17; x < x1; x += 34) {
          heart_path(cr, x, y, 8);
          cairo_fill(cr);
        }
      break;
    case 4:  // checks
      // Squares are 24 wide at a step of 48, so half of a row stays in the base colour. Odd rows
      // shift by one square, which puts their squares over the gaps of the row below.
      for (double y = y0; y < y1; y += 24)
        for (double x = x0 + (static_cast<int>((y - y0) / 24) % 2) * 24; x < x1; x += 48) {
          cairo_rectangle(cr, x, y, 24, 24);
          cairo_fill(cr);
        }
      break;
    case 5:  // stars
      for (double y = y0 + 10; y < y1; y += 36)
        for (double x = x0 + (static_cast<int>((y - y0) / 36) % 2) * 18; x < x1; x += 36) {
          star_path(cr, x, y, 9, 4, 5);
          cairo_fill(cr);
        }
      break;
    case 6:  // zigzag
      for (double y = y0; y < y1; y += 32) {
        cairo_move_to(cr, x0, y);
        for (double x = x0; x < x1; x += 20) cairo_line_to(cr, x + 10, y + ((static_cast<int>((x - x0) / 10)) % 2 ? -8 : 8));
        stroke_line(cr, with_alpha(second, 0.9), 5);
      }
      break;
    case 7:  // flowers
      for (double y = y0 + 12; y < y1; y += 40)
        for (double x = x0 + (static_cast<int>((y - y0) / 40) % 2) * 20; x < x1; x += 40) {
          for (int k = 0; k < 5; ++k) {
            // Five overlapping discs of radius 4.5 sit 72 degrees apart on a ring of radius 6 to
            // make a flower.
            double a = 2 * kPi * k / 5;
            cairo_arc(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 4.5, 0, 2 * kPi);
            cairo_fill(cr);
          }
        }
      break;
    case 8:  // diagonal stripes
      // The lines rise at 45 degrees, moving right by the box's height on their way up. Starting
      // one height to the left of x0 brings the first line to the top left corner; starting at x0
      // would leave that corner bare.
      for (double x = x0 - (y1 - y0); x < x1; x += 28) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x + (y1 - y0), y1);
        stroke_line(cr, with_alpha(second, 0.9), 8);
      }
      break;
    case 9:  // rainbow bands
      // The bands ignore the second colour and split the height into six equal parts, red lowest
      // since y grows upwards. At 0.75 opacity the base gradient tints them.
      for (int i = 0; i < 6; ++i) {
        static const std::uint32_t kBands[] = {0xF44336, 0xFF9800, 0xFFEB3B, 0x4CAF50, 0x2196F3, 0x9C27B0};
        double h = (y1 - y0) / 6;
        cairo_rectangle(cr, x0, y0 + i * h, x1 - x0, h);
        set_color(cr, with_alpha(hex(kBands[i]), 0.75));
        cairo_fill(cr);
      }
      break;
    default: {  // plain with a sparkle band
      cairo_rectangle(cr, x0, (y0 + y1) / 2 - 8, x1 - x0, 16);
      cairo_fill(cr);
      break;
    }
  }
}

// Fills `path` (called to build it) with the style's pattern, then outlines it.
template <typename Path>
void patterned(cairo_t* cr, const Style& s, Path path, double x0, double y0, double x1, double y1) {
  // The box must enclose the whole path, because the part of the shape outside it gets no fill.
  // The path callback runs twice, so it has to build the same outline both times and must not
  // depend on changing state.
  cairo_save(cr);
  path();
  // cairo_clip uses up the current path, which is why the path is built again for the outline.
  cairo_clip(cr);
  fill_pattern(cr, s, x0, y0, x1, y1);
  // The clip has to go before stroking: the line straddles the path, and its outer half would
  // otherwise be cut off.
  cairo_restore(cr);
  path();
  stroke_line(cr, outline_of(hex(s.base)), 4);
}

Vec body() {
  // The garments add their offsets to this origin of the body sprite in the dress-up scene, so
  // moving the sprite in the rig moves the clothes with it.
  const RigSprite b = rig_sprite(1, RigScene::dressup, "body");
  return {b.x, b.y};
}
double axis() { return body().x + kTrunkAxis; }

// The frocks' puffed sleeves: ellipses along the upper arm, their middle kPuffMiddle from the
// shoulder.
constexpr double kPuffMiddle = 24, kPuffAlong = 34, kPuffAcross = 33;

// Items count from 1, hence item - 1. The sleeves go first so that the bodice covers their inner
// ends, then the dress itself, then the sash and heart on top.
void frock(cairo_t* cr, int item) {
  const Style& s = kStyles[item - 1];
  const Vec b = body();
  const double ax = axis();
  // The skirt has three widths: 118 for items 3, 6 and 9, 132 for 1, 4, 7 and 10, and 146 for 2, 5
  // and 8. Its edge lies 6 further out, at most 152 from the axis, inside the 160 of the pattern
  // box and the 162 of the picture.
  const double flare = 118 + (item % 3) * 14;
  // Puffed sleeves round the upper arms, each arm coming out of its sleeve's far end, and sides
  // wide enough to hide the body's own shirt, sleeves included.
  for (int side : {-1, 1}) {
    const Cuff mid = cuff_of(side, kPuffMiddle, 1);
    // The direction from mid to upper runs across the arm. Taking off 90 degrees gives the
    // direction along it, so the ellipse's longer radius follows the arm.
    const double angle = std::atan2(mid.upper.y - mid.mid.y, mid.upper.x - mid.mid.x) * 180 / kPi - 90;
    ellipse_path(cr, b.x + mid.mid.x, b.y + mid.mid.y, kPuffAlong, kPuffAcross, angle);
    fill_outline(cr, lighter(hex(s.base), 0.15), outline_of(hex(s.base)), 4);
    // The band that gathers the puff round the arm.
    const Cuff band = cuff_of(side, kPuffMiddle + kPuffAlong - 9, kArmWidth / 2 + kArmOutline + 2);
    // The band sits 24 + 34 - 9 = 49 along the arm from the shoulder, 9 short of the puff's far
    // end at 58.
    cairo_move_to(cr, b.x + band.upper.x, b.y + band.upper.y);
    cairo_line_to(cr, b.x + band.lower.x, b.y + band.lower.y);
    stroke_line(cr, outline_of(hex(s.base)), 4);
  }
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, ax - 30, b.y + 206);
    cairo_curve_to(cr, ax - 14, b.y + 186, ax + 14, b.y + 186, ax + 30, b.y + 206);
    cairo_line_to(cr, ax + 78, b.y + 198);
    cairo_line_to(cr, ax + 84, b.y + 40);
    cairo_curve_to(cr, ax + 100, b.y - 20, ax + flare, b.y - 80, ax + flare + 6, b.y - 118);
    // Eight scallops close the hem from right to left, x being the middle of one. With flare 118
    // the hem is 248 wide and a scallop 31: the first is centred at ax + 108.5 and ends at ax +
    // 93, the eighth ends at ax - 124, where the left side begins.
    for (int i = 0; i < 8; ++i) {
      double x = ax + flare + 6 - (i + 0.5) * (2 * flare + 12) / 8;
      cairo_curve_to(cr, x + 10, b.y - 136, x - 10, b.y - 136, x - (2 * flare + 12) / 16, b.y - 118);
    }
    cairo_curve_to(cr, ax - flare, b.y - 80, ax - 100, b.y - 20, ax - 84, b.y + 40);
    cairo_line_to(cr, ax - 78, b.y + 198);
    cairo_close_path(cr);
  };
  patterned(cr, s, path, ax - 160, b.y - 140, ax + 160, b.y + 210);
  // Sash with a bow.
  cairo_move_to(cr, ax - 82, b.y + 40);
  cairo_line_to(cr, ax + 82, b.y + 40);
  // White is swapped for pink, which happens for items 1, 3 and 6; the white heart would have
  // little to stand out against on a white sash.
  stroke_line(cr, hex(s.second == 0xFFFFFF ? 0xE91E63 : s.second), 14);
  heart_path(cr, ax, b.y + 40, 12);
  fill_outline(cr, hex(0xFFFFFF), outline_of(hex(s.base)), 3);
}

// These trousers have two looks of their own instead of entries in kStyles: item 1 is plain blue
// with turn-ups, and another number gives pink stripes.
void girl_pants(cairo_t* cr, int item) {
  const Vec b = body();
  const double ax = axis();
  const Style s = item == 1 ? Style{0x3F6FB5, 0x90CAF9, 0} : Style{0xF06292, 0xFFFFFF, 2};
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, ax - 74, b.y + 6);
    cairo_line_to(cr, ax + 74, b.y + 6);
    cairo_line_to(cr, b.x + kFootRight.x + 24, b.y + kFootRight.y + 22);
    cairo_line_to(cr, b.x + kFootRight.x - 28, b.y + kFootRight.y + 22);
    // The crotch point, 70 below the body's origin, splits the outline into two legs; each leg
    // ends 22 above its own foot position.
    cairo_line_to(cr, ax + 2, b.y - 70);
    cairo_line_to(cr, b.x + kFootLeft.x + 26, b.y + kFootLeft.y + 22);
    cairo_line_to(cr, b.x + kFootLeft.x - 26, b.y + kFootLeft.y + 22);
    cairo_close_path(cr);
  };
  patterned(cr, s, path, ax - 130, b.y - 240, ax + 130, b.y + 10);
  if (item == 1) {
    for (int side : {-1, 1}) {
      const Vec f = side < 0 ? kFootLeft : kFootRight;
      // The turn-up spans 58 against a trouser leg of 52 and sticks out 2 to 4 on each side. It
      // starts 4 below the hem, so the hem's outline is hidden under it.
      rounded_rect_path(cr, b.x + f.x - 30, b.y + f.y + 18, 58, 16, 5);
      fill_outline(cr, hex(0x90CAF9), hex(0x1A3A6B), 3);
    }
    cairo_move_to(cr, ax - 74, b.y - 4);
    cairo_line_to(cr, ax + 74, b.y - 4);
    stroke_line(cr, hex(0x1A3A6B), 3);
  }
}

// The offset added to item differs between the categories, so equal numbers do not share a style.
// Item 1 takes style 4 here, 7 for trousers, 2 for goggles, 5 for the hat and 8 for shoes. The
// sleeves are painted before the trunk, which then covers their inner ends.
void boy_shirt(cairo_t* cr, int item) {
  constexpr double kHem = 104;
  const Style& s = kStyles[(item + 3) % 10];
  const Vec b = body();
  const double ax = axis();
  // Sleeves square to the upper arms, each a little longer and wider than the body's own.
  for (int side : {-1, 1}) {
    auto sleeve = [&] {
      // The last two points are offsets from the body's origin like the rest, placed 56 and 50
      // from the trunk's axis. That is inside the shirt's side, so the trunk hides where the
      // sleeve joins.
      sleeve_path(cr, b, side, kBodySleeve + 8, kBodySleeveHalf + 4, {kTrunkAxis + side * 56, 204},
                  {kTrunkAxis + side * 50, 100});
    };
    patterned(cr, s, sleeve, ax - 170, b.y + 80, ax + 170, b.y + 214);
  }
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, ax - 30, b.y + 208);
    cairo_curve_to(cr, ax - 14, b.y + 186, ax + 14, b.y + 186, ax + 30, b.y + 208);
    // The hem flares out to cover the trousers' waistband (92 each side, drawn larger still by
    // the scene's scale of the trousers).
    cairo_line_to(cr, ax + 74, b.y + 200);
    cairo_curve_to(cr, ax + 86, b.y + 120, ax + 86, b.y + 40, ax + kHem, b.y - 44);
    cairo_line_to(cr, ax - kHem, b.y - 44);
    cairo_curve_to(cr, ax - 86, b.y + 40, ax - 86, b.y + 120, ax - 74, b.y + 200);
    cairo_close_path(cr);
  };
  patterned(cr, s, path, ax - kHem - 12, b.y - 50, ax + kHem + 12, b.y + 210);
  const Color trim = hex(s.second);
  // The trim repeats every four items: a number on 4 and 8, collar and buttons on 1, 5 and 9, a
  // pocket on 2, 6 and 10, a star on 3 and 7.
  switch (item % 4) {
    case 0: {  // a number on the chest
      // The printed number is the item's own, so reordering the items changes what these shirts
      // show.
      button_label(cr, std::to_string(item), ax, b.y + 96, 56, 90);
      break;
    }
    case 1:  // collar and buttons
      for (int side : {-1, 1}) {
        cairo_move_to(cr, ax, b.y + 188);
        cairo_line_to(cr, ax + side * 30, b.y + 208);
        cairo_line_to(cr, ax + side * 24, b.y + 170);
        cairo_close_path(cr);
        fill_outline(cr, trim, outline_of(hex(s.base)), 3);
      }
      // The buttons run down from 160 in steps of 44, to 116, 72 and 28, and end well above the
      // hem at -44.
      for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, ax, b.y + 160 - i * 44, 5, 0, 2 * kPi);
        fill_outline(cr, trim, outline_of(hex(s.base)), 2);
      }
      break;
    case 2:  // a pocket
      rounded_rect_path(cr, ax + 22, b.y + 110, 40, 40, 6);
      fill_outline(cr, with_alpha(trim, 0.9), outline_of(hex(s.base)), 3);
      break;
    default:  // a big star
      star_path(cr, ax, b.y + 96, 40, 17, 5);
      fill_outline(cr, trim, outline_of(hex(s.base)), 3);
      break;
  }
  // This repeats the neckline that opens the shirt's path, and the two must be changed together.
  // Stroked last, it lies over the outline and the collar points.
  cairo_move_to(cr, ax - 30, b.y + 208);
  cairo_curve_to(cr, ax - 14, b.y + 186, ax + 14, b.y + 186, ax + 30, b.y + 208);
  stroke_line(cr, trim, 6);
}

// The outline goes from the waist down the right leg, up to the crotch and down the left one.
// Waist and crotch are shared by the short and long cuts, apart from 2 units in the crotch.
void boy_pants(cairo_t* cr, int item) {
  const Style& s = kStyles[(item + 6) % 10];
  const Vec b = body();
  const double ax = axis();
  const bool shorts = item % 4 == 3;
  // One hem height serves both legs and comes from the left foot, so the long cut relies on the
  // two feet standing level.
  const double hem = shorts ? b.y - 120 : b.y + kFootLeft.y + 22;
  auto path = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, ax - 92, b.y + 16);
    cairo_line_to(cr, ax + 92, b.y + 16);
    if (shorts) {
      cairo_line_to(cr, ax + 92, hem);
      cairo_line_to(cr, ax + 8, hem);
      cairo_line_to(cr, ax, b.y - 72);
      cairo_line_to(cr, ax - 8, hem);
      cairo_line_to(cr, ax - 92, hem);
    } else {
      cairo_line_to(cr, b.x + kFootRight.x + 28, hem);
      cairo_line_to(cr, b.x + kFootRight.x - 30, hem);
      cairo_line_to(cr, ax + 2, b.y - 74);
      cairo_line_to(cr, b.x + kFootLeft.x + 28, hem);
      cairo_line_to(cr, b.x + kFootLeft.x - 28, hem);
    }
    cairo_close_path(cr);
  };
  patterned(cr, s, path, ax - 140, b.y - 240, ax + 140, b.y + 20);
  cairo_move_to(cr, ax - 78, b.y + 2);
  cairo_line_to(cr, ax + 78, b.y + 2);
  stroke_line(cr, darker(hex(s.base), 0.6), 5);
  // Shorts are items 3 and 7, both odd, so pockets on even items fall on long trousers. Changing
  // either test can put pockets on shorts, whose hem lies just 10 below the pockets' lower edge.
  if (item % 2 == 0) {  // cargo pockets
    for (int side : {-1, 1}) {
      rounded_rect_path(cr, ax + side * 48 - 16, b.y - 110, 32, 34, 5);
      fill_outline(cr, darker(hex(s.base), 0.85), outline_of(hex(s.base)), 3);
    }
  }
}

// The shape is built twice because cairo_fill uses up the path before the frame is stroked. Items
// without a case, here 1, 5, 6 and 10, get round lenses.
void lens(cairo_t* cr, int item, double x, double y, Color frame, Color glass) {
  auto shape = [&] {
    cairo_new_path(cr);
    switch (item) {
      case 2: star_path(cr, x, y, 42, 24, 5); break;
      case 3: heart_path(cr, x, y - 4, 32); break;
      case 4: ellipse_path(cr, x, y - 4, 38, 30); break;
      // The sign of x tells the left lens from the right and tilts them in mirror image. This
      // works because x is measured from the middle of the face.
      case 7: ellipse_path(cr, x, y, 40, 26, x < 0 ? -12 : 12); break;
      case 8: rounded_rect_path(cr, x - 36, y - 28, 72, 56, 8); break;
      case 9: cairo_rectangle(cr, x - 38, y - 24, 76, 48); break;
      default: cairo_arc(cr, x, y, 36, 0, 2 * kPi); break;
    }
  };
  shape();
  set_color(cr, glass);
  cairo_fill(cr);
  shape();
  stroke_line(cr, frame, item == 6 ? 10 : 7);
  // The glint is drawn over the glass at the same upper left spot on both lenses, not mirrored, as
  // if from a single light.
  ellipse_path(cr, x - 12, y + 10, 10, 6, 30);
  set_color(cr, with_alpha(kWhite, 0.55));
  cairo_fill(cr);
}

void goggles(cairo_t* cr, int item) {
  const Style& s = kStyles[(item + 1) % 10];
  const Color frame = darker(hex(s.base), 0.85);
  const Vec l = kid_offset(1, "eye_white_L"), r = kid_offset(1, "eye_white_R");
  // Averaging the two eye heights keeps the lenses level even if the eyes are not.
  const double y = (l.y + r.y) / 2;
  if (item == 5 || item == 6) {
    // Ski and swimming goggles have a strap round the head.
    cairo_move_to(cr, -134, y + 4);
    cairo_line_to(cr, 136, y + 4);
    stroke_line(cr, hex(s.second == 0xFFFFFF ? 0x37474F : s.second), 14);
  } else {
    // The side arms rise by 6 on their way out to 128. Being drawn before the lenses, they have
    // their inner ends under the frames.
    for (int side : {-1, 1}) {
      cairo_move_to(cr, side * 100, y + 8);
      cairo_line_to(cr, side * 128, y + 14);
      stroke_line(cr, frame, 6);
    }
  }
  Color glass = with_alpha(hex(s.base), 0.35);
  // Item 10 has a red left lens and a blue right one. The colour is changed between the two lens
  // calls, so their order matters.
  if (item == 10) glass = with_alpha(hex(0xEF5350), 0.4);
  lens(cr, item, l.x - 2, y, frame, glass);
  if (item == 10) glass = with_alpha(hex(0x42A5F5), 0.4);
  lens(cr, item, r.x + 2, y, frame, glass);
  // The bridge starts at the edge of a round left lens: its centre is l.x - 2 and its radius 36,
  // which gives l.x + 34. On the right it ends 2 inside the frame.
  cairo_move_to(cr, l.x + 34, y + 6);
  cairo_curve_to(cr, -4, y + 20, 8, y + 20, r.x - 32, y + 6);
  stroke_line(cr, frame, 6);
}

// Hats are centred on x = 0 of the face and rest on a shared brim height, so they sit alike on the
// head. A new shape must stay within x from -182 to 182 and y from 78 to 256, the box its picture
// is sized for. Items 1, 6 and 8 use the pattern; the others are filled with flat colours.
void hat(cairo_t* cr, int item) {
  const Style& s = kStyles[(item + 4) % 10];
  const Color base = hex(s.base), second = hex(s.second), line = outline_of(base);
  const double brim = 112;
  switch (item) {
    case 2: {  // cap with a peak to the side
      cairo_move_to(cr, -130, brim);
      cairo_curve_to(cr, -130, 230, 130, 230, 130, brim);
      cairo_close_path(cr);
      fill_outline(cr, base, line, 4);
      ellipse_path(cr, 120, brim + 4, 58, 15, 5);
      fill_outline(cr, second, line, 4);
      // A curve with both control points at 230 climbs three quarters of the way from 112, to
      // 200.5, so a button at 202 sits on the cap's top.
      cairo_arc(cr, 0, 202, 10, 0, 2 * kPi);
      fill_outline(cr, second, line, 3);
      break;
    }
    case 3:  // top hat
      ellipse_path(cr, 0, brim, 140, 24);
      fill_outline(cr, base, line, 4);
      // The crown goes over the brim's ellipse and hides its back edge in the middle, which makes
      // the brim seem to pass round behind.
      rounded_rect_path(cr, -80, brim, 160, 120, 10);
      fill_outline(cr, base, line, 4);
      cairo_rectangle(cr, -80, brim + 14, 160, 22);
      fill_outline(cr, second, line, 3);
      break;
    case 4:  // beanie with a pompom
      cairo_move_to(cr, -128, brim);
      cairo_curve_to(cr, -128, 236, 128, 236, 128, brim);
      cairo_close_path(cr);
      fill_outline(cr, base, line, 4);
      rounded_rect_path(cr, -134, brim - 14, 268, 34, 14);
      fill_outline(cr, second, line, 4);
      // The dome peaks at 112 + 0.75 * 124 = 205 and the pompom's lower edge is at 198, so the two
      // overlap and leave no gap.
      cairo_arc(cr, 0, 222, 24, 0, 2 * kPi);
      fill_outline(cr, second, line, 4);
      break;
    case 5:  // cowboy hat
      cairo_move_to(cr, -170, brim + 20);
      cairo_curve_to(cr, -120, brim - 14, 120, brim - 14, 170, brim + 20);
      cairo_curve_to(cr, 120, brim + 2, -120, brim + 2, -170, brim + 20);
      cairo_close_path(cr);
      fill_outline(cr, base, line, 4);
      cairo_move_to(cr, -80, brim + 4);
      cairo_curve_to(cr, -90, 200, -30, 210, 0, 190);
      cairo_curve_to(cr, 30, 210, 90, 200, 80, brim + 4);
      cairo_close_path(cr);
      fill_outline(cr, base, line, 4);
      cairo_rectangle(cr, -80, brim + 6, 160, 16);
      fill_outline(cr, second, line, 3);
      break;
    case 6:  // party cone
      cairo_move_to(cr, -90, brim);
      cairo_line_to(cr, 0, 236);
      cairo_line_to(cr, 90, brim);
      cairo_close_path(cr);
      patterned(cr, s, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -90, brim);
        cairo_line_to(cr, 0, 236);
        cairo_line_to(cr, 90, brim);
        cairo_close_path(cr);
      }, -100, brim, 100, 240);
      cairo_arc(cr, 0, 236, 14, 0, 2 * kPi);
      fill_outline(cr, hex(0xFFEB3B), line, 3);
      break;
    case 7:  // crown
      cairo_move_to(cr, -110, brim);
      cairo_line_to(cr, -120, 210);
      cairo_line_to(cr, -60, 160);
      cairo_line_to(cr, 0, 226);
      cairo_line_to(cr, 60, 160);
      cairo_line_to(cr, 120, 210);
      cairo_line_to(cr, 110, brim);
      cairo_close_path(cr);
      fill_outline(cr, hex(0xFFD54F), hex(0xA66F00), 4);
      for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, i * 60, brim + 22, 11, 0, 2 * kPi);
        fill_outline(cr, i == 0 ? hex(0xE53935) : hex(0x42A5F5), hex(0xA66F00), 3);
      }
      break;
    case 8:  // bucket hat
      cairo_move_to(cr, -150, brim - 10);
      cairo_line_to(cr, -100, 200);
      cairo_line_to(cr, 100, 200);
      cairo_line_to(cr, 150, brim - 10);
      cairo_close_path(cr);
      patterned(cr, s, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -150, brim - 10);
        cairo_line_to(cr, -100, 200);
        cairo_line_to(cr, 100, 200);
        cairo_line_to(cr, 150, brim - 10);
        cairo_close_path(cr);
      }, -150, brim - 10, 150, 200);
      break;
    case 9:  // beret
      // The disc leans 8 degrees and sits 14 to the left; the level band drawn afterwards covers
      // its lower edge.
      ellipse_path(cr, -14, 178, 150, 56, 8);
      fill_outline(cr, base, line, 4);
      rounded_rect_path(cr, -110, brim + 2, 220, 26, 12);
      fill_outline(cr, darker(base, 0.85), line, 4);
      cairo_move_to(cr, 0, 232);
      cairo_line_to(cr, 6, 250);
      stroke_line(cr, line, 6);
      break;
    case 10:  // flower sun hat
      // This brim sets the widest and lowest reach of the hats: 178 to each side, and down to 112
      // + 6 - 34 = 84.
      ellipse_path(cr, 0, brim + 6, 178, 34);
      fill_outline(cr, hex(0xFFF59D), hex(0xA68B00), 4);
      cairo_move_to(cr, -92, brim + 10);
      cairo_curve_to(cr, -96, 224, 96, 224, 92, brim + 10);
      cairo_close_path(cr);
      fill_outline(cr, hex(0xFFF59D), hex(0xA68B00), 4);
      cairo_rectangle(cr, -92, brim + 12, 184, 18);
      fill_outline(cr, base, line, 3);
      for (int k = 0; k < 5; ++k) {
        double a = 2 * kPi * k / 5;
        cairo_arc(cr, 70 + 12 * std::cos(a), brim + 26 + 12 * std::sin(a), 9, 0, 2 * kPi);
        fill_outline(cr, second, line, 2);
      }
      break;
    default:  // item 1, a sun visor band the child starts with (hidden until the first tap)
      cairo_move_to(cr, -128, brim);
      cairo_curve_to(cr, -128, 226, 128, 226, 128, brim);
      cairo_close_path(cr);
      patterned(cr, s, [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, -128, brim);
        cairo_curve_to(cr, -128, 226, 128, 226, 128, brim);
        cairo_close_path(cr);
      }, -130, brim, 130, 230);
      rounded_rect_path(cr, -134, brim - 12, 268, 24, 10);
      fill_outline(cr, second, line, 4);
      break;
  }
}

// The shoe is drawn with its toe towards positive x, and side mirrors it so that the toes point
// away from each other. side must be -1 or 1, since 0 would flatten the transform and cairo would
// put the context in an error state.
void shoe(cairo_t* cr, int item, double x, double y, int side) {
  const Style& s = kStyles[(item + 7) % 10];
  const Color base = hex(s.base), second = hex(s.second), line = outline_of(base);
  cairo_save(cr);
  // Translating before scaling keeps the foot's position out of the mirroring; in the other order
  // the left shoe would land on the wrong side of x = 0.
  cairo_translate(cr, x + side * 6, y);
  cairo_scale(cr, side, 1);
  const bool boot = item == 3 || item == 6;
  // The shaft of the boots, items 3 and 6, is painted first so that the shoe's upper covers its
  // lower end. It reaches 60 above the foot, just inside the 64 that the picture allows.
  if (boot) {
    rounded_rect_path(cr, -24, -6, 46, 66, 12);
    fill_outline(cr, base, line, 4);
  }
  cairo_move_to(cr, -28, 10);
  cairo_curve_to(cr, -30, -10, -20, -20, 0, -20);
  cairo_line_to(cr, 30, -20);
  cairo_curve_to(cr, 46, -20, 46, 6, 30, 10);
  cairo_curve_to(cr, 10, 18, -14, 20, -28, 10);
  cairo_close_path(cr);
  fill_outline(cr, base, line, 4);
  rounded_rect_path(cr, -32, -24, 80, 10, 5);
  fill_outline(cr, item == 9 ? hex(0x424242) : kWhite, line, 3);
  switch (item % 4) {
    case 0:
      for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -8 + i * 9, 12 - i * 2);
        cairo_line_to(cr, 0 + i * 9, 2 - i * 2);
      }
      stroke_line(cr, second, 3);
      break;
    case 1: star_path(cr, 8, -4, 9, 4, 5); fill_outline(cr, second, line, 2); break;
    case 2: heart_path(cr, 8, -4, 7); fill_outline(cr, second, line, 2); break;
    default:
      cairo_move_to(cr, -20, 4);
      cairo_line_to(cr, 34, 4);
      stroke_line(cr, second, 5);
      break;
  }
  // Without this the right shoe would inherit the left one's shift and mirroring.
  cairo_restore(cr);
}

void shoes(cairo_t* cr, int item) {
  const Vec b = body();
  shoe(cr, item, b.x + kFootLeft.x, b.y + kFootLeft.y, -1);
  shoe(cr, item, b.x + kFootRight.x, b.y + kFootRight.y, 1);
}

// The scene is painted from back to front in design units that match the 768 by 1024 picture, with
// y growing upwards. Later shapes hide earlier ones, so the order of the blocks matters.
void room(cairo_t* cr) {
  vertical_gradient(cr, 0, hex(0xFFE0EC), 1024, hex(0xFFF3F8));
  cairo_paint(cr);
  for (int x = 0; x < 768; x += 64) {
    cairo_rectangle(cr, x, 170, 30, 854);
    set_color(cr, with_alpha(hex(0xF8BBD0), 0.45));
    cairo_fill(cr);
  }
  // Window with curtains, top left.
  rounded_rect_path(cr, 40, 760, 170, 200, 12);
  fill_outline(cr, hex(0xB3E5FC), hex(0xFFFFFF), 12);
  cairo_move_to(cr, 125, 760);
  cairo_line_to(cr, 125, 960);
  cairo_move_to(cr, 40, 860);
  cairo_line_to(cr, 210, 860);
  stroke_line(cr, kWhite, 8);
  for (int s : {0, 1}) {
    // The curtains hang from 980 to 740, 20 beyond the window above and below. The left one's
    // outer edge is the picture's own edge at 30 - 30 = 0; the right one's is 200 + 30 = 230, 20
    // past the window.
    double x = s ? 200 : 30;
    cairo_move_to(cr, x - 24, 980);
    cairo_curve_to(cr, x + 10, 900, x - 20, 820, x + (s ? -10 : 10), 740);
    cairo_line_to(cr, x + (s ? 30 : -30), 740);
    cairo_line_to(cr, x + (s ? 30 : -30), 980);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xCE93D8), hex(0x8E24AA), 3);
  }
  // Wardrobe at the right, behind the category boards.
  rounded_rect_path(cr, 600, 150, 168, 760, 16);
  vertical_gradient(cr, 150, hex(0xBC8F6A), 910, hex(0xE0B48A));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x7A5030), 5);
  cairo_move_to(cr, 684, 170);
  cairo_line_to(cr, 684, 890);
  stroke_line(cr, hex(0x7A5030), 4);
  // Floor and rug.
  cairo_rectangle(cr, 0, 0, 768, 170);
  // The floor comes after the wardrobe and covers its lowest 20 units, from 150 to 170, so the
  // wardrobe appears to stand at the foot of the wall.
  vertical_gradient(cr, 0, hex(0xC9A27E), 170, hex(0xE6C8A8));
  cairo_fill(cr);
  ellipse_path(cr, 380, 120, 250, 60);
  fill_outline(cr, hex(0x80DEEA), hex(0x00838F), 6);
  ellipse_path(cr, 380, 120, 200, 42);
  stroke_line(cr, with_alpha(kWhite, 0.7), 5);
  // A few hearts on the wall.
  Rng rng(23);
  for (int i = 0; i < 10; ++i) {
    // The range keeps the hearts between the right curtain, which ends at 230, and the wardrobe,
    // which begins at 600. Position and size are drawn in a fixed order; adding or swapping a draw
    // rearranges the hearts.
    double x = rng.range(230, 580), y = rng.range(900, 1010);
    heart_path(cr, x, y, rng.range(6, 12));
    set_color(cr, with_alpha(hex(0xF06292), 0.5));
    cairo_fill(cr);
  }
}

// The zero is put in front whatever the number, not as padding to two digits: 1 gives
// "Frock_01.png" and 10 gives "Frock_010.png".
std::string item_name(const char* stem, int i) { return std::string(stem) + "0" + std::to_string(i) + ".png"; }

Placement body_item(double x, double y, double fx, double fy) { return at_point(x, y, fx, fy); }

// The hat and goggles are drawn in face-local coordinates of the dress-up head.
Placement head_item(double x, double y) {
  // Subtracting the face's position turns a point of the scene into the face-local coordinates
  // that hat() and goggles() draw in.
  const RigSprite f = rig_sprite(1, RigScene::dressup, "face");
  return at_point(x - f.x, y - f.y);
}

// A picture at placement `p` large enough for the design box [x0, x1] x [y0, y1].
Recipe sized(const std::string& name, Placement p, double x0, double x1, double y0, double y1, DrawFn draw) {
  // The picture is centred on p, so the farther side of the box sets the half size for both sides,
  // with 4 to spare for outlines. With p.x = 400, a box from 300 to 520 and fx = 1.1, hw is 124,
  // 124 / 1.1 rounds up to 113 and the width is 226. Doubling after rounding keeps the size even;
  // fx and fy must be above zero.
  const double hw = std::max(p.x - x0, x1 - p.x) + 4;
  const double hh = std::max(p.y - y0, y1 - p.y) + 4;
  return make_recipe(name, static_cast<int>(std::ceil(hw / p.fx)) * 2, static_cast<int>(std::ceil(hh / p.fy)) * 2, p,
                     std::move(draw));
}

// The shoes category: a pair of trainers seen from the side, heel, collar, laces and sole, so that
// it cannot pass for a cap.
void trainer(cairo_t* cr, double x, double y, Color base, Color line) {
  // The save and restore pair keeps one trainer's shift from adding to that of the next.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_move_to(cr, -38, -12);
  cairo_line_to(cr, -40, 16);
  cairo_curve_to(cr, -34, 22, -26, 22, -20, 16);  // the heel collar
  cairo_curve_to(cr, -14, 10, -8, 10, -4, 24);    // the opening, then the tongue
  cairo_line_to(cr, 2, 26);
  cairo_curve_to(cr, 10, 12, 26, 6, 40, 0);       // over the laces to the toe
  cairo_curve_to(cr, 48, -4, 48, -12, 42, -12);
  cairo_close_path(cr);
  fill_outline(cr, base, line, 3);
  rounded_rect_path(cr, -42, -20, 90, 10, 5);     // the sole
  fill_outline(cr, kWhite, line, 3);
  for (int i = 0; i < 3; ++i) {
    // The laces step down by 4 for each 9 to the right, following the slope of the upper towards
    // the toe.
    cairo_move_to(cr, 4 + i * 9, 18 - i * 4);
    cairo_line_to(cr, 10 + i * 9, 8 - i * 4);
  }
  stroke_line(cr, kWhite, 3);
  cairo_restore(cr);
}

void shoes_icon(cairo_t* cr) {
  // The red trainer is drawn second and overlaps the blue one, which stands a little higher and to
  // the left.
  cairo_scale(cr, 0.78, 0.78);
  trainer(cr, -8, 10, hex(0x64B5F6), hex(0x0D47A1));
  trainer(cr, 6, -8, hex(0xE53935), hex(0x7F0000));
}

Recipe icon(const std::string& name, DrawFn draw) {
  // The lambda holds its own copy of draw, because the recipe keeps it after this function
  // returns. The badge reaches 52 from the centre with its line, inside the half size of 56.
  return make_recipe(name, 112, 112, at_point(0, 0), [draw](cairo_t* cr) {
    cairo_arc(cr, 0, 0, 50, 0, 2 * kPi);
    radial_gradient(cr, 0, 12, 56, hex(0xFFFFFF), hex(0xFCE4EC));
    cairo_fill_preserve(cr);
    stroke_line(cr, hex(0xEC407A), 4);
    // The picture comes last and may leave its scale and shift in place, as the icon callbacks do.
    // It is not clipped to the badge, so the callback has to choose a scale that fits.
    draw(cr);
  });
}

}  // namespace

void add_dressup_recipes(std::vector<Recipe>& out) {
  out.push_back(make_recipe("Dressup_Ipad.png", 768, 1024, at_point(384, 512), room));
  // Category buttons: small pictures of the category on a round badge.
  out.push_back(icon("shart.png", [](cairo_t* cr) {
    // Cairo applies the later call to the points first: the shirt's middle is moved to the badge's
    // centre and then shrunk. The hem's half width of 104 becomes about 37, inside the badge's
    // radius of 50.
    cairo_scale(cr, 0.36, 0.36);
    cairo_translate(cr, -(axis()), -(body().y + 80));
    boy_shirt(cr, 2);
  }));
  out.push_back(icon("pant.png", [](cairo_t* cr) {
    cairo_scale(cr, 0.3, 0.3);
    cairo_translate(cr, -(axis()), -(body().y - 110));
    boy_pants(cr, 1);
  }));
  out.push_back(icon("Hat.png", [](cairo_t* cr) {
    cairo_scale(cr, 0.34, 0.34);
    // The cap reaches from -130 at the dome to 178 at the tip of its peak, so it is centred near
    // 20 and not on the face's middle.
    cairo_translate(cr, -20, -170);
    hat(cr, 2);
  }));
  out.push_back(icon("goggle.png", [](cairo_t* cr) {
    cairo_scale(cr, 0.34, 0.34);
    // The goggles lie below the face's origin, between -100 and -8, and are raised by 50 to bring
    // them to the middle of the badge.
    cairo_translate(cr, 0, 50);
    goggles(cr, 4);
  }));
  out.push_back(icon("Shoes_small.png", shoes_icon));

  const Vec b = body();
  const double ax = axis();
  const Vec lf = {b.x + kFootLeft.x, b.y + kFootLeft.y}, rf = {b.x + kFootRight.x, b.y + kFootRight.y};
  // Positions and extra scales as the dress-up scene gives them; each picture covers what its category
  // draws, so all items of a category share one size.
  for (int i = 1; i <= 10; ++i) {
    // i is captured by value, since the recipe's callback outlives the loop variable. The box is
    // the same for the ten items, so it has to hold the widest skirt, not just the one being
    // drawn.
    out.push_back(sized(item_name("Frock_", i), body_item(384, 384, 1.0, 1.1), ax - 162, ax + 162, b.y - 140, b.y + 212,
                        [i](cairo_t* cr) { frock(cr, i); }));
    out.push_back(sized(item_name("Boy_Shart_", i), body_item(383, 484, 1.1, 1.1), ax - 145, ax + 145, b.y - 50,
                        b.y + 212, [i](cairo_t* cr) { boy_shirt(cr, i); }));
    out.push_back(sized(item_name("Boy_Pants_", i), body_item(417, 384, 0.9, 1.0), ax - 125, ax + 125, b.y - 222,
                        b.y + 20, [i](cairo_t* cr) { boy_pants(cr, i); }));
    out.push_back(sized(item_name("goggle_", i), head_item(400, 720), -140, 140, -100, -8, [i](cairo_t* cr) { goggles(cr, i); }));
    out.push_back(sized(item_name("changes_Hat_", i), head_item(379, 867), -182, 182, 78, 256,
                        [i](cairo_t* cr) { hat(cr, i); }));
    // Toes point outwards, so the sides need the most room: the shift of 6, the sole's 48 and half
    // its line make 55.5 of the 56 allowed. The lower edge, 28 below the foot, clears the sole at
    // 24.
    out.push_back(sized(item_name("Shose_image_", i), body_item(407, 175, 1.0, 1.0), lf.x - 56, rf.x + 56, lf.y - 28,
                        lf.y + 64, [i](cairo_t* cr) { shoes(cr, i); }));
  }
  // The loop stops at 2 because girl_pants() has two looks; a third item would repeat the second.
  for (int i = 1; i <= 2; ++i)
    out.push_back(sized(item_name("Pant_", i), body_item(389, 297, 1.0, 1.0), ax - 130, ax + 130, b.y - 240, b.y + 12,
                        [i](cairo_t* cr) { girl_pants(cr, i); }));
}

}  // namespace assetgen
