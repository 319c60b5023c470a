// The front-end screens: splash, the title screen's garden and its actors, the language popup, the
// level screen's mode buttons and the character screen's portraits.
#include "art.h"
#include "recipes.h"
#include "words.h"

#include <cmath>

namespace assetgen {
namespace {

// Appends to the caller's list one recipe per picture, each pairing a file name, a size and a
// placement with a callback that paints through cairo. The painters work in coordinates where y
// grows upwards, so the ground lies at low y and a drop shade is the same shape drawn a few units
// lower. They paint back to front and later shapes hide the ends of earlier ones, so the order of
// calls is part of each picture. Small helpers such as the sunburst, the card and the wordmark are
// shared between screens. The scattered details come from generators with fixed seeds, and
// localised callbacks receive the language as an argument.
constexpr double kPi = 3.14159265358979323846;

// Each ray fills only the first half of its slot and leaves the rest open. With 18 rays a slot is
// 20 degrees, so a wedge covers 10 degrees and the next 10 stay bare. The far edge is a straight
// chord between two points on the circle, not an arc.
void sunburst(cairo_t* cr, double cx, double cy, double r, int rays, Color a, Color b) {
  for (int i = 0; i < rays; ++i) {
    double a0 = 2 * kPi * i / rays, a1 = 2 * kPi * (i + 0.5) / rays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
    cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    cairo_close_path(cr);
    // Odd rays take a and even rays take b. The callers here pass a fully transparent b, so half
    // of the rays show: 9 of 18, one every 40 degrees.
    set_color(cr, i % 2 ? a : b);
    cairo_fill(cr);
  }
}

// Position, size, turn and opacity all come from one generator in a fixed order. Adding, removing
// or reordering a draw therefore changes every star after it, not just one property.
void sparkles(cairo_t* cr, double w, double h, int count, std::uint32_t seed, Color c) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(6, 16);
    star_path(cr, x, y, r, r * 0.35, 4, rng.range(0, 45));
    set_color(cr, with_alpha(c, rng.range(0.35, 0.85)));
    cairo_fill(cr);
  }
}

// The game's name in bubbly letters of many colours.
void wordmark(cairo_t* cr, double cx, double cy, double size) {
  // Ten colours for the ten letters of the word; the index below is taken modulo 10, so a longer
  // word would start again at the first colour.
  static const Color kLetters[] = {hex(0xFF4F81), hex(0xFF9F1C), hex(0xFFD23F), hex(0x3BCEAC), hex(0x0EAD69),
                                   hex(0x3A86FF), hex(0x8338EC), hex(0xFF006E), hex(0xFB5607), hex(0x06D6A0)};
  const std::string word = "Pommelwick";
  TextStyle style;
  style.size = size;
  double total = 0;
  std::vector<double> widths;
  // Measures every letter before drawing any, because the starting x needs the total width. The
  // word is cut byte by byte, which works while it is plain ASCII; a letter of several bytes would
  // be split into invalid pieces.
  for (char ch : word) {
    widths.push_back(text_width(cr, std::string(1, ch), style) + size * 0.04);
    total += widths.back();
  }
  double x = cx - total / 2;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const std::string letter(1, word[i]);
    const double lx = x + widths[i] / 2;
    // Letters bob in turn: even ones sit 0.04 of the size low and odd ones 0.06 high. At size 92
    // that is about 3.7 down and 5.5 up.
    const double ly = cy + (i % 2 ? size * 0.06 : -size * 0.04);
    // Three layers make the bubble look: a thick dark copy set slightly lower as shade, a white
    // copy with a thinner outline as rim, then the coloured face. The outlines must shrink from
    // layer to layer, and the face must come last, or the lower layers would cover it.
    TextStyle back = style;
    back.fill = hex(0x3A1E5A);
    back.outline = hex(0x3A1E5A);
    back.outline_width = size * 0.34;
    draw_text(cr, letter, lx, ly - size * 0.06, back);
    TextStyle rim = style;
    rim.fill = kWhite;
    rim.outline = kWhite;
    rim.outline_width = size * 0.2;
    draw_text(cr, letter, lx, ly, rim);
    TextStyle face = style;
    face.fill = kLetters[i % 10];
    draw_text(cr, letter, lx, ly, face);
    x += widths[i];
  }
}

// The two tails are drawn first and start 10 units inside the band, so the band hides their inner
// ends. They hang 8 units lower, which makes them look folded behind it. The tips reach 34 beyond
// each side: a width of 330 centred at -50 spans -249 to 149 in all.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Color c, std::string_view text,
            std::string_view lang) {
  // s mirrors the x offsets, so one outline serves for the left and the right tail.
  for (int s : {-1, 1}) {
    cairo_move_to(cr, cx + s * (w / 2 - 10), cy + h / 2 - 8);
    cairo_line_to(cr, cx + s * (w / 2 + 34), cy + h / 2 - 8);
    cairo_line_to(cr, cx + s * (w / 2 + 18), cy - 4);
    cairo_line_to(cr, cx + s * (w / 2 + 34), cy - h / 2 - 8);
    cairo_line_to(cr, cx + s * (w / 2 - 10), cy - h / 2 - 8);
    cairo_close_path(cr);
    fill_outline(cr, darker(c, 0.8), darker(c, 0.5), 3);
  }
  rounded_rect_path(cr, cx - w / 2, cy - h / 2, w, h, 10);
  fill_outline(cr, c, darker(c, 0.5), 3.5);
  // The text gets the band's width less 24, which leaves 12 free at each end.
  button_label(cr, text, cx, cy, h * 0.55, w - 24, lang);
}

// Each title picture shows the ribbon in its own language.
struct TitleText {
  const char* file;
  const char* lang;
};
// The order does not matter here, since each entry carries its own file name; the order of
// kLanguages does matter.
const TitleText kTitles[] = {
    {"pommelwick_test.png", "en"}, {"Chinese(Simplified).png", "zh"}, {"French.png", "fr"},
    {"German.png", "de"},          {"Spanish.png", "es"},             {"Russian.png", "ru"},
    {"Korean.png", "ko"},          {"Japanese.png", "ja"},            {"Dutch.png", "nl"},
    {"Arabic.png", "ar"},          {"hindi.png", "hi"},
};

// Each language button names its language in its own script, and in English for the grown-ups.
struct Language {
  const char* name;
  const char* english;
  const char* lang;
  // Red, green and blue as 0xRRGGBB, turned into a Color by hex() when the button is painted.
  std::uint32_t colour;
};
// In the order of the language indices 0 to 10.
const Language kLanguages[] = {
    {"简体中文", "Chinese", "zh", 0xE53935},  {"Français", "French", "fr", 0x3949AB},
    {"Deutsch", "German", "de", 0x424242},   {"Español", "Spanish", "es", 0xF4511E},
    {"Русский", "Russian", "ru", 0x1E88E5},  {"한국어", "Korean", "ko", 0x00897B},
    {"日本語", "Japanese", "ja", 0xD81B60},  {"Nederlands", "Dutch", "nl", 0xFB8C00},
    {"العربية", "Arabic", "ar", 0x43A047},   {"हिन्दी", "Hindi", "hi", 0xFF7043},
    {"English", "English", "en", 0x8E24AA},
};

// s scales the puffs' offsets and radii about (cx, cy), but the shade's drop of 4 stays the same
// at any scale.
void cloud(cairo_t* cr, double cx, double cy, double s) {
  static const double kPuffs[][3] = {{-60, -8, 36}, {-22, 14, 46}, {24, 20, 50}, {64, -4, 36}, {0, -16, 40}};
  // All the bluish shade goes down before any white. In a single loop the shade of one puff would
  // be painted over the white of its neighbour and show as seams inside the cloud.
  for (const auto& p : kPuffs) {
    cairo_arc(cr, cx + p[0] * s, cy + p[1] * s - 4, p[2] * s, 0, 2 * kPi);
    set_color(cr, hex(0xB8D4EC));
    cairo_fill(cr);
  }
  for (const auto& p : kPuffs) {
    cairo_arc(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s, 0, 2 * kPi);
    set_color(cr, kWhite);
    cairo_fill(cr);
  }
}

// Both kinds share the stem and the leaves. The tulip head returns early; otherwise the round head
// with eight petals is drawn. The base is at y = 0, to match the bottom anchor used for these
// pictures.
void flower(cairo_t* cr, Color petal, Color centre, bool tulip) {
  // Stem from the bottom (0, 0) up to the head.
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, -8, 60, 10, 120, 0, 160);
  stroke_line(cr, hex(0x2E7D32), 10);
  for (int s : {-1, 1}) {
    // s also shifts the height, so the leaves do not sit level: the left one leaves the stem at y
    // = 40 and the right one at 60.
    cairo_move_to(cr, 0, 50 + s * 10);
    cairo_curve_to(cr, s * 30, 70 + s * 10, s * 50, 60 + s * 10, s * 52, 44 + s * 10);
    cairo_curve_to(cr, s * 36, 40, s * 14, 40, 0, 50 + s * 10);
    fill_outline(cr, hex(0x43A047), hex(0x1B5E20), 3);
  }
  if (tulip) {
    cairo_move_to(cr, -34, 196);
    cairo_line_to(cr, -18, 176);
    cairo_line_to(cr, 0, 200);
    cairo_line_to(cr, 18, 176);
    cairo_line_to(cr, 34, 196);
    cairo_curve_to(cr, 36, 160, 20, 148, 0, 148);
    cairo_curve_to(cr, -20, 148, -36, 160, -34, 196);
    cairo_close_path(cr);
    fill_outline(cr, petal, darker(petal, 0.55), 4);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    double a = 2 * kPi * i / 8;
    // The petal's centre lies 28 from the head's centre and its long half-axis is 22, turned to
    // point outwards. The angle is converted because ellipse_path takes degrees while cos and sin
    // take radians. The inner end comes within 6 of the middle, where the disc of radius 17 covers
    // it.
    ellipse_path(cr, 28 * std::cos(a), 180 + 28 * std::sin(a), 22, 13, a * 180 / kPi);
    fill_outline(cr, petal, darker(petal, 0.6), 3);
  }
  cairo_arc(cr, 0, 180, 17, 0, 2 * kPi);
  fill_outline(cr, centre, darker(centre, 0.6), 3);
}

// Painted from far to near: sky, far hills, near hill, fence, path, then flowers and grass. Each
// hill is closed along y = 0, so the nearer one simply covers the lower part of the one behind.
void garden(cairo_t* cr) {
  vertical_gradient(cr, 560, hex(0xBFE9FF), 1024, hex(0x5CB8F2));
  cairo_paint(cr);
  // Far and near hills.
  cairo_move_to(cr, 0, 640);
  cairo_curve_to(cr, 160, 760, 320, 700, 420, 660);
  cairo_curve_to(cr, 540, 610, 660, 720, 768, 690);
  cairo_line_to(cr, 768, 0);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  set_color(cr, hex(0x8ED36B));
  cairo_fill(cr);
  cairo_move_to(cr, 0, 560);
  cairo_curve_to(cr, 200, 660, 420, 600, 768, 620);
  cairo_line_to(cr, 768, 0);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  vertical_gradient(cr, 0, hex(0x4CAF50), 640, hex(0x74C95A));
  cairo_fill(cr);
  // Picket fence along the near hill.
  for (int x = -10; x < 780; x += 44) {
    // The pickets rise and fall with half a sine wave of height 24, following the hill. At x =
    // 342, near the middle, base is about 584; at the left edge it is about 563. Each picket is 28
    // wide in a step of 44, leaving gaps of 16.
    double base = 560 + 60 * std::sin((x + 40) / 768.0 * kPi) * 0.4;
    cairo_move_to(cr, x, base - 20);
    cairo_line_to(cr, x, base + 50);
    cairo_line_to(cr, x + 14, base + 66);
    cairo_line_to(cr, x + 28, base + 50);
    cairo_line_to(cr, x + 28, base - 20);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xFFF8EC), hex(0xB9A58C), 3);
  }
  // The rail comes after the pickets so that it runs across their fronts.
  cairo_move_to(cr, 0, 572);
  cairo_curve_to(cr, 250, 600, 500, 590, 768, 585);
  stroke_line(cr, hex(0xE8DCC8), 12);
  // A winding path.
  cairo_move_to(cr, 300, 0);
  cairo_curve_to(cr, 330, 160, 480, 260, 420, 420);
  cairo_curve_to(cr, 400, 480, 380, 500, 384, 540);
  cairo_line_to(cr, 404, 540);
  cairo_curve_to(cr, 420, 500, 470, 470, 500, 420);
  cairo_curve_to(cr, 600, 250, 520, 120, 520, 0);
  cairo_close_path(cr);
  vertical_gradient(cr, 0, hex(0xE9C98F), 540, hex(0xF6E2B8));
  cairo_fill(cr);
  // Grass tufts and little flowers.
  Rng rng(11);
  for (int i = 0; i < 70; ++i) {
    double x = rng.range(0, 768), y = rng.range(10, 540);
    // Keeps flowers off the lower path with a plain rectangle around it: a flower at (400, 200) is
    // skipped, one at (100, 200) stays. The test comes after both coordinates are drawn, so a skip
    // does not disturb the sequence. Fewer than 70 flowers may therefore appear.
    if (x > 280 && x < 540 && y < 420) continue;
    Color c = (i % 3 == 0) ? hex(0xFF80AB) : (i % 3 == 1 ? hex(0xFFFFFF) : hex(0xFFEB3B));
    for (int k = 0; k < 5; ++k) {
      double a = 2 * kPi * k / 5;
      cairo_arc(cr, x + 6 * std::cos(a), y + 6 * std::sin(a), 4.5, 0, 2 * kPi);
      set_color(cr, c);
      cairo_fill(cr);
    }
    cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
    set_color(cr, hex(0xFFA000));
    cairo_fill(cr);
  }
  for (int i = 0; i < 60; ++i) {
    double x = rng.range(0, 768), y = rng.range(0, 560);
    cairo_move_to(cr, x - 6, y);
    cairo_line_to(cr, x - 2, y + 14);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + 3, y + 16);
    cairo_line_to(cr, x + 6, y);
    stroke_line(cr, hex(0x2E7D32), 2.5);
  }
}

void radio(cairo_t* cr) {
  // Antenna, body, speaker and dial; the bottom of the picture stands on the ground.
  cairo_move_to(cr, 40, 110);
  cairo_line_to(cr, 10, 150);
  stroke_line(cr, hex(0x616161), 5);
  cairo_arc(cr, 10, 150, 6, 0, 2 * kPi);
  fill_outline(cr, hex(0xFF5252), hex(0x8E0000), 2);
  // The body starts at y = 4, so its outline, 5 wide and half of it outside the shape, ends at 1.5
  // and stays inside a picture whose bottom edge is y = 0.
  rounded_rect_path(cr, -80, 4, 160, 110, 20);
  vertical_gradient(cr, 4, hex(0xC2185B), 114, hex(0xF06292));
  // The path is kept after the fill so that the same rounded rectangle can be outlined; a plain
  // fill would clear it and leave nothing to stroke.
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x6A0F38), 5);
  cairo_arc(cr, -28, 56, 36, 0, 2 * kPi);
  fill_outline(cr, hex(0xFCE4EC), hex(0x6A0F38), 4);
  // Three grille rings, at radii 8, 18 and 28, inside the speaker of radius 36.
  for (int r = 8; r <= 28; r += 10) {
    cairo_arc(cr, -28, 56, r, 0, 2 * kPi);
    stroke_line(cr, hex(0xAD1457), 3);
  }
  rounded_rect_path(cr, 20, 58, 48, 32, 8);
  fill_outline(cr, hex(0xFFF59D), hex(0x6A0F38), 3);
  cairo_move_to(cr, 44, 62);
  cairo_line_to(cr, 50, 86);
  stroke_line(cr, hex(0xD32F2F), 3);
  for (int i = 0; i < 2; ++i) {
    cairo_arc(cr, 30 + i * 28, 34, 9, 0, 2 * kPi);
    fill_outline(cr, hex(0xFFD54F), hex(0x6A0F38), 3);
  }
}

void clothes(cairo_t* cr) {
  // A hanger with a dress, and a folded shirt beside it.
  cairo_move_to(cr, 0, 60);
  cairo_curve_to(cr, 0, 76, 18, 74, 16, 62);
  stroke_line(cr, hex(0x5D4037), 5);
  cairo_move_to(cr, -56, 30);
  cairo_line_to(cr, 0, 50);
  cairo_line_to(cr, 56, 30);
  stroke_line(cr, hex(0x8D6E63), 6);
  // The dress is filled over the hanger, leaving only the hook and the outer arms in view.
  cairo_move_to(cr, -24, 44);
  cairo_line_to(cr, 24, 44);
  cairo_line_to(cr, 30, 6);
  cairo_line_to(cr, 62, -70);
  cairo_line_to(cr, -62, -70);
  cairo_line_to(cr, -30, 6);
  cairo_close_path(cr);
  fill_outline(cr, hex(0x7E57C2), hex(0x3A1E6A), 4);
  for (int i = 0; i < 5; ++i) {
    cairo_arc(cr, -44 + i * 22, -50, 6, 0, 2 * kPi);
    set_color(cr, hex(0xFFF176));
    cairo_fill(cr);
  }
  cairo_move_to(cr, -30, 6);
  cairo_line_to(cr, 30, 6);
  stroke_line(cr, hex(0xFFF176), 5);
}

// The tip reaches 0.6 of s to the right and the flat side 0.5 to the left. At x = -70 and s = 50
// the triangle spans -95 to -40.
void play_triangle(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s * 0.5, y - s * 0.6);
  cairo_line_to(cr, x + s * 0.6, y);
  cairo_line_to(cr, x - s * 0.5, y + s * 0.6);
  cairo_close_path(cr);
  fill_outline(cr, kWhite, hex(0x1B5E20), 4);
}

void globe(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  radial_gradient(cr, x - r * 0.3, y + r * 0.3, r * 1.4, hex(0x81D4FA), hex(0x0277BD));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x01579B), 4);
  // The land shapes may reach past the rim, so they are clipped to the disc. The restore lifts the
  // clip again; without it, the caller's later drawing would be cut to the globe as well.
  cairo_save(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_clip(cr);
  blob_path(cr, x - r * 0.35, y + r * 0.2, r * 0.42, 0.3, 5, 7);
  blob_path(cr, x + r * 0.4, y - r * 0.3, r * 0.35, 0.3, 9, 7);
  set_color(cr, hex(0x66BB6A));
  cairo_fill(cr);
  cairo_restore(cr);
  ellipse_path(cr, x, y, r * 0.45, r);
  stroke_line(cr, with_alpha(kWhite, 0.6), 2.5);
  cairo_move_to(cr, x - r, y);
  cairo_line_to(cr, x + r, y);
  stroke_line(cr, with_alpha(kWhite, 0.6), 2.5);
}

// Draws a card centred on the origin. Its shade reaches 8 below the given height, so a card 300
// high goes down to -158, and the picture must be taller than the card by more than that on both
// sides: the portraits use 324.
void card(cairo_t* cr, double w, double h, Color c) {
  rounded_rect_path(cr, -w / 2, -h / 2 - 8, w, h, 30);
  set_color(cr, darker(c, 0.5));
  cairo_fill(cr);
  rounded_rect_path(cr, -w / 2, -h / 2, w, h, 30);
  vertical_gradient(cr, -h / 2, darker(c, 0.85), h / 2, lighter(c, 0.25));
  cairo_fill_preserve(cr);
  stroke_line(cr, kWhite, 8);
  // The path is built again because the white stroke has used it up. The thin dark line then runs
  // along the middle of the white border, 8 wide.
  rounded_rect_path(cr, -w / 2, -h / 2, w, h, 30);
  stroke_line(cr, darker(c, 0.5), 3);
}

// Paints a card, then the character clipped to it, then a star in the corner. Character 5 takes
// its own branch, with the makeover scene and a fixed offset; the others use the dress-up scene
// and are placed by their face.
void portrait(cairo_t* cr, int character, Color back) {
  const double w = 320, h = 300;
  card(cr, w, h, back);
  cairo_save(cr);
  // The white border reaches 4 units inwards, so an inset of 6 keeps the rays and the figure from
  // painting over it.
  rounded_rect_path(cr, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 26);
  cairo_clip(cr);
  sunburst(cr, 0, 0, 260, 18, with_alpha(kWhite, 0.18), with_alpha(kWhite, 0.0));
  if (character == 5) {
    cairo_scale(cr, 0.62, 0.62);
    // The translation follows the scale and so counts in the rig's own units: rig point (300, 390)
    // lands on the card's centre.
    cairo_translate(cr, -300, -390);
    draw_rig(cr, 5, RigScene::makeover);
  } else {
    cairo_scale(cr, 0.56, 0.56);
    // Looking up the face's position centres characters of different builds without an offset for
    // each. The face point lands 40 rig units above the centre, which is 40 * 0.56 = 22.4 on the
    // card.
    const RigSprite face = rig_sprite(character, RigScene::dressup, "face");
    cairo_translate(cr, -face.x, -face.y + 40);
    draw_rig(cr, character, RigScene::dressup);
  }
  // Ends the clip and the rig's scale together, so the star is placed and sized in card units.
  cairo_restore(cr);
  star_path(cr, w / 2 - 34, h / 2 - 34, 22, 9, 5);
  fill_outline(cr, hex(0xFFD54F), hex(0xA66F00), 3);
}

// The two modes share the card, the rays and the name band, and differ in colour, picture and
// word. The pictures stay above y = -66, the top of the band, which is drawn last.
void mode_card(cairo_t* cr, bool dressup, const std::string& lang) {
  const Color c = dressup ? hex(0xEC407A) : hex(0x26A69A);
  card(cr, 340, 320, c);
  sunburst(cr, 0, 30, 150, 16, with_alpha(kWhite, 0.15), with_alpha(kWhite, 0.0));
  if (dressup) {
    // A dress on a hanger.
    cairo_move_to(cr, -50, 112);
    cairo_line_to(cr, 0, 128);
    cairo_line_to(cr, 50, 112);
    stroke_line(cr, hex(0x6D4C41), 7);
    cairo_move_to(cr, -30, 118);
    cairo_line_to(cr, 30, 118);
    cairo_line_to(cr, 26, 60);
    cairo_line_to(cr, 80, -50);
    cairo_line_to(cr, -80, -50);
    cairo_line_to(cr, -26, 60);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xFFEB3B), hex(0x8D6E00), 5);
    for (int i = 0; i < 4; ++i) {
      heart_path(cr, -48 + i * 32, -28, 10);
      set_color(cr, hex(0xFF4081));
      cairo_fill(cr);
    }
    cairo_move_to(cr, -26, 60);
    cairo_line_to(cr, 26, 60);
    stroke_line(cr, hex(0xFF4081), 8);
  } else {
    // A shower head raining on a bar of soap in its foam: washing, the way a child knows it.
    cairo_save(cr);
    cairo_translate(cr, -58, 96);
    cairo_rotate(cr, -0.5);
    // The pipe is drawn before the head, which hides its lowest 26 units.
    rounded_rect_path(cr, -8, 0, 16, 46, 8);  // the pipe
    fill_outline(cr, hex(0xB0BEC5), hex(0x37474F), 4);
    cairo_move_to(cr, -40, 0);  // the head, a bell opening downwards
    cairo_line_to(cr, 40, 0);
    cairo_line_to(cr, 22, 26);
    cairo_line_to(cr, -22, 26);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xCFD8DC), hex(0x37474F), 4);
    cairo_restore(cr);
    static const double kDrops[][2] = {{-70, 62}, {-44, 78}, {-50, 40}, {-22, 58}, {-28, 20}, {-2, 38}, {-6, 2}};
    for (const auto& d : kDrops) {
      // A drop is two mirrored curves from a pointed top, 13 above the given y, to a round bottom
      // 8 below it. The drop at (-70, 62) runs from 75 down to 54.
      cairo_move_to(cr, d[0], d[1] + 13);
      cairo_curve_to(cr, d[0] + 8, d[1], d[0] + 8, d[1] - 8, d[0], d[1] - 8);
      cairo_curve_to(cr, d[0] - 8, d[1] - 8, d[0] - 8, d[1], d[0], d[1] + 13);
      fill_outline(cr, hex(0x4FC3F7), hex(0x01579B), 2.5);
    }
    cairo_save(cr);
    cairo_translate(cr, 40, -20);
    cairo_rotate(cr, -0.12);
    rounded_rect_path(cr, -58, -26, 116, 52, 22);
    fill_outline(cr, hex(0xF48FB1), hex(0x880E4F), 4);
    rounded_rect_path(cr, -42, 2, 60, 12, 6);
    set_color(cr, with_alpha(kWhite, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
    // The foam is placed in card coordinates, after the soap's tilt has been restored, and lies in
    // front of the bar.
    static const double kFoam[][3] = {{-16, 4, 20}, {96, 6, 18}, {70, 30, 14}, {10, 26, 12}, {110, 40, 10}};
    for (const auto& b : kFoam) {
      cairo_arc(cr, b[0], b[1], b[2], 0, 2 * kPi);
      fill_outline(cr, with_alpha(kWhite, 0.9), hex(0x4FC3F7), 3);
    }
    for (int i = 0; i < 2; ++i) {
      star_path(cr, 60 + i * 50, 110 - i * 30, 16, 5, 4);
      set_color(cr, kWhite);
      cairo_fill(cr);
    }
  }
  rounded_rect_path(cr, -140, -128, 280, 62, 24);
  fill_outline(cr, darker(c, 0.7), darker(c, 0.45), 3);
  // The band spans y from -128 to -66, so its middle, -97, is where the label goes. The two words
  // are lookup keys for words(), so they must match its entries exactly.
  button_label(cr, words(lang, dressup ? "DressUp" : "Makeover"), 0, -97, 44, 250, lang);
}

void playroom(cairo_t* cr) {
  vertical_gradient(cr, 0, hex(0xF8BBD0), 1024, hex(0xB39DDB));
  cairo_paint(cr);
  for (int x = 0; x < 768; x += 96) {
    cairo_rectangle(cr, x, 0, 48, 1024);
    set_color(cr, with_alpha(kWhite, 0.08));
    cairo_fill(cr);
  }
  sparkles(cr, 768, 1024, 40, 21, kWhite);
  // Bunting across the top.
  cairo_move_to(cr, -10, 1000);
  cairo_curve_to(cr, 250, 930, 520, 930, 780, 1000);
  stroke_line(cr, hex(0x6D4C41), 4);
  static const std::uint32_t kFlags[] = {0xFF5252, 0xFFD740, 0x69F0AE, 0x40C4FF, 0xE040FB};
  for (int i = 0; i < 11; ++i) {
    // Eleven flags with t in steps of a tenth cover both ends, 0 and 1. They follow a parabola of
    // their own, not the curve drawn above, so a change to the string means changing both. The
    // middle flag, i = 5, has its top edge at x = 385 and y = 928.
    double t = i / 10.0;
    double x = -10 + 790 * t;
    double y = 1000 - 300 * t * (1 - t) * 0.93 - 2;
    cairo_move_to(cr, x - 24, y);
    cairo_line_to(cr, x + 24, y);
    cairo_line_to(cr, x, y - 50);
    cairo_close_path(cr);
    fill_outline(cr, hex(kFlags[i % 5]), darker(hex(kFlags[i % 5]), 0.6), 3);
  }
  // A soft floor.
  cairo_rectangle(cr, 0, 0, 768, 150);
  vertical_gradient(cr, 0, hex(0xD1C4E9), 150, hex(0xEDE7F6));
  cairo_fill(cr);
}

// One layout serves both shapes of the picture: heights are fractions of h and the name's size is
// a fraction of w. The name is about 84 high at 768 wide and 113 at 1024. The badge keeps a fixed
// size in both.
void splash(cairo_t* cr, double w, double h, const std::string& lang) {
  vertical_gradient(cr, 0, hex(0x7C4DFF), h, hex(0xFF80AB));
  cairo_paint(cr);
  // The longer side as radius carries the rays past every corner: from this centre the farthest
  // corner is about 707 away in portrait and 678 in landscape, against a radius of 1024.
  sunburst(cr, w / 2, h * 0.58, std::max(w, h), 28, with_alpha(kWhite, 0.12), with_alpha(kWhite, 0.0));
  sparkles(cr, w, h, 50, 5, kWhite);
  // A tile with a big P above the name. The picture is stretched to the window like a background,
  // so the badge is a rounded square, which reads as a tile at any aspect (a circle turns oval).
  const double bx = w / 2, by = h * 0.66;
  rounded_rect_path(cr, bx - 88, by - 88, 176, 176, 44);
  fill_outline(cr, hex(0xFFD54F), hex(0xE65100), 8);
  // A pale sheen on the upper part of the tile, painted before the letter so that it stays behind
  // it.
  rounded_rect_path(cr, bx - 70, by + 20, 140, 52, 26);
  set_color(cr, with_alpha(kWhite, 0.35));
  cairo_fill(cr);
  TextStyle p;
  p.size = 130;
  p.fill = hex(0xFF4081);
  p.outline = kWhite;
  p.outline_width = 10;
  draw_text(cr, "P", bx, by + 4, p);
  wordmark(cr, w / 2, h * 0.46, w * 0.11);
  TextStyle sub;
  sub.size = 28;
  sub.fill = kWhite;
  sub.outline = hex(0x4A148C);
  sub.outline_width = 6;
  sub.lang = lang;
  const std::string line = words(lang, "little stylists' studio");
  // The translated line differs in length by language, so the style goes through fit_text with
  // nine tenths of the width instead of being used as it is.
  draw_text(cr, line, w / 2, h * 0.39, fit_text(cr, line, sub, w * 0.9));
}

std::string n(int v) { return std::to_string(v); }

// For pictures drawn upwards from y = 0, such as the flowers, the radio and the title: the origin
// sits on the bottom edge.
Placement bottom_anchored() {
  Placement p;
  p.ay = 0;
  return p;
}
// For pictures drawn at negative y, hanging down from the origin on the top edge, such as the play
// button, which spans -12 to -128.
Placement top_anchored() {
  Placement p;
  p.ay = 1;
  return p;
}

}  // namespace

// Only appends to out, leaving what is already there. The full-screen pictures use half their size
// as the placement point, so their painters count from 0 at the lower left corner; at_point(0, 0)
// goes with painters that draw around the origin.
void add_screen_recipes(std::vector<Recipe>& out) {
  // Splash.
  out.push_back(make_localised_recipe("splash_verbosk_portarit.png", 768, 1024, at_point(384, 512),
                                      [](cairo_t* cr, const std::string& lang) { splash(cr, 768, 1024, lang); }));
  out.push_back(make_localised_recipe("splash_verbosk_landscape.png", 1024, 768, at_point(512, 384),
                                      [](cairo_t* cr, const std::string& lang) { splash(cr, 1024, 768, lang); }));
  out.push_back(make_localised_recipe("play_portrait.png", 280, 140, at_point(0, 0), [](cairo_t* cr, const std::string& lang) {
    // The triangle sits left of the centre and the label right of it, so that together they fill
    // the panel.
    glossy_panel(cr, 0, 4, 250, 110, 40, hex(0x43A047));
    play_triangle(cr, -70, 4, 50);
    button_label(cr, words(lang, "PLAY"), 24, 4, 50, 140, lang);
  }));

  // Title screen.
  out.push_back(make_recipe("main_bg.png", 768, 1024, at_point(384, 512), garden));
  out.push_back(make_recipe("sun.png", 180, 180, at_point(0, 0), [](cairo_t* cr) {
    for (int i = 0; i < 14; ++i) {
      double a = 2 * kPi * i / 14;
      // The rays start at radius 52, under the disc of radius 56 drawn after them, so no gap shows
      // at their base. Their tips at 86 stay inside the picture's half-width of 90.
      cairo_move_to(cr, 52 * std::cos(a - 0.12), 52 * std::sin(a - 0.12));
      cairo_line_to(cr, 86 * std::cos(a), 86 * std::sin(a));
      cairo_line_to(cr, 52 * std::cos(a + 0.12), 52 * std::sin(a + 0.12));
      cairo_close_path(cr);
      fill_outline(cr, hex(0xFFB300), hex(0xE65100), 2.5);
    }
    cairo_arc(cr, 0, 0, 56, 0, 2 * kPi);
    radial_gradient(cr, -14, 16, 70, hex(0xFFF59D), hex(0xFFC107));
    cairo_fill_preserve(cr);
    stroke_line(cr, hex(0xE65100), 4);
    for (int s : {-1, 1}) {
      cairo_arc(cr, s * 18, 12, 6, 0, 2 * kPi);
      set_color(cr, hex(0x5D4037));
      cairo_fill(cr);
      soft_spot(cr, s * 32, -8, 12, 8, with_alpha(hex(0xFF7043), 0.6));
    }
    cairo_move_to(cr, -20, -12);
    cairo_curve_to(cr, -10, -28, 10, -28, 20, -12);
    stroke_line(cr, hex(0x5D4037), 4);
  }));
  out.push_back(make_recipe("cloude.png", 230, 130, at_point(0, 0), [](cairo_t* cr) { cloud(cr, 0, -6, 1.0); }));
  for (const auto& t : kTitles) {
    // These are plain recipes with the language bound into each, because every language has its
    // own file name. The lambda holds its own copy of the string and so does not depend on the
    // loop variable.
    const std::string lang = t.lang;
    out.push_back(make_recipe(t.file, 620, 240, bottom_anchored(), [lang](cairo_t* cr) {
      wordmark(cr, 0, 150, 92);
      // The ribbon ends left of the language button's globe, which stands at its right.
      ribbon(cr, -50, 44, 330, 56, hex(0xFF4081), words(lang, "Makeover & Dress Up"), lang);
    }));
  }
  out.push_back(make_recipe("flower-2.png", 130, 230, bottom_anchored(),
                            [](cairo_t* cr) { flower(cr, hex(0xFF80AB), hex(0xFFEB3B), false); }));
  out.push_back(make_recipe("flower1.png", 130, 230, bottom_anchored(),
                            [](cairo_t* cr) { flower(cr, hex(0xFF7043), hex(0xFFEB3B), true); }));
  out.push_back(make_recipe("kid.png", 230, 360, bottom_anchored(), [](cairo_t* cr) {
    cairo_scale(cr, 0.42, 0.42);
    // Moves rig point (392, 128) to the origin on the bottom edge, so the figure stands there; the
    // offsets are in rig units, before the scale of 0.42.
    cairo_translate(cr, -392, -128);
    draw_rig(cr, 1, RigScene::dressup);
  }));
  out.push_back(make_recipe("dog_image.png", 250, 220, at_point(0, 0), [](cairo_t* cr) {
    cairo_scale(cr, 0.5, 0.5);
    cairo_translate(cr, -280, -400);
    draw_rig(cr, 5, RigScene::makeover);
  }));
  out.push_back(make_recipe("sound.png", 190, 170, bottom_anchored(), radio));
  out.push_back(make_recipe("cloths.png", 180, 180, at_point(0, 0), clothes));
  out.push_back(make_localised_recipe("play.png", 300, 150, top_anchored(), [](cairo_t* cr, const std::string& lang) {
    glossy_panel(cr, 0, -70, 270, 116, 44, hex(0x43A047));
    play_triangle(cr, -78, -70, 54);
    button_label(cr, words(lang, "PLAY"), 26, -70, 56, 150, lang);
  }));
  out.push_back(make_recipe("play-shadow.png", 260, 50, top_anchored(),
                            // Far below the hopping button: a faint patch of shade on the grass, not a dark hole.
                            [](cairo_t* cr) { soft_spot(cr, 0, -25, 110, 16, with_alpha(hex(0x2E6B1F), 0.16)); }));
  // The globe leans right, away from the back button beside it on the level and character screens
  // and from the end of the title's ribbon, so that neither touches it on narrow screens.
  out.push_back(make_localised_recipe("multy.png", 144, 140, top_anchored(), [](cairo_t* cr, const std::string& lang) {
    globe(cr, 6, -54, 42);
    // The plaque is centred on x = 6 like the globe and spans -56 to 68. In a picture 144 wide
    // this leaves 4 free on the right and 16 on the left.
    rounded_rect_path(cr, -56, -132, 124, 32, 14);
    fill_outline(cr, hex(0x0288D1), hex(0x01579B), 3);
    button_label(cr, words(lang, "LANGUAGE"), 6, -116, 18, 112, lang);
  }));

  // Language popup.
  out.push_back(make_recipe("PopUp_Bg.png", 768, 1024, at_point(384, 512), [](cairo_t* cr) {
    set_color(cr, with_alpha(hex(0x1A1030), 0.62));
    cairo_paint(cr);
  }));
  out.push_back(make_localised_recipe("PopUp_Box.png", 680, 800, at_point(0, 0), [](cairo_t* cr, const std::string& lang) {
    // The dark shape sits lower than the box painted over it and shows as an edge 8 units deep
    // along the bottom.
    rounded_rect_path(cr, -330, -392, 660, 784, 40);
    set_color(cr, hex(0x6A1B9A));
    cairo_fill(cr);
    rounded_rect_path(cr, -330, -384, 660, 780, 40);
    vertical_gradient(cr, -384, hex(0xFFF3E0), 396, hex(0xFFFDE7));
    cairo_fill_preserve(cr);
    stroke_line(cr, hex(0xAB47BC), 10);
    rounded_rect_path(cr, -200, 300, 400, 70, 30);
    fill_outline(cr, hex(0xAB47BC), hex(0x6A1B9A), 4);
    button_label(cr, words(lang, "LANGUAGE"), 0, 335, 40, 360, lang);
  }));
  out.push_back(make_recipe("PopUp_Close_mul.png", 96, 96, at_point(0, 0), [](cairo_t* cr) {
    round_button(cr, 0, 2, 40, hex(0xE53935));
    // Both strokes cross at (0, 2), the centre of the round button, not at the origin.
    cairo_move_to(cr, -16, -14);
    cairo_line_to(cr, 16, 18);
    cairo_move_to(cr, 16, -14);
    cairo_line_to(cr, -16, 18);
    stroke_line(cr, kWhite, 10);
  }));
  // The index makes the file name, so Language_0.png is Chinese and Language_10.png is English.
  // The limit must match the eleven entries of kLanguages: a larger one would read past the end, a
  // smaller one would drop languages.
  for (int i = 0; i <= 10; ++i) {
    const Language lang = kLanguages[i];
    out.push_back(make_recipe("Language_" + n(i) + ".png", 300, 130, at_point(0, 0), [lang](cairo_t* cr) {
      glossy_panel(cr, 0, 4, 284, 112, 30, hex(lang.colour));
      // The native name goes in the upper half with its own language code; the smaller English
      // name goes below it through fit_text, without setting a language.
      button_label(cr, lang.name, 0, 18, 44, 250, lang.lang);
      TextStyle small;
      small.size = 20;
      small.fill = with_alpha(kWhite, 0.95);
      small.outline = darker(hex(lang.colour), 0.5);
      small.outline_width = 4;
      draw_text(cr, lang.english, 0, -26, fit_text(cr, lang.english, small, 240));
    }));
  }

  // Level and character screens.
  out.push_back(make_recipe("bg.png", 768, 1024, at_point(384, 512), playroom));
  // Drawn a little left of centre and smaller than the picture, leaving room for the language
  // button to its right.
  out.push_back(make_localised_recipe("privios.png", 104, 104, at_point(0, 0), [](cairo_t* cr, const std::string& lang) {
    round_button(cr, -4, 4, 42, hex(0xFF9800));
    cairo_move_to(cr, 12, 16);
    cairo_line_to(cr, -14, 16);
    cairo_move_to(cr, -3, 31);
    cairo_line_to(cr, -19, 16);
    cairo_line_to(cr, -3, 1);
    stroke_line(cr, kWhite, 8);
    button_label(cr, words(lang, "BACK"), -4, -18, 20, 66, lang);
  }));
  out.push_back(make_localised_recipe("changes_DressUp.png", 360, 344, at_point(0, 0),
                                      [](cairo_t* cr, const std::string& lang) { mode_card(cr, true, lang); }));
  out.push_back(make_localised_recipe("changes_Makeover.png", 360, 344, at_point(0, 0),
                                      [](cairo_t* cr, const std::string& lang) { mode_card(cr, false, lang); }));
  // The character buttons do not follow the character numbers: "2.png" shows character 1.
  const struct {
    const char* file;
    int character;
    std::uint32_t back;
  } kPortraits[] = {{"2.png", 1, 0xF48FB1}, {"3.png", 2, 0x80CBC4}, {"4.png", 3, 0x90CAF9},
                    {"1.png", 4, 0xC5E1A5}, {"dog.png", 5, 0xFFCC80}};
  for (const auto& p : kPortraits) {
    // The number and the colour are copied into the lambda. The table is local to this function,
    // so a reference to it would dangle once the function returns and a recipe is painted later.
    const int c = p.character;
    const Color back = hex(p.back);
    out.push_back(make_recipe(p.file, 340, 324, at_point(0, 0), [c, back](cairo_t* cr) { portrait(cr, c, back); }));
  }
}

}  // namespace assetgen
