#pragma once
// Pictures as recipes: a size, a placement that maps the picture onto design coordinates, and a draw
// function. Drawing happens in design units with y up, so art can be laid out with the same numbers the
// game uses to place its sprites. Also the small vector toolkit every picture module shares.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace assetgen {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

Color hex(std::uint32_t rgb, double a = 1.0);
Color mix(Color from, Color to, double t);
Color darker(Color c, double factor = 0.72);
Color lighter(Color c, double toward_white = 0.35);
Color with_alpha(Color c, double a);
void set_color(cairo_t* cr, Color c);

inline const Color kWhite = {1, 1, 1, 1};
inline const Color kInk = {0.22, 0.16, 0.14, 1};

// Where a picture sits in design space: design point (x, y) lands on the picture's anchor (ax, ay are
// fractions of its size, y measured from the bottom), and one picture pixel covers (fx, fy) design units,
// the factor the game scales that sprite by beyond the window factors.
struct Placement {
  double x = 0, y = 0;
  double fx = 1, fy = 1;
  double ax = 0.5, ay = 0.5;
};

using DrawFn = std::function<void(cairo_t*)>;
// Draws a picture in one language (a language code; "en" for the common folder).
using LocalDrawFn = std::function<void(cairo_t*, const std::string& lang)>;

struct Recipe {
  std::string name;
  int width = 0;
  int height = 0;
  Placement at;
  DrawFn draw;
  // Pictures with words: drawn once per language instead, English into the common folder and
  // every other language into its own.
  LocalDrawFn draw_localised;
  // Bumped when a picture's art changes on purpose; part of its stamp.
  int version = 1;
  bool localised() const { return static_cast<bool>(draw_localised); }
};

// Renders a recipe into a new ARGB surface (the caller destroys it), in `lang` when it has words.
cairo_surface_t* render_recipe(const Recipe& recipe, const std::string& lang = "en");
bool write_png(cairo_surface_t* surface, const std::string& path);

// Paints a picture into a context whose user space is y-up design units, as the engine draws a sprite:
// the anchor at (x, y), scaled, turned clockwise by `rotation` degrees, optionally mirrored.
struct SpriteDraw {
  double x = 0, y = 0;
  double sx = 1, sy = 1;
  double ax = 0.5, ay = 0.5;
  double rotation = 0;
  double opacity = 1;
  bool flip_x = false;
};
void paint_sprite(cairo_t* cr, cairo_surface_t* picture, const SpriteDraw& how);

// A y-up design context over an image surface of the given size (origin bottom left).
cairo_t* design_context(cairo_surface_t* surface, double design_width, double design_height);

// ---- shapes (paths; the caller fills or strokes)
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry, double angle_deg = 0);
void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r);
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double angle_deg = 90);
void heart_path(cairo_t* cr, double cx, double cy, double size);
// An irregular round shape (dirt, foam, clouds), the same for the same seed.
void blob_path(cairo_t* cr, double cx, double cy, double r, double wobble, std::uint32_t seed, int lobes = 9);

// Fills the current path and strokes it with an outline (width 0: no outline). Consumes the path.
void fill_outline(cairo_t* cr, Color fill, Color line, double width);
void stroke_line(cairo_t* cr, Color line, double width);

// Vertical and radial gradients as the current source.
void vertical_gradient(cairo_t* cr, double y_bottom, Color bottom, double y_top, Color top);
void radial_gradient(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
// A soft round shadow or glow.
void soft_spot(cairo_t* cr, double cx, double cy, double rx, double ry, Color c);

// ---- text, shaped for every script the game speaks, centred on (cx, cy); works in the y-up user space
struct TextStyle {
  double size = 24;
  Color fill = kWhite;
  Color outline = kInk;
  double outline_width = 0;
  bool bold = true;
  // The language code of the text ("ja", "ar"): picks its fonts and its forms; empty is English.
  std::string lang;
};
void draw_text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);
double text_width(cairo_t* cr, std::string_view text, const TextStyle& style);
double text_height(cairo_t* cr, std::string_view text, const TextStyle& style);
// Shrinks the style's size until the text fits `max_width` (and `max_height` when above 0).
TextStyle fit_text(cairo_t* cr, std::string_view text, TextStyle style, double max_width, double max_height = 0);

// A small deterministic random source for hand-placed looking details.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double next();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * next(); }

 private:
  std::uint32_t state_;
};

}  // namespace assetgen
