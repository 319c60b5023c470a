/*
 * Renders recipes into ARGB surfaces and supplies the paths, paints and text that drawing code
 * builds on. render_recipe installs a matrix that turns y-up design units into pixels, then hands
 * the context to the recipe's draw function. The path functions only add to the current path, so a
 * fill or stroke has to follow. The gradient functions replace the current source, which stays in
 * use until another source is set. Text is shaped by Line under a locally flipped y axis, both for
 * measuring and for drawing, so the two agree.
 */
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

// Takes 0xRRGGBB and ignores the top byte: 0xff8000 gives r = 1, g = 128/255 (about 0.502) and b =
// 0.
Color hex(std::uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}
// t is not clamped: 0 gives `from`, 1 gives `to`, and values outside that range extrapolate past
// them.
Color mix(Color from, Color to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
Color darker(Color c, double factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color lighter(Color c, double toward_white) { return mix(c, {1, 1, 1, c.a}, toward_white); }
Color with_alpha(Color c, double a) { return {c.r, c.g, c.b, a}; }
void set_color(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

cairo_surface_t* render_recipe(const Recipe& recipe, const std::string& lang) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width, recipe.height);
  cairo_t* cr = cairo_create(surface);
  const Placement& p = recipe.at;
  // Design (X, Y) -> pixel (ax*w + (X - x)/fx, (1 - ay)*h - (Y - y)/fy).
  cairo_matrix_t m;
  // Example: a 100x200 picture with anchor (0.5, 0.5), placed at (300, 400) with fx = fy = 2, gets
  // offsets 50 - 150 = -100 and 100 + 200 = 300, so the design point (300, 400) lands on pixel
  // (50, 100), its centre. fx and fy must not be zero.
  cairo_matrix_init(&m, 1.0 / p.fx, 0, 0, -1.0 / p.fy, p.ax * recipe.width - p.x / p.fx,
                    (1.0 - p.ay) * recipe.height + p.y / p.fy);
  cairo_set_matrix(cr, &m);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The localised function wins when both are set; with neither, the picture stays fully
  // transparent.
  if (recipe.draw_localised)
    recipe.draw_localised(cr, lang);
  else if (recipe.draw)
    recipe.draw(cr);
  cairo_destroy(cr);
  // Finishes pending drawing, so that callers may read the pixels directly.
  cairo_surface_flush(surface);
  return surface;
}

bool write_png(cairo_surface_t* surface, const std::string& path) {
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The calls below apply to picture pixels in reverse order: shift the anchor to the origin, scale,
// rotate, then move to (x, y). Reordering them would turn or mirror the sprite about some other
// point.
void paint_sprite(cairo_t* cr, cairo_surface_t* picture, const SpriteDraw& how) {
  const double w = cairo_image_surface_get_width(picture);
  const double h = cairo_image_surface_get_height(picture);
  cairo_save(cr);
  cairo_translate(cr, how.x, how.y);
  // Clockwise on screen is negative in y-up space.
  cairo_rotate(cr, -rad(how.rotation));
  // Picture rows run downwards while user space runs upwards, hence the negative y scale.
  cairo_scale(cr, how.sx * (how.flip_x ? -1 : 1), -how.sy);
  // ay counts from the bottom but rows count from the top: with h = 100 and ay = 0.25 the anchor
  // is 75 rows down.
  cairo_translate(cr, -how.ax * w, -(1.0 - how.ay) * h);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint_with_alpha(cr, how.opacity);
  cairo_restore(cr);
}

cairo_t* design_context(cairo_surface_t* surface, double design_width, double design_height) {
  cairo_t* cr = cairo_create(surface);
  const double w = cairo_image_surface_get_width(surface);
  const double h = cairo_image_surface_get_height(surface);
  cairo_matrix_t m;
  // Design y = 0 maps to the bottom edge (pixel y = h) and design_height to pixel y = 0. The
  // caller destroys the returned context.
  cairo_matrix_init(&m, w / design_width, 0, 0, -h / design_height, 0, h);
  cairo_set_matrix(cr, &m);
  return cr;
}

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry, double angle_deg) {
  // A unit circle is stretched into the ellipse. The path survives cairo_restore but the scale
  // does not, so a later stroke keeps an even width. rx and ry must not be zero, as a scale that
  // cannot be inverted puts the context into an error state.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, rad(angle_deg));
  cairo_scale(cr, rx, ry);
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps opposite corners from overlapping: a 40x20 box with r = 15 gets r = 10, which makes its
  // short ends half circles.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // In y-up space the corners run bottom right, top right, top left, bottom left; cairo_arc joins
  // each to the one before with a straight line, which forms the sides.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

// Even vertices lie on r_out and odd ones on r_in, so five points make ten vertices 36 degrees
// apart. The first outer point lies at angle_deg.
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double angle_deg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = rad(angle_deg) + i * kPi / points;
    double r = (i % 2 == 0) ? r_out : r_in;
    double x = cx + r * std::cos(a);
    double y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void heart_path(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // In y-up space this is the lower tip, and the notch sits at cy + 0.45 s. The second curve
  // mirrors the first, running back down the right side.
  cairo_move_to(cr, cx, cy - s * 0.9);
  cairo_curve_to(cr, cx - s * 1.3, cy - s * 0.1, cx - s * 0.9, cy + s * 1.0, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx + s * 0.9, cy + s * 1.0, cx + s * 1.3, cy - s * 0.1, cx, cy - s * 0.9);
  cairo_close_path(cr);
}

// Each lobe gets a radius between r * (1 - wobble) and r * (1 + wobble): 80 to 120 for r = 100 and
// wobble = 0.2. The radii are drawn before the phase, and changing that order would reshape every
// existing blob. lobes must be above zero.
void blob_path(cairo_t* cr, double cx, double cy, double r, double wobble, std::uint32_t seed, int lobes) {
  Rng rng(seed);
  std::vector<double> radius(lobes);
  for (auto& v : radius) v = r * (1.0 + wobble * (rng.next() * 2 - 1));
  double phase = rng.next() * 2 * kPi;
  cairo_new_sub_path(cr);
  auto point = [&](int i, double& x, double& y) {
    double a = phase + 2 * kPi * i / lobes;
    x = cx + radius[i % lobes] * std::cos(a);
    y = cy + radius[i % lobes] * std::sin(a);
  };
  // Smooth closed curve through the points (Catmull-Rom turned into Bezier segments).
  for (int i = 0; i < lobes; ++i) {
    double x0, y0, x1, y1, x2, y2, x3, y3;
    // Adding lobes - 1 rather than subtracting 1 keeps the index from going negative at i = 0,
    // where % would give -1.
    point(i + lobes - 1, x0, y0);
    point(i, x1, y1);
    point(i + 1, x2, y2);
    point(i + 2, x3, y3);
    if (i == 0) cairo_move_to(cr, x1, y1);
    // Each control point lies a sixth of the way along the chord between its point's two
    // neighbours, so adjoining segments share a tangent and no corner shows.
    cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6, y2 - (y3 - y1) / 6, x2, y2);
  }
  cairo_close_path(cr);
}

void fill_outline(cairo_t* cr, Color fill, Color line, double width) {
  set_color(cr, fill);
  if (width > 0) {
    // The path is kept for the stroke, which goes on top of the fill; half of the line's width
    // falls outside the shape.
    cairo_fill_preserve(cr);
    set_color(cr, line);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
}

void stroke_line(cairo_t* cr, Color line, double width) {
  set_color(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void vertical_gradient(cairo_t* cr, double y_bottom, Color bottom, double y_top, Color top) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y_bottom, 0, y_top);
  cairo_pattern_add_color_stop_rgba(p, 0, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_pattern_add_color_stop_rgba(p, 1, top.r, top.g, top.b, top.a);
  // The context takes its own reference, so the pattern can be released here. The gradient is
  // fixed to the user space in force at this call.
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void radial_gradient(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void soft_spot(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // Built after the scale, so the round gradient stretches with the ellipse. The outer stop keeps
  // the colour and drops only the alpha, so the rim fades without changing hue.
  radial_gradient(cr, 0, 0, 1, c, with_alpha(c, 0));
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_restore(cr);
}

namespace {

// The fonts of each script: DejaVu for Latin and Cyrillic, Noto for the rest. A language's own
// family comes first, so shared characters (Han in Chinese and Japanese) take its forms; the others
// follow for anything it lacks.
const char* families_for(std::string_view lang) {
  if (lang == "zh") return "Noto Sans CJK SC, DejaVu Sans";
  if (lang == "ja") return "Noto Sans CJK JP, DejaVu Sans";
  if (lang == "ko") return "Noto Sans CJK KR, DejaVu Sans";
  if (lang == "ar") return "Noto Sans Arabic UI, DejaVu Sans";
  if (lang == "hi") return "Noto Sans Devanagari UI, DejaVu Sans";
  // Reached for English, an empty code and any code not listed above; codes are compared whole.
  return "DejaVu Sans, Noto Sans CJK SC, Noto Sans Arabic UI, Noto Sans Devanagari UI";
}

// A shaped line of text (Pango with HarfBuzz): right-to-left scripts run right to left, joined
// scripts join. Unhinted outlines, so a label scales like the rest of the art. Drawn with glyphs
// upright in the current user space, which the callers flip to y down.
struct Line {
  PangoLayout* layout = nullptr;
  // Ink box in Pango units (PANGO_SCALE per user unit), relative to the layout's origin.
  PangoRectangle ink{};
  Line(cairo_t* cr, std::string_view text, const TextStyle& style) {
    layout = pango_cairo_create_layout(cr);
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_language(context, pango_language_from_string(style.lang.empty() ? "en" : style.lang.c_str()));
    // The layout already exists, so it has to be told that its context's options and language have
    // changed.
    pango_layout_context_changed(layout);
    PangoFontDescription* font = pango_font_description_from_string(families_for(style.lang));
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in user units rather than points, so font resolution plays no part.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    // The length is passed in bytes because a string_view need not end in a null.
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, &ink, &logical);
  }
  ~Line() { g_object_unref(layout); }
  // A copy would release the same layout twice.
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;
  double width() const { return ink.width / double(PANGO_SCALE); }
  double height() const { return ink.height / double(PANGO_SCALE); }
};

}  // namespace

double text_width(cairo_t* cr, std::string_view text, const TextStyle& style) {
  cairo_save(cr);
  cairo_scale(cr, 1, -1);
  const double w = Line(cr, text, style).width();
  cairo_restore(cr);
  // The outline adds half its width on each side, so one full width in total.
  return w + style.outline_width;
}

double text_height(cairo_t* cr, std::string_view text, const TextStyle& style) {
  cairo_save(cr);
  cairo_scale(cr, 1, -1);
  const double h = Line(cr, text, style).height();
  cairo_restore(cr);
  return h + style.outline_width;
}

// Each step takes 6% off, as from 24 to 22.56. Shrinking stops once the size is 6 or less, so the
// text may still be too big, and the last step can land a little under 6. The outline width is not
// reduced.
TextStyle fit_text(cairo_t* cr, std::string_view text, TextStyle style, double max_width, double max_height) {
  while (style.size > 6 && (text_width(cr, text, style) > max_width ||
                            (max_height > 0 && text_height(cr, text, style) > max_height)))
    style.size *= 0.94;
  return style;
}

void draw_text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, -1);  // glyphs upright in a y-up space
  Line line(cr, text, style);
  // Centred on its ink, as a label on a button should be whatever its script.
  cairo_move_to(cr, -(line.ink.x + line.ink.width / 2.0) / PANGO_SCALE,
                -(line.ink.y + line.ink.height / 2.0) / PANGO_SCALE);
  // Taken as a path so that the same outlines can be both stroked and filled.
  pango_cairo_layout_path(cr, line.layout);
  if (style.outline_width > 0) {
    set_color(cr, style.outline);
    cairo_set_line_width(cr, style.outline_width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, which then covers the inner half: an outline_width of 6 shows as 3
    // units around the letters.
    cairo_stroke_preserve(cr);
  }
  set_color(cr, style.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

double Rng::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the upper 24 bits and divides by 2^24, so the largest result is 16777215/16777216 and 1
  // is never returned.
  return (state_ >> 8) / 16777216.0;
}

}  // namespace assetgen
