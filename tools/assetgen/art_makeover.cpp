// The makeover scene: the bathroom, the laundry basket, the drawer buttons, markers and foam, the tray's
// boards and tool icons, the tools as the finger drags them, and the magnified hand and paw.
#include "art.h"
#include "recipes.h"
#include "words.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Shared by magnified_hand and the hand that holds out the plate in twizzer_hand.png, so changing
// it recolours both. Their outlines follow, since both derive them with outline_of.
const Color kHandSkin = hex(0xF7CDAE);
const Color kMetal = hex(0xB0BEC5);

// Drawn in a 768 by 1024 space with y growing upwards, so the floor is y 0 to 200 and the tiles
// start at its upper edge. Later shapes paint over earlier ones, so the order is from back to
// front.
void bathroom(cairo_t* cr) {
  // The gradient becomes the current source and cairo_paint then covers the whole surface with it.
  // No path is needed here, unlike the fills further down.
  vertical_gradient(cr, 0, hex(0xB3E5FC), 1024, hex(0xE1F5FE));
  cairo_paint(cr);
  // Wall tiles.
  for (int y = 200; y < 1024; y += 64)
    for (int x = 0; x < 768; x += 64) {
      // A 58 unit tile inset by 3 in a 64 unit cell leaves a 6 unit joint between neighbours,
      // through which the background gradient shows as grout.
      rounded_rect_path(cr, x + 3, y + 3, 58, 58, 8);
      // Both loops step by 64, so one step either way changes the whole-number quotient by one and
      // the shades form a chequerboard. At y 200, x 0 gives 200 / 64 = 3, the lighter shade, and x
      // 64 gives 264 / 64 = 4, the darker one. The offset of 200 only adds a constant remainder of
      // 8.
      set_color(cr, ((x + y) / 64) % 2 ? hex(0xE3F4FD) : hex(0xD4EEFB));
      cairo_fill(cr);
    }
  // The blue trim is laid over the finished tiles, so it has to come after the loops.
  cairo_rectangle(cr, 0, 300, 768, 26);
  set_color(cr, hex(0x4FC3F7));
  cairo_fill(cr);
  // A round window with sky, right of where the child's head is.
  cairo_arc(cr, 560, 900, 70, 0, 2 * kPi);
  fill_outline(cr, hex(0x81D4FA), hex(0xFFFFFF), 14);
  cairo_arc(cr, 560, 900, 70, 0, 2 * kPi);
  stroke_line(cr, hex(0x90A4AE), 3);
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, 530 + i * 26, 880 + (i % 2) * 14, 16, 0, 2 * kPi);
    set_color(cr, kWhite);
    cairo_fill(cr);
  }
  // Floor and a round bath mat under the child.
  cairo_rectangle(cr, 0, 0, 768, 200);
  vertical_gradient(cr, 0, hex(0xA1887F), 200, hex(0xD7CCC8));
  cairo_fill(cr);
  // The boards' joints lean 60 units to the left on their way down, and start at x -40 so that the
  // left corner gets lines too.
  for (int x = -40; x < 800; x += 80) {
    cairo_move_to(cr, x, 200);
    cairo_line_to(cr, x - 60, 0);
    stroke_line(cr, with_alpha(hex(0x8D6E63), 0.5), 3);
  }
  ellipse_path(cr, 300, 130, 230, 56);
  fill_outline(cr, hex(0xF48FB1), hex(0xEC407A), 6);
  ellipse_path(cr, 300, 130, 190, 40);
  stroke_line(cr, with_alpha(kWhite, 0.6), 4);
  // Shelf with little bottles at the left, and floating bubbles.
  rounded_rect_path(cr, 14, 640, 96, 12, 5);
  fill_outline(cr, kWhite, hex(0x90A4AE), 2);
  static const std::uint32_t kBottles[] = {0xF06292, 0x4DD0E1, 0xFFD54F};
  // The bottles stand on the shelf: its top is 640 + 12 = 652, which is their base. They are 22
  // wide and 28 apart, so the last one ends at 22 + 56 + 22 = 100, inside the shelf's right end at
  // 110. The middle one is 10 taller.
  for (int i = 0; i < 3; ++i) {
    rounded_rect_path(cr, 22 + i * 28, 652, 22, 34 + (i % 2) * 10, 7);
    fill_outline(cr, hex(kBottles[i]), darker(hex(kBottles[i]), 0.6), 2);
  }
  Rng rng(17);
  for (int i = 0; i < 16; ++i) {
    // The three numbers come from separate declarators, which C++ evaluates from left to right, so
    // x, y and r take their values from the generator in a fixed order. Passing the calls as
    // arguments of one function would not promise that.
    double x = rng.range(0, 768), y = rng.range(360, 1000), r = rng.range(6, 18);
    // Keeps the column above the bath mat free of bubbles. The test comes after the three draws,
    // so a skipped bubble still uses up its numbers and later ones stay where they are. 16 is
    // therefore an upper limit, not the number drawn.
    if (x > 150 && x < 460 && y > 350) continue;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    set_color(cr, with_alpha(kWhite, 0.55));
    cairo_fill_preserve(cr);
    stroke_line(cr, with_alpha(hex(0x4FC3F7), 0.6), 2);
  }
}

// The cord and its pin are drawn first. The cord's ends at y 40 lie just under the board's upper
// edge at -62 + 104 = 42, so the board hides them and seems to hang from the cord.
void board(cairo_t* cr) {
  cairo_move_to(cr, -44, 40);
  cairo_line_to(cr, 0, 66);
  cairo_line_to(cr, 44, 40);
  stroke_line(cr, hex(0x8D6E63), 4);
  cairo_arc(cr, 0, 64, 5, 0, 2 * kPi);
  set_color(cr, hex(0x5D4037));
  cairo_fill(cr);
  rounded_rect_path(cr, -62, -62, 124, 104, 18);
  vertical_gradient(cr, -62, hex(0xC98A4B), 42, hex(0xE8B57A));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x7A4A20), 5);
  // Three grain lines, starting at heights -34, -8 and 18, which keeps them inside the board's -62
  // to 42.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -50, -34 + i * 26);
    cairo_curve_to(cr, -20, -28 + i * 26, 20, -40 + i * 26, 50, -32 + i * 26);
    stroke_line(cr, with_alpha(hex(0x9C6B3A), 0.6), 2.5);
  }
}

// ---- tools, each drawn around its own origin

void tweezers(cairo_t* cr, double open, int halves) {
  // Pivot at the right, tips at the left; halves: 1 the lower arm, 2 the upper arm, 3 both.
  for (int s : {-1, 1}) {
    // halves is a bit mask: bit 1 lets the s = -1 arm through and bit 2 the s = 1 arm. With halves
    // 1 only the lower arm is drawn, with 3 neither test skips anything.
    if ((s < 0 && !(halves & 1)) || (s > 0 && !(halves & 2))) continue;
    cairo_move_to(cr, 138, s * 4);
    // s mirrors the arm about the x axis, and open moves it more the nearer it is to the tips: not
    // at all at x 138, by 0.4 of its value near the joint and in full at x -142. The inner edges
    // at the tips are thus 2 * (2 + 14) = 32 apart for open 14, and 4 apart for open 0.
    cairo_curve_to(cr, 60, s * (10 + open * 0.4), -40, s * (6 + open), -142, s * (2 + open));
    cairo_line_to(cr, -142, s * (10 + open));
    cairo_curve_to(cr, -40, s * (16 + open), 60, s * (22 + open * 0.4), 138, s * 16);
    cairo_close_path(cr);
    vertical_gradient(cr, -30, hex(0x90A4AE), 30, hex(0xECEFF1));
    cairo_fill_preserve(cr);
    stroke_line(cr, hex(0x455A64), 3);
    // A rounded rectangle is given by its lower edge, so the two sides need different formulas to
    // mirror each other. For open 14 the upper grip spans 12.2 to 24.2 and the lower one -24.2 to
    // -12.2.
    rounded_rect_path(cr, 20, s > 0 ? 8 + open * 0.3 : -20 - open * 0.3, 70, 12, 6);
    set_color(cr, hex(0xFF7043));
    cairo_fill(cr);
  }
  // Drawn last and whatever halves says, so the cap covers the arms' right ends and also appears
  // in the two single-arm pictures.
  rounded_rect_path(cr, 124, -18, 26, 36, 10);
  fill_outline(cr, hex(0x78909C), hex(0x37474F), 3);
}

void spray_bottle(cairo_t* cr, const std::string& lang) {
  rounded_rect_path(cr, -50, -126, 110, 190, 30);
  vertical_gradient(cr, -126, hex(0x43A047), 64, hex(0xA5D6A7));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x1B5E20), 5);
  rounded_rect_path(cr, -36, -80, 82, 70, 12);
  fill_outline(cr, kWhite, hex(0x1B5E20), 3);
  // The text is centred on the white label: x is -36 + 82 / 2 = 5 and y is -80 + 70 / 2 = -45.
  // Moving or resizing the label means changing these two numbers as well.
  button_label(cr, words(lang, "LICE"), 5, -45, 28, 72, lang);
  // Trigger head with the nozzle at the top left.
  rounded_rect_path(cr, -30, 62, 70, 34, 8);
  fill_outline(cr, hex(0xFFCA28), hex(0xA66F00), 4);
  cairo_move_to(cr, -30, 92);
  cairo_line_to(cr, -72, 100);
  cairo_line_to(cr, -72, 84);
  cairo_line_to(cr, -30, 74);
  cairo_close_path(cr);
  fill_outline(cr, hex(0xFFCA28), hex(0xA66F00), 4);
  // The trigger spans y 30 to 66, so it overlaps both the body, which ends at 64, and the head,
  // which starts at 62. Being last, it lies in front of both.
  rounded_rect_path(cr, -8, 30, 18, 36, 6);
  fill_outline(cr, hex(0xFFB300), hex(0xA66F00), 3);
}

// The outlines and the body's shading are derived from liquid, so one colour changes the bottle
// consistently. The label argument is the key that words looks up for the language, not the text
// that is drawn.
void bottle(cairo_t* cr, Color liquid, const char* label, const std::string& lang) {
  rounded_rect_path(cr, -40, -70, 80, 120, 26);
  vertical_gradient(cr, -70, darker(liquid, 0.8), 50, lighter(liquid, 0.3));
  cairo_fill_preserve(cr);
  stroke_line(cr, darker(liquid, 0.45), 5);
  rounded_rect_path(cr, -30, -40, 60, 46, 10);
  fill_outline(cr, with_alpha(kWhite, 0.9), darker(liquid, 0.45), 3);
  button_label(cr, words(lang, label), 0, -17, 15, 54, lang);
  rounded_rect_path(cr, -18, 50, 36, 26, 6);
  fill_outline(cr, hex(0xFFFFFF), darker(liquid, 0.45), 4);
  // The nozzle starts at 74, two units below the cap's top at 76, so that no gap shows between
  // them. It ends at 88, which makes it the farthest point from the origin when shampoo1.png tips
  // the bottle.
  rounded_rect_path(cr, -8, 74, 16, 14, 4);
  fill_outline(cr, hex(0xFFFFFF), darker(liquid, 0.45), 3);
}

void soap_bar(cairo_t* cr, double s) {
  cairo_save(cr);
  // Scales the line widths together with the shapes. The save and restore around the drawing keep
  // the scale from reaching whatever the caller draws next.
  cairo_scale(cr, s, s);
  rounded_rect_path(cr, -44, -28, 88, 56, 24);
  vertical_gradient(cr, -28, hex(0xF06292), 28, hex(0xF8BBD0));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0xAD1457), 4);
  heart_path(cr, 0, 0, 13);
  set_color(cr, with_alpha(kWhite, 0.8));
  cairo_fill(cr);
  // The lather: three bubbles of radius 9, 8 and 7 at x -30, -4 and 22, the middle one 8 higher.
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, -30 + i * 26, 26 + (i % 2) * 8, 9 - i, 0, 2 * kPi);
    fill_outline(cr, with_alpha(kWhite, 0.8), hex(0x4FC3F7), 2);
  }
  cairo_restore(cr);
}

void shower_head(cairo_t* cr, double x, double y, double s, double angle) {
  cairo_save(cr);
  // Cairo applies the transform set last to the points first, so the head is scaled, then turned
  // about its own centre, then moved. x and y are therefore the centre of the face whatever the
  // angle, which is given in degrees.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle * kPi / 180);
  cairo_scale(cr, s, s);
  rounded_rect_path(cr, 10, -12, 70, 24, 12);
  fill_outline(cr, kMetal, hex(0x455A64), 4);
  // The face covers the handle's inner end, which starts at x 10 while the ellipse reaches 18. The
  // holes sit at x -6, so the water side is towards -x: an angle of -40 turns it to the upper
  // left.
  ellipse_path(cr, 0, 0, 18, 40);
  vertical_gradient(cr, -40, hex(0x90A4AE), 40, hex(0xECEFF1));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x455A64), 4);
  for (int i = -2; i <= 2; ++i) {
    cairo_arc(cr, -6, i * 13, 3, 0, 2 * kPi);
    set_color(cr, hex(0x1E88E5));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void sponge(cairo_t* cr) {
  rounded_rect_path(cr, -58, -40, 116, 56, 16);
  fill_outline(cr, hex(0x66BB6A), hex(0x1B5E20), 4);
  // The soft yellow half starts at y 4 and covers the upper part of the green one, which reaches
  // 16, so the two meet without a gap.
  rounded_rect_path(cr, -58, 4, 116, 40, 16);
  fill_outline(cr, hex(0xFFEE58), hex(0xA68B00), 4);
  Rng rng(4);
  for (int i = 0; i < 9; ++i) {
    // The ranges keep the pores on the yellow half: a centre at most 48 from the middle plus a
    // radius of at most 6 stays within its 58, and 12 - 4 = 8 to 36 + 4 = 40 stays within its 4 to
    // 44.
    ellipse_path(cr, rng.range(-48, 48), rng.range(12, 36), rng.range(3, 6), rng.range(2, 4));
    set_color(cr, hex(0xD4B800));
    cairo_fill(cr);
  }
}

void towel(cairo_t* cr) {
  rounded_rect_path(cr, -72, -48, 144, 96, 14);
  vertical_gradient(cr, -48, hex(0xEC407A), 48, hex(0xF8BBD0));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x880E4F), 4);
  for (int i = 0; i < 2; ++i) {
    // The stripes run the towel's full width without a clip. That works because they lie between y
    // -30 and 26, while the corners of radius 14 only begin to curve beyond -34 and 34.
    cairo_rectangle(cr, -72, -30 + i * 46, 144, 10);
    set_color(cr, kWhite);
    cairo_fill(cr);
  }
  cairo_move_to(cr, -72, 20);
  cairo_curve_to(cr, -20, 40, 20, 0, 72, 24);
  stroke_line(cr, with_alpha(hex(0x880E4F), 0.5), 3);
}

void comb(cairo_t* cr) {
  // Teeth point down; the handle is at the right where the finger holds it.
  rounded_rect_path(cr, -150, -2, 230, 30, 10);
  fill_outline(cr, hex(0xAB47BC), hex(0x4A148C), 4);
  rounded_rect_path(cr, 60, -6, 92, 38, 16);
  fill_outline(cr, hex(0xCE93D8), hex(0x4A148C), 4);
  for (int i = 0; i < 19; ++i) {
    // Nineteen teeth, 11 apart, run from x -142 to -142 + 18 * 11 = 56. The last is 6 wide and
    // ends at 59, just short of the handle at 60, so more teeth or a wider step would run onto the
    // handle.
    double x = -142 + i * 11;
    // The tooth's upper end at y 2 overlaps the spine, which starts at -2, so the teeth look
    // attached to it.
    rounded_rect_path(cr, x - 3, -34, 6, 36, 3);
    fill_outline(cr, hex(0xAB47BC), hex(0x4A148C), 2);
  }
}

void toothbrush(cairo_t* cr, bool paste) {
  rounded_rect_path(cr, -40, -10, 150, 20, 10);
  fill_outline(cr, hex(0x29B6F6), hex(0x01579B), 4);
  rounded_rect_path(cr, -106, -10, 70, 18, 8);
  fill_outline(cr, hex(0x29B6F6), hex(0x01579B), 4);
  for (int i = 0; i < 8; ++i) {
    // Eight bristle tufts from x -102 to -40, rooted at y 6, just inside the head, whose top is at
    // 8.
    rounded_rect_path(cr, -102 + i * 8, 6, 6, 18, 2);
    fill_outline(cr, kWhite, hex(0x90A4AE), 1.5);
  }
  // Only the paste depends on the flag. The brush underneath is drawn identically, so the two
  // toothbrush pictures, which also share a size, can replace each other without a jump.
  if (paste) {
    cairo_move_to(cr, -104, 26);
    cairo_curve_to(cr, -90, 40, -60, 20, -44, 30);
    cairo_curve_to(cr, -50, 44, -90, 46, -104, 26);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xE0F7FA), hex(0x26C6DA), 3);
    cairo_move_to(cr, -96, 30);
    cairo_curve_to(cr, -80, 36, -66, 28, -52, 32);
    stroke_line(cr, hex(0xEF5350), 3);
  }
}

void nail_cutter(cairo_t* cr, bool closed) {
  rounded_rect_path(cr, -22, -90, 44, 160, 18);
  vertical_gradient(cr, -90, hex(0x90A4AE), 70, hex(0xECEFF1));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x37474F), 4);
  // Jaws at the top.
  cairo_move_to(cr, -20, 70);
  cairo_line_to(cr, 20, 70);
  cairo_line_to(cr, 16, 92);
  cairo_line_to(cr, -16, 92);
  cairo_close_path(cr);
  fill_outline(cr, hex(0x78909C), hex(0x263238), 3);
  // The line dips to the middle of the jaws to suggest an open bite. It is left out when closed,
  // where a star beside the jaws marks the snip instead.
  if (!closed) {
    cairo_move_to(cr, -16, 92);
    cairo_line_to(cr, 0, 84);
    cairo_line_to(cr, 16, 92);
    stroke_line(cr, hex(0x263238), 3);
  }
  // The lever, raised when open, pressed flat when closed.
  cairo_save(cr);
  // Puts the origin at the lever's lower end, so the rotation swings the lever about that point.
  // At -0.22 radians the upper end, 150 away, moves about 33 to the right and 4 down; closed, it
  // stands straight up to y 70.
  cairo_translate(cr, 0, -80);
  cairo_rotate(cr, closed ? 0 : -0.22);
  rounded_rect_path(cr, -16, 0, 32, 150, 14);
  fill_outline(cr, hex(0xEF5350), hex(0x8E0000), 4);
  cairo_restore(cr);
  if (closed) {
    star_path(cr, 26, 90, 10, 4, 4);
    set_color(cr, hex(0xFFEB3B));
    cairo_fill(cr);
  }
}

// The tray's picture of the nail cutter: a clipper seen from the side, two steel plates that meet
// in jaws at the front and a lever on top, so that it reads as the clipper a child has seen
// rather than as a pen.
void clipper_icon(cairo_t* cr) {
  const Color steel_line = hex(0x37474F);
  // The lower plate, then the upper one bending down to the jaws at the right.
  cairo_move_to(cr, -86, -8);
  cairo_line_to(cr, 70, -20);
  cairo_curve_to(cr, 86, -20, 92, -8, 84, 0);
  cairo_line_to(cr, -86, 8);
  cairo_close_path(cr);
  vertical_gradient(cr, -20, hex(0x78909C), 8, hex(0xCFD8DC));
  cairo_fill_preserve(cr);
  stroke_line(cr, steel_line, 4);
  cairo_move_to(cr, -86, 8);
  // The upper plate begins along the lower one's top edge, from (-86, 8) to (84, 4), and is drawn
  // after it, so it hides the seam between them.
  cairo_line_to(cr, 84, 4);
  cairo_curve_to(cr, 92, 12, 84, 26, 70, 24);
  cairo_line_to(cr, -86, 22);
  cairo_close_path(cr);
  vertical_gradient(cr, 4, hex(0xB0BEC5), 26, hex(0xECEFF1));
  cairo_fill_preserve(cr);
  stroke_line(cr, steel_line, 4);
  // The lever: from its pin over the jaws back to a round end, raised to press.
  cairo_move_to(cr, 60, 30);
  cairo_line_to(cr, -60, 72);
  stroke_line(cr, steel_line, 26);
  cairo_move_to(cr, 60, 30);
  cairo_line_to(cr, -60, 72);
  stroke_line(cr, hex(0xE0E0E0), 18);
  // The ring hole at the back, where a clipper hangs on a key ring.
  cairo_arc(cr, -70, 8, 7, 0, 2 * kPi);
  fill_outline(cr, hex(0xE1F5FE), steel_line, 3);
  // The pin comes after the lever, because it has to lie over the lever's front end at the same
  // point, (60, 30).
  cairo_arc(cr, 60, 30, 10, 0, 2 * kPi);
  fill_outline(cr, hex(0x90A4AE), steel_line, 3);
  // A bit of cut nail flying off the jaws.
  cairo_move_to(cr, 96, 6);
  cairo_curve_to(cr, 104, 14, 112, 14, 118, 8);
  stroke_line(cr, hex(0xF8BBD0), 5);
}

// ---- the magnified hand: fingers hanging down so that their nails face the viewer

struct Finger {
  // Becomes the start of the nail file names, such as little_nail.png and little_dirt_nail.png. It
  // is also compared with "thumb" to choose the thumb's different shape, so renaming an entry has
  // effects beyond its label.
  const char* name;
  // Centre of the nail. The finger's tip and the crease above the nail are both placed from it.
  Vec nail;
  double width;
  double knuckle_y;
  // Full width and height of the nail, from which its pictures take their canvas size. The height
  // also decides how far the finger reaches beyond the nail's centre.
  Vec nail_size;
};
const Finger kFingers[] = {
    {"little", {207, 392}, 50, 520, {34, 40}},
    {"ring", {274, 307}, 58, 500, {40, 46}},
    {"middle", {350, 280}, 62, 500, {42, 50}},
    {"index", {438, 305}, 60, 510, {40, 48}},
    {"thumb", {526, 503}, 66, 640, {46, 52}},
};

void magnified_hand(cairo_t* cr) {
  const Color line = outline_of(kHandSkin);
  for (const auto& f : kFingers) {
    const bool thumb = std::string(f.name) == "thumb";
    // The four fingers' roots are moved 12 percent of the way towards x 365, so the fingers fan
    // out from the palm: the little finger's nail at x 207 gives a root at 207 + 158 * 0.12, about
    // 226. The thumb starts from a fixed point on the side of the palm instead.
    const Vec top = thumb ? Vec{470, 640} : Vec{f.nail.x - (f.nail.x - 365) * 0.12, f.knuckle_y};
    // The line ends 45 percent of the nail's height below its centre, and half the stroke width
    // extends the finger beyond that. For the middle finger this is 280 - 22.5 = 257.5, less (62 +
    // 8) / 2 = 35, so about 222.
    const Vec tip = {f.nail.x, f.nail.y - f.nail_size.y * 0.45};
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, tip.x, tip.y);
    // The outline is the same line drawn 8 wider underneath, which leaves 4 showing on both sides.
    // Finishing one finger before the next lets a later finger overlap its neighbour cleanly.
    stroke_line(cr, line, f.width + 8);
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, tip.x, tip.y);
    stroke_line(cr, kHandSkin, f.width);
  }
  // Palm and wrist over the finger roots.
  cairo_move_to(cr, 176, 560);
  // The palm must follow the fingers, since it hides the open ends of their strokes. Its lower
  // edge sags to about y 487 in the middle, below the middle finger's root at 500; raising that
  // edge or the roots would uncover the joins.
  cairo_curve_to(cr, 170, 660, 240, 720, 290, 760);
  cairo_line_to(cr, 460, 760);
  cairo_curve_to(cr, 500, 700, 520, 620, 500, 520);
  cairo_curve_to(cr, 420, 470, 260, 470, 176, 560);
  cairo_close_path(cr);
  fill_outline(cr, kHandSkin, line, 4);
  for (const auto& f : kFingers) {
    // The creases are level arcs 70 above the nail, which suits fingers that hang almost straight
    // down but not the slanting thumb.
    if (std::string(f.name) == "thumb") continue;
    cairo_move_to(cr, f.nail.x - 14, f.nail.y + 70);
    cairo_curve_to(cr, f.nail.x - 6, f.nail.y + 62, f.nail.x + 6, f.nail.y + 62, f.nail.x + 14, f.nail.y + 70);
    stroke_line(cr, with_alpha(line, 0.5), 3);
  }
  cairo_move_to(cr, 290, 760);
  cairo_line_to(cr, 460, 760);
  stroke_line(cr, hex(0x7E57C2), 20);
}

void nail(cairo_t* cr, double w, double h, bool dirty) {
  // Free edge at the bottom (the finger points down).
  ellipse_path(cr, 0, 0, w / 2 - 3, h / 2 - 3);
  // The ellipse is 3 smaller than half the nail's size, which leaves room for its outline. This
  // pink bed is painted for both states, and what follows only covers part of it.
  vertical_gradient(cr, -h / 2, hex(0xFFE4E8), h / 2, hex(0xF8A5B6));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0xC2627A), 2.5);
  cairo_save(cr);
  ellipse_path(cr, 0, 0, w / 2 - 3, h / 2 - 3);
  // Stroking used up the path, so the ellipse is built again to serve as the clip. The clip lets
  // the branches below use plain rectangles and circles that run past the nail, and only
  // cairo_restore lifts it.
  cairo_clip(cr);
  if (dirty) {
    // Long, dark-edged nail with grime.
    cairo_rectangle(cr, -w, -h, 2 * w, h * 1.05);
    // The dark part reaches from below the nail up to -h + 1.05 * h = 0.05 * h, slightly more than
    // the lower half. At height 40 that is y 2, while the clean nail's white edge stops at y
    // -11.2.
    vertical_gradient(cr, -h / 2, hex(0x4E342E), h / 2, hex(0xA1887F));
    cairo_fill(cr);
    // The seed comes from the nail's size, so the five fingers get different specks: 34 * 7 + 40 =
    // 278 for the little finger and 42 * 7 + 50 = 344 for the middle one.
    Rng rng(static_cast<std::uint32_t>(w * 7 + h));
    for (int i = 0; i < 6; ++i) {
      cairo_arc(cr, rng.range(-w / 2, w / 2), rng.range(-h / 4, h / 3), rng.range(2, 5), 0, 2 * kPi);
      set_color(cr, with_alpha(hex(0x4E342E), 0.8));
      cairo_fill(cr);
    }
  } else {
    // The white free edge ends at -h + 0.72 * h = -0.28 * h, so only the nail's lowest part is
    // covered and the pink bed stays visible above it.
    cairo_rectangle(cr, -w, -h, 2 * w, h * 0.72);
    set_color(cr, hex(0xFFFDF8));
    cairo_fill(cr);
    ellipse_path(cr, -w * 0.15, h * 0.15, w * 0.12, h * 0.2);
    set_color(cr, with_alpha(kWhite, 0.8));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

const Vec kDogToes[] = {{220, 357}, {330, 310}, {427, 350}};

void magnified_paw(cairo_t* cr) {
  // The fur and, further down, the band at the wrist take their colours from look(5), so the paw
  // follows any change made to that look.
  const Color fur = look(5).skin;
  const Color line = outline_of(fur);
  for (const auto& t : kDogToes) {
    // The toes' upper ends are pulled a fifth of the way towards x 330: the toe at 220 starts at
    // 242, and the one at 330 hangs straight. They end at y 560, where the pad drawn afterwards
    // covers them.
    cairo_move_to(cr, t.x + (330 - t.x) * 0.2, 560);
    cairo_line_to(cr, t.x, t.y + 40);
    stroke_line(cr, line, 98);
    cairo_move_to(cr, t.x + (330 - t.x) * 0.2, 560);
    cairo_line_to(cr, t.x, t.y + 40);
    stroke_line(cr, fur, 90);
  }
  cairo_move_to(cr, 180, 520);
  cairo_curve_to(cr, 160, 640, 250, 720, 260, 740);
  cairo_line_to(cr, 420, 740);
  cairo_curve_to(cr, 440, 700, 500, 640, 480, 520);
  cairo_curve_to(cr, 400, 470, 260, 470, 180, 520);
  cairo_close_path(cr);
  fill_outline(cr, fur, line, 4);
  // Two grooves that prolong the gaps between the toes: x 275 lies halfway between 220 and 330,
  // and x 380 close to halfway between 330 and 427.
  for (int i = 0; i < 2; ++i) {
    cairo_move_to(cr, 275 + i * 105, 400);
    cairo_line_to(cr, 280 + i * 100, 460);
    stroke_line(cr, with_alpha(line, 0.7), 4);
  }
  cairo_move_to(cr, 260, 740);
  cairo_line_to(cr, 420, 740);
  stroke_line(cr, look(5).shirt, 22);
}

void claw(cairo_t* cr, bool dirty) {
  cairo_move_to(cr, -14, 18);
  cairo_curve_to(cr, -14, -4, -6, -18, 0, -22);
  cairo_curve_to(cr, 6, -18, 14, -4, 14, 18);
  cairo_close_path(cr);
  vertical_gradient(cr, -22, hex(0xE0E0E0), 18, hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x757575), 2.5);
  if (dirty) {
    // The contour is repeated as a clip so that the dirt, centred low at y -6 near the point,
    // cannot spill outside the claw. These curves must stay identical to the ones above.
    cairo_save(cr);
    cairo_move_to(cr, -14, 18);
    cairo_curve_to(cr, -14, -4, -6, -18, 0, -22);
    cairo_curve_to(cr, 6, -18, 14, -4, 14, 18);
    cairo_close_path(cr);
    cairo_clip(cr);
    blob_path(cr, 0, -6, 16, 0.3, 8, 7);
    set_color(cr, hex(0x6D4C2F));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void pointing_hand(cairo_t* cr) {
  // Index finger towards the upper left corner; white glove.
  const Color glove = hex(0xFFFFFF);
  const Color line = hex(0x37474F);
  cairo_save(cr);
  // The hand is drawn with its finger pointing straight up and then turned about 45 degrees
  // anticlockwise. The fingertip at (0, 76) lands near (-53, 54), inside the 140 unit picture.
  cairo_rotate(cr, 0.78);
  rounded_rect_path(cr, -14, 10, 28, 66, 14);
  fill_outline(cr, glove, line, 4);
  rounded_rect_path(cr, -34, -44, 68, 64, 22);
  fill_outline(cr, glove, line, 4);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, -26 + i * 14, 14);
    cairo_line_to(cr, -26 + i * 14, 0);
  }
  // The loop only collects the three finger creases in one path, and this single call strokes them
  // together.
  stroke_line(cr, line, 3);
  rounded_rect_path(cr, -30, -64, 60, 24, 8);
  fill_outline(cr, hex(0x4FC3F7), line, 4);
  cairo_restore(cr);
}

void drawer_button(cairo_t* cr, Color base, const std::string& label, int icon, const std::string& lang) {
  // Compact: the drawer stacks these 90 units apart.
  round_button(cr, 0, 12, 35, base);
  // Limits the shift and the 0.82 scale to the icon. The restore after the switch matters because
  // the label plate below is placed in the button's own coordinates.
  cairo_save(cr);
  cairo_translate(cr, 0, 14);
  cairo_scale(cr, 0.82, 0.82);
  switch (icon) {
    case 0:  // home
      cairo_move_to(cr, -22, 0);
      cairo_line_to(cr, 0, 20);
      cairo_line_to(cr, 22, 0);
      cairo_line_to(cr, 16, 0);
      cairo_line_to(cr, 16, -20);
      cairo_line_to(cr, -16, -20);
      cairo_line_to(cr, -16, 0);
      cairo_close_path(cr);
      fill_outline(cr, kWhite, darker(base, 0.5), 3);
      rounded_rect_path(cr, -5, -20, 10, 14, 2);
      set_color(cr, darker(base, 0.6));
      cairo_fill(cr);
      break;
    default:  // speaker, with waves (1) or crossed out (2)
      cairo_move_to(cr, -20, -8);
      cairo_line_to(cr, -10, -8);
      cairo_line_to(cr, 4, -20);
      cairo_line_to(cr, 4, 20);
      cairo_line_to(cr, -10, 8);
      cairo_line_to(cr, -20, 8);
      cairo_close_path(cr);
      fill_outline(cr, kWhite, darker(base, 0.5), 3);
      if (icon == 1) {
        for (int r = 10; r <= 20; r += 10) {
          // cairo_arc joins the current point to the arc's start with a straight line if there is
          // one. Starting a new path keeps such a line out of the waves.
          cairo_new_path(cr);
          cairo_arc(cr, 6, 0, r, -0.8, 0.8);
          stroke_line(cr, kWhite, 4);
        }
      } else {
        cairo_move_to(cr, 10, -10);
        cairo_line_to(cr, 26, 10);
        cairo_move_to(cr, 26, -10);
        cairo_line_to(cr, 10, 10);
        stroke_line(cr, hex(0xFF1744), 5);
      }
      break;
  }
  cairo_restore(cr);
  // The name plate comes after the round button and lies over its lower edge. The label is centred
  // on it, at -46 + 22 / 2 = -35.
  rounded_rect_path(cr, -50, -46, 100, 22, 10);
  fill_outline(cr, darker(base, 0.75), darker(base, 0.45), 3);
  button_label(cr, words(lang, label), 0, -35, 14, 92, lang);
}

// The gear on a rounded tile centred on the picture, so that turning it about its centre turns
// the gear in place. The tile fills the picture: closed, the drawer's other buttons (with their
// labels) lie under it and must not show.
void settings_gear(cairo_t* cr, Color base) {
  // The darker tile sits 4 lower than the coloured one drawn next, so a strip of it remains
  // visible below as a raised edge.
  rounded_rect_path(cr, -51, -51, 102, 97, 14);
  set_color(cr, darker(base, 0.55));
  cairo_fill(cr);
  rounded_rect_path(cr, -51, -47, 102, 95, 14);
  radial_gradient(cr, -15, 20, 80, lighter(base, 0.3), darker(base, 0.85));
  cairo_fill_preserve(cr);
  stroke_line(cr, darker(base, 0.5), 4);
  // Eight square teeth round a wheel, drawn as one outline.
  constexpr int kTeeth = 8;
  // Clears any leftover current point, which the first arc would otherwise connect to the outline.
  cairo_new_path(cr);
  for (int i = 0; i < kTeeth; ++i) {
    // A tooth has a sector of 45 degrees, 22.5 on either side of a. The arcs at radius 23 form the
    // gaps and the one at 31 the tooth's top, and cairo_arc adds the straight flanks between them.
    // One sector ends at the angle where the next begins, so the outline closes without a seam.
    const double a = 2 * kPi * i / kTeeth, half = kPi / kTeeth;
    cairo_arc(cr, 0, 0, 23, a - half, a - half * 0.45);
    cairo_arc(cr, 0, 0, 31, a - half * 0.3, a + half * 0.3);
    cairo_arc(cr, 0, 0, 23, a + half * 0.45, a + half);
  }
  cairo_close_path(cr);
  fill_outline(cr, kWhite, darker(base, 0.5), 3.5);
  cairo_arc(cr, 0, 0, 10, 0, 2 * kPi);
  set_color(cr, base);
  cairo_fill(cr);
}

// The basket is split into two layers so that clothes can be drawn between them. Both use the same
// coordinates and canvas size, and their rims meet at (-80, 50) and (80, 50), so they line up when
// placed at the same point.
void basket(cairo_t* cr, bool front) {
  const Color wicker = hex(0xD4A25A);
  const Color line = hex(0x7A5020);
  if (!front) {
    // Inside and the back rim: what the clothes fall in front of.
    ellipse_path(cr, 0, 50, 80, 22);
    fill_outline(cr, hex(0x8A5A2A), line, 5);
    ellipse_path(cr, 0, 46, 68, 15);
    set_color(cr, hex(0x5D3A18));
    cairo_fill(cr);
    for (int s : {-1, 1}) {
      // Without this, the second handle's arc could be tied by a line to whatever point was
      // current before it.
      cairo_new_path(cr);
      cairo_arc(cr, s * 64, 66, 16, 0, kPi);
      stroke_line(cr, line, 7);
    }
    return;
  }
  cairo_move_to(cr, -80, 50);
  cairo_curve_to(cr, -80, 28, 80, 28, 80, 50);
  cairo_line_to(cr, 64, -70);
  cairo_curve_to(cr, 40, -82, -40, -82, -64, -70);
  cairo_close_path(cr);
  vertical_gradient(cr, -80, darker(wicker, 0.85), 50, lighter(wicker, 0.12));
  cairo_fill_preserve(cr);
  stroke_line(cr, line, 5);
  cairo_save(cr);
  cairo_move_to(cr, -80, 50);
  cairo_curve_to(cr, -80, 28, 80, 28, 80, 50);
  cairo_line_to(cr, 64, -70);
  cairo_curve_to(cr, 40, -82, -40, -82, -64, -70);
  cairo_close_path(cr);
  // The weave below runs past the basket's sides, to x -90 and 90, and relies on this clip to be
  // trimmed to the tapering shape.
  cairo_clip(cr);
  for (int y = -70; y < 50; y += 18) {
    cairo_move_to(cr, -90, y);
    cairo_curve_to(cr, -30, y - 8, 30, y - 8, 90, y);
    stroke_line(cr, with_alpha(line, 0.55), 3);
  }
  for (int x = -80; x <= 80; x += 20) {
    cairo_move_to(cr, x, 50);
    // The factor 0.8 matches the taper of the sides, which go from 80 at the rim to 64 near the
    // base, so the outermost staves run along the edges.
    cairo_line_to(cr, x * 0.8, -80);
    stroke_line(cr, with_alpha(line, 0.35), 3);
  }
  cairo_restore(cr);
  // The rim is drawn after the clip is lifted, so its full width shows and it covers the upper
  // ends of the staves.
  cairo_move_to(cr, -80, 50);
  cairo_curve_to(cr, -80, 28, 80, 28, 80, 50);
  stroke_line(cr, hex(0x8A5A2A), 9);
}

// For pictures drawn around their own origin: the canvas extends half its size either way, so a
// width of 112 shows x from -56 to 56.
Recipe centred(const std::string& name, int w, int h, DrawFn draw) {
  return make_recipe(name, w, h, at_point(0, 0), std::move(draw));
}

// A tray icon's disc, with the tool drawn by `draw` fitted into the icon square.
void icon_frame(cairo_t* cr, double scale, double angle, Vec shift, const std::function<void()>& draw) {
  cairo_arc(cr, 0, 0, 50, 0, 2 * kPi);
  radial_gradient(cr, 0, 10, 56, with_alpha(kWhite, 0.85), with_alpha(hex(0xE1F5FE), 0.6));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x4FC3F7), 3);
  cairo_save(cr);
  // The tool is scaled first, then turned, then shifted, so shift is in the disc's units and does
  // not depend on scale. Nothing clips the tool to the disc; the scale has to make it fit. The
  // tweezers, 292 long, come to about 93 at 0.32, against a disc 100 across.
  cairo_translate(cr, shift.x, shift.y);
  cairo_rotate(cr, angle * kPi / 180);
  cairo_scale(cr, scale, scale);
  draw();
  cairo_restore(cr);
}

Recipe icon(const std::string& name, double scale, double angle, Vec shift, DrawFn draw) {
  // The outer lambda copies its values because the recipe keeps it after this function has
  // returned. The inner one may capture by reference, since icon_frame calls it before returning.
  return centred(name, 112, 112, [=](cairo_t* cr) { icon_frame(cr, scale, angle, shift, [&] { draw(cr); }); });
}

// The same for a tool with a label, drawn in every language.
Recipe icon_with_words(const std::string& name, double scale, double angle, Vec shift, LocalDrawFn draw) {
  return make_localised_recipe(name, 112, 112, at_point(0, 0), [=](cairo_t* cr, const std::string& lang) {
    icon_frame(cr, scale, angle, shift, [&] { draw(cr, lang); });
  });
}

}  // namespace

void add_makeover_recipes(std::vector<Recipe>& out) {
  // The room is laid out from its lower left corner, so the centre of the picture is (384, 512)
  // and not the origin as in the centred recipes.
  out.push_back(make_recipe("Makeover_Ipad.png", 768, 1024, at_point(384, 512), bathroom));
  out.push_back(centred("Tab_Shadow.png", 190, 44, [](cairo_t* cr) { soft_spot(cr, 0, 0, 92, 18, with_alpha(hex(0x3E2723), 0.45)); }));
  out.push_back(centred("basket_back.png", 184, 180, [](cairo_t* cr) { basket(cr, false); }));
  out.push_back(centred("front.png", 184, 180, [](cairo_t* cr) { basket(cr, true); }));
  out.push_back(centred("next.png", 96, 96, [](cairo_t* cr) {
    round_button(cr, 0, 2, 40, hex(0x7E57C2));
    // With y growing upwards, the middle point at -10 is the lowest, so the chevron points down.
    cairo_move_to(cr, -16, 12);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, 16, 12);
    stroke_line(cr, kWhite, 9);
  }));
  // The drawer's buttons are labelled in every language, but for the gear that opens it: it turns
  // round whenever the drawer moves, and a label would turn upside down with it.
  out.push_back(centred("setting.png", 104, 100, [](cairo_t* cr) { settings_gear(cr, hex(0xFB8C00)); }));
  const struct {
    const char* file;
    std::uint32_t base;
    const char* label;
    int icon;
  } kDrawer[] = {{"menu.png", 0x43A047, "HOME", 0},
                 {"sound-on.png", 0x1E88E5, "SOUND ON", 1},
                 {"sound-off.png", 0x757575, "SOUND OFF", 2}};
  for (const auto& d : kDrawer) {
    // Plain copies for the lambda to capture by value. The recipe outlives this loop and the
    // table, so it must not refer back to either.
    const Color base = hex(d.base);
    const std::string label = d.label;
    const int drawn = d.icon;
    out.push_back(make_localised_recipe(d.file, 104, 100, at_point(0, 0), [=](cairo_t* cr, const std::string& lang) {
      drawer_button(cr, base, label, drawn, lang);
    }));
  }
  out.push_back(centred("Verbosk Hand.png", 140, 140, pointing_hand));
  out.push_back(centred("Bubbles.png", 80, 80, [](cairo_t* cr) {
    // Rows of x, y and radius. The highlight and the gradient's centre are offset up and to the
    // left in proportion to the radius, so the bubbles seem lit from one side.
    static const double kB[3][3] = {{-10, -8, 22}, {16, 6, 16}, {-2, 20, 12}};
    for (const auto& b : kB) {
      cairo_arc(cr, b[0], b[1], b[2], 0, 2 * kPi);
      radial_gradient(cr, b[0] - b[2] * 0.3, b[1] + b[2] * 0.3, b[2] * 1.2, with_alpha(kWhite, 0.95),
                      with_alpha(hex(0xB3E5FC), 0.75));
      cairo_fill_preserve(cr);
      stroke_line(cr, with_alpha(hex(0x81D4FA), 0.9), 2);
      cairo_arc(cr, b[0] - b[2] * 0.35, b[1] + b[2] * 0.35, b[2] * 0.22, 0, 2 * kPi);
      set_color(cr, kWhite);
      cairo_fill(cr);
    }
  }));
  out.push_back(centred("Shower_drop.png", 36, 48, [](cairo_t* cr) {
    cairo_move_to(cr, 0, 22);
    cairo_curve_to(cr, 4, 10, 15, 0, 15, -8);
    cairo_curve_to(cr, 15, -18, 8, -21, 0, -21);
    cairo_curve_to(cr, -8, -21, -15, -18, -15, -8);
    cairo_curve_to(cr, -15, 0, -4, 10, 0, 22);
    cairo_close_path(cr);
    vertical_gradient(cr, -21, hex(0x1E88E5), 22, hex(0x90CAF9));
    cairo_fill_preserve(cr);
    stroke_line(cr, hex(0x0D47A1), 2);
    ellipse_path(cr, -5, -6, 3, 6, -15);
    set_color(cr, with_alpha(kWhite, 0.85));
    cairo_fill(cr);
  }));
  out.push_back(centred("hint-indication.png", 84, 84, [](cairo_t* cr) {
    soft_spot(cr, 0, 0, 40, 40, with_alpha(hex(0xFFEB3B), 0.6));
    cairo_arc(cr, 0, 0, 28, 0, 2 * kPi);
    stroke_line(cr, hex(0xFFC107), 5);
    star_path(cr, 0, 0, 20, 8, 4, 45);
    fill_outline(cr, kWhite, hex(0xFFA000), 2);
  }));

  // Tray.
  out.push_back(centred("background_Pannel.png", 140, 140, board));
  out.push_back(icon("tiwzzer.png", 0.32, 40, {0, 0}, [](cairo_t* cr) { tweezers(cr, 14, 3); }));
  // The same function draws the tray icon and, at full size, lice_cliner1.png, so a change to the
  // bottle shows in both.
  out.push_back(icon_with_words("lice_spry.png", 0.36, 0, {4, -2}, spray_bottle));
  out.push_back(icon_with_words("shampoo.png", 0.52, 0, {0, -4}, [](cairo_t* cr, const std::string& lang) {
    bottle(cr, hex(0x8E24AA), "SHAMPOO", lang);
  }));
  out.push_back(icon("soap.png", 0.85, 0, {0, -4}, [](cairo_t* cr) { soap_bar(cr, 1.0); }));
  out.push_back(icon("shawer.png", 0.9, 0, {0, 0}, [](cairo_t* cr) {
    shower_head(cr, -10, 14, 0.8, -30);
    // Four water lines gathered into one path and stroked once, after the head has been drawn.
    for (int i = 0; i < 4; ++i) {
      cairo_move_to(cr, -24 + i * 6, -4 - i * 3);
      cairo_line_to(cr, -40 + i * 8, -38 - i * 2);
    }
    stroke_line(cr, hex(0x1E88E5), 3);
  }));
  out.push_back(icon("leg_clinner.png", 0.7, 0, {0, 4}, sponge));
  out.push_back(icon("towel.png", 0.6, 0, {0, 0}, towel));
  out.push_back(icon("cumb.png", 0.3, 35, {0, 0}, comb));
  out.push_back(icon("brush.png", 0.42, 35, {0, 0}, [](cairo_t* cr) { toothbrush(cr, false); }));
  out.push_back(icon("nailcutter.png", 0.4, -30, {-4, 0}, clipper_icon));

  // Tools in hand.
  out.push_back(centred("twizzer_open.png", 300, 90, [](cairo_t* cr) { tweezers(cr, 14, 3); }));
  out.push_back(centred("twizzer_close.png", 300, 90, [](cairo_t* cr) { tweezers(cr, 0, 3); }));
  out.push_back(centred("twizzer_01.png", 300, 90, [](cairo_t* cr) { tweezers(cr, 0, 1); }));
  out.push_back(centred("twizzer_02.png", 300, 90, [](cairo_t* cr) { tweezers(cr, 0, 2); }));
  out.push_back(make_recipe("twizzer_hand.png", 250, 190, at_point(90, 360), [](cairo_t* cr) {
    // A hand from the left edge holding out a plate for the flecks.
    ellipse_path(cr, 165, 340, 52, 20);
    fill_outline(cr, hex(0xFFFFFF), hex(0x90A4AE), 4);
    ellipse_path(cr, 165, 344, 36, 11);
    stroke_line(cr, hex(0xB0BEC5), 3);
    // The sleeve and arm start at x -40, just outside the picture's left edge at 90 - 125 = -35,
    // so they look cut off by it. The plate is already drawn, so the hand and thumb lie over its
    // rim.
    cairo_move_to(cr, -40, 300);
    cairo_line_to(cr, 120, 320);
    stroke_line(cr, outline_of(kHandSkin), 46);
    cairo_move_to(cr, -40, 300);
    cairo_line_to(cr, 120, 320);
    stroke_line(cr, kHandSkin, 38);
    cairo_move_to(cr, -40, 300);
    cairo_line_to(cr, 40, 310);
    stroke_line(cr, hex(0x4FC3F7), 40);
    ellipse_path(cr, 134, 326, 20, 13, 10);
    fill_outline(cr, kHandSkin, outline_of(kHandSkin), 3);
  }));
  out.push_back(make_localised_recipe("lice_cliner1.png", 170, 270, at_point(0, 0), spray_bottle));
  out.push_back(make_localised_recipe("shampoo1.png", 200, 200, at_point(0, 0), [](cairo_t* cr, const std::string& lang) {
    // Tipped over, pouring from the nozzle at the upper left.
    cairo_save(cr);
    // The turn of 1.25 radians, about 72 degrees anticlockwise, brings the nozzle from (0, 88) to
    // about (-84, 28), and this shift takes it to about (-78, 22).
    cairo_translate(cr, 6, -6);
    cairo_rotate(cr, 1.25);
    bottle(cr, hex(0x8E24AA), "SHAMPOO", lang);
    cairo_restore(cr);
  }));
  out.push_back(make_localised_recipe("shampoo2.png", 200, 200, at_point(0, 0), [](cairo_t* cr, const std::string& lang) {
    bottle(cr, hex(0x8E24AA), "SHAMPOO", lang);
  }));
  out.push_back(centred("drop.png", 30, 40, [](cairo_t* cr) {
    cairo_move_to(cr, 0, 18);
    cairo_curve_to(cr, 4, 8, 12, 0, 12, -7);
    cairo_curve_to(cr, 12, -15, 6, -18, 0, -18);
    cairo_curve_to(cr, -6, -18, -12, -15, -12, -7);
    cairo_curve_to(cr, -12, 0, -4, 8, 0, 18);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xCE93D8), hex(0x6A1B9A), 2);
  }));
  out.push_back(centred("soap_image.png", 100, 72, [](cairo_t* cr) { soap_bar(cr, 1.0); }));
  out.push_back(centred("shower.png", 130, 1280, [](cairo_t* cr) {
    // A long hose from below the screen up to the head, whose water leaves at the upper left.
    cairo_move_to(cr, 30, -640);
    // The hose runs from the picture's lower edge at -640 up to (30, 560), a point that lies
    // inside the handle of the head drawn last. Moving or turning the head means checking that the
    // end is still covered.
    cairo_curve_to(cr, 40, -200, 20, 300, 30, 560);
    stroke_line(cr, hex(0x37474F), 26);
    cairo_move_to(cr, 30, -640);
    cairo_curve_to(cr, 40, -200, 20, 300, 30, 560);
    stroke_line(cr, hex(0x90A4AE), 18);
    for (int y = -600; y < 540; y += 40) {
      cairo_move_to(cr, 18, y);
      cairo_line_to(cr, 42, y + 6);
      stroke_line(cr, with_alpha(hex(0x546E7A), 0.6), 2);
    }
    shower_head(cr, -20, 596, 1.0, -40);
  }));
  out.push_back(centred("arrow_intersect.png", 100, 100, [](cairo_t* cr) {
    cairo_new_path(cr);
    // Leaves a gap of 0.9 radians at the right. The arrowhead sits at the arc's start, near (29,
    // 9), with its tip pointing down into the gap, so the arrow reads as clockwise.
    cairo_arc(cr, 0, 0, 30, 0.3, 2.0 * kPi - 0.6);
    stroke_line(cr, hex(0xFFB300), 10);
    cairo_move_to(cr, 30, 4);
    cairo_line_to(cr, 44, 26);
    cairo_line_to(cr, 14, 24);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xFFB300), hex(0xE65100), 2);
  }));
  out.push_back(centred("leg_clener_image.png", 140, 110, sponge));
  out.push_back(centred("towel_image.png", 170, 130, towel));
  out.push_back(centred("cumb_image.png", 320, 90, comb));
  out.push_back(centred("toothbrush_image.png", 230, 70, [](cairo_t* cr) { toothbrush(cr, false); }));
  out.push_back(centred("toothbrush_with_pest_image.png", 230, 70, [](cairo_t* cr) { toothbrush(cr, true); }));
  out.push_back(centred("nailcutter_open.png", 96, 200, [](cairo_t* cr) { nail_cutter(cr, false); }));
  out.push_back(centred("nailcutter_close.png", 96, 200, [](cairo_t* cr) { nail_cutter(cr, true); }));

  // The magnified hand and paw with their nails.
  out.push_back(make_recipe("magnifier_back.png", 620, 620, at_point(333, 473), [](cairo_t* cr) {
    // The radius of 292 lies between the lens ring's inner edge at 273 and its outer edge at 303
    // in magnifier.png, which has the same centre. The ring therefore hides this disc's rim when
    // the two are lined up.
    cairo_arc(cr, 333, 473, 292, 0, 2 * kPi);
    radial_gradient(cr, 300, 520, 320, hex(0xFFFFFF), hex(0xB3E5FC));
    cairo_fill(cr);
  }));
  out.push_back(make_recipe("magnifier.png", 720, 840, at_point(350, 390), [](cairo_t* cr) {
    // The handle starts about 291 from the lens centre, under the ring's band, and is drawn first
    // so that the ring covers its end.
    cairo_move_to(cr, 540, 268);
    cairo_line_to(cr, 650, 90);
    stroke_line(cr, hex(0x4E342E), 50);
    cairo_move_to(cr, 540, 268);
    cairo_line_to(cr, 650, 90);
    stroke_line(cr, hex(0x8D6E63), 40);
    cairo_arc(cr, 333, 473, 288, 0, 2 * kPi);
    stroke_line(cr, hex(0x37474F), 30);
    cairo_arc(cr, 333, 473, 288, 0, 2 * kPi);
    stroke_line(cr, hex(0xFFB300), 20);
    cairo_new_path(cr);
    // A glint from 108 to 153 degrees, at the upper left. At radius 262 and 10 wide it reaches
    // 267, just inside the ring.
    cairo_arc(cr, 333, 473, 262, 0.6 * kPi, 0.85 * kPi);
    stroke_line(cr, with_alpha(kWhite, 0.8), 10);
  }));
  // Tall enough for the middle finger's rounded tip, the lowest point of the hand (y 222).
  out.push_back(make_recipe("changes_hand.png", 440, 564, at_point(365, 500), magnified_hand));
  for (const auto& f : kFingers) {
    const Vec size = f.nail_size;
    // Six units more than the nail's size, so the little finger's 34 by 40 becomes a 40 by 46
    // picture. The clean and the dirty nail use the same size and can be exchanged in place.
    const int w = static_cast<int>(size.x) + 6, h = static_cast<int>(size.y) + 6;
    out.push_back(centred(std::string(f.name) + "_nail.png", w, h, [size](cairo_t* cr) { nail(cr, size.x, size.y, false); }));
    out.push_back(centred(std::string(f.name) + "_dirt_nail.png", w, h, [size](cairo_t* cr) { nail(cr, size.x, size.y, true); }));
  }
  // Like the hand, the paw is drawn in layout coordinates, so the recipe names the centre itself:
  // 470 high around y 525 shows y 290 to 760, which takes in the middle toe's lower end at about
  // 301.
  out.push_back(make_recipe("dog_hand.png", 440, 470, at_point(330, 525), magnified_paw));
  out.push_back(centred("dog_nail.png", 40, 50, [](cairo_t* cr) { claw(cr, false); }));
  out.push_back(centred("dog_dirt_nail.png", 40, 50, [](cairo_t* cr) { claw(cr, true); }));
}

}  // namespace assetgen
