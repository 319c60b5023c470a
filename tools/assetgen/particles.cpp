// Particle files: one table row per system describes its look, and the row is written out as an XML
// property list. Systems the game makes once and shows or hides run forever (duration -1); the ones
// it creates for a moment are short bursts. Textures are white so that the start and finish colours
// tint them; two files carry theirs inside (base64 of a gzip of the PNG), the others name a PNG file.
#include "particles.h"
#include "files.h"

#include <cairo.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Bump when the writing changes in a way the written text does not show.
constexpr std::string_view kContentVersion = "particles-1";
constexpr int kTextureSize = 64;
constexpr double kPi = std::numbers::pi;

// GL blend factors as the files store them.
constexpr int kOne = 1;
constexpr int kSrcAlpha = 770;
constexpr int kOneMinusSrcAlpha = 771;

// ---------------------------------------------------------------------------------------------
// Textures, drawn white on transparent at 64 x 64.

void soft_disc(cairo_t* cr, double cx, double cy, double r, double core_alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, core_alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, core_alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void draw_dot(cairo_t* cr) { soft_disc(cr, 32, 32, 31, 1); }

// A glowing core with a four-pointed flare.
void draw_spark(cairo_t* cr) {
  soft_disc(cr, 32, 32, 22, 0.8);
  for (int arm = 0; arm < 2; ++arm) {
    cairo_save(cr);
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, arm * kPi / 2);
    cairo_move_to(cr, -31, 0);
    cairo_curve_to(cr, -6, -2.5, -6, -2.5, 0, -4);
    cairo_curve_to(cr, 6, -2.5, 6, -2.5, 31, 0);
    cairo_curve_to(cr, 6, 2.5, 6, 2.5, 0, 4);
    cairo_curve_to(cr, -6, 2.5, -6, 2.5, -31, 0);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  soft_disc(cr, 32, 32, 8, 1);
}

// A five-pointed star with a faint halo.
void draw_star(cairo_t* cr) {
  soft_disc(cr, 32, 33, 31, 0.35);
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 27 : 11;
    const double a = -kPi / 2 + i * kPi / 5;
    const double x = 32 + r * std::cos(a), y = 34 + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

// A soap bubble: a thin bright rim, a clear middle and a highlight.
void draw_bubble(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 14, 32, 32, 29);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.08);
  cairo_pattern_add_color_stop_rgba(g, 0.8, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.55);
  cairo_set_source(cr, g);
  cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, 32, 32, 28, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 22, 20);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 7, 4);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

// A falling water drop, pointed end up.
void draw_drop(cairo_t* cr) {
  cairo_move_to(cr, 32, 4);
  cairo_curve_to(cr, 40, 22, 50, 32, 50, 42);
  cairo_curve_to(cr, 50, 53, 42, 60, 32, 60);
  cairo_curve_to(cr, 22, 60, 14, 53, 14, 42);
  cairo_curve_to(cr, 14, 32, 24, 22, 32, 4);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(14, 0, 50, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.6);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_translate(cr, 25, 43);
  cairo_scale(cr, 3.5, 7);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

// A quaver with a dark outline, so the note stays readable over the bright garden.
void draw_note(cairo_t* cr) {
  auto shape = [cr] {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 24, 48);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, 11, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 31, 10, 5, 38);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 36, 10);
    cairo_curve_to(cr, 44, 16, 54, 20, 50, 34);
    cairo_curve_to(cr, 49, 26, 44, 23, 36, 22);
    cairo_close_path(cr);
  };
  shape();
  cairo_set_source_rgba(cr, 0.15, 0.15, 0.2, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  shape();
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

struct TextureRecipe {
  std::string_view name;
  void (*draw)(cairo_t*);
};

constexpr TextureRecipe kTextures[] = {
    {"particle_dot.png", draw_dot},       {"particle_spark.png", draw_spark}, {"particle_star.png", draw_star},
    {"particle_bubble.png", draw_bubble}, {"particle_drop.png", draw_drop},   {"particle_note.png", draw_note},
};

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::string*>(closure);
  out->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// PNG bytes of a texture; empty on failure.
std::string render_texture(const TextureRecipe& recipe) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTextureSize, kTextureSize);
  cairo_t* cr = cairo_create(surface);
  recipe.draw(cr);
  cairo_destroy(cr);
  std::string png;
  if (cairo_surface_write_to_png_stream(surface, append_bytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
  cairo_surface_destroy(surface);
  return png;
}

const TextureRecipe* find_texture(std::string_view name) {
  for (const TextureRecipe& t : kTextures)
    if (t.name == name) return &t;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The systems. Sizes and speeds are in points of the 768 x 1024 grid; angles in degrees, 90 = up.

struct Rgba {
  double r = 1, g = 1, b = 1, a = 1;
};

struct Look {
  std::string_view file;
  std::string_view texture;
  bool embed = false;  // carry the texture inside the file instead of naming it
  int max_particles = 50;
  double duration = -1;
  int emitter_type = 0;
  double angle = 90, angle_var = 0;
  double speed = 0, speed_var = 0;
  double gravity_x = 0, gravity_y = 0;
  double radial = 0, radial_var = 0;
  double tangential = 0, tangential_var = 0;
  double source_var_x = 0, source_var_y = 0;
  double life = 1, life_var = 0;
  double start_size = 32, start_size_var = 0;
  double finish_size = -1, finish_size_var = 0;
  double rotation_start = 0, rotation_start_var = 0;
  double rotation_end = 0, rotation_end_var = 0;
  Rgba start{}, start_var{0, 0, 0, 0};
  Rgba finish{1, 1, 1, 0}, finish_var{0, 0, 0, 0};
  double max_radius = 0, max_radius_var = 0;
  double min_radius = 0, min_radius_var = 0;
  double rotate_per_second = 0, rotate_per_second_var = 0;
  int blend_src = kSrcAlpha, blend_dst = kOne;  // additive glow unless a row says otherwise
};

// Music notes rising from the title screen's radio, one file per colour; they run as long as the
// sound is on, leaning apart so the three colours fan out.
constexpr Look note_look(std::string_view file, double angle, Rgba colour) {
  return {.file = file, .texture = "particle_note.png", .max_particles = 8, .angle = angle, .angle_var = 12,
          .speed = 70, .speed_var = 15, .gravity_y = 15, .source_var_x = 15, .source_var_y = 5,
          .life = 2.6, .life_var = 0.4, .start_size = 44, .start_size_var = 8, .finish_size = 36,
          .finish_size_var = 6, .rotation_start = -10, .rotation_start_var = 10, .rotation_end = 10,
          .rotation_end_var = 10, .start = colour, .finish = {colour.r, colour.g, colour.b, 0},
          .blend_src = kSrcAlpha, .blend_dst = kOneMinusSrcAlpha};
}

const std::vector<Look>& looks() {
  static const std::vector<Look> table = {
      note_look("note_lightBlue.plist", 100, {0.45, 0.8, 1, 1}),
      note_look("note_green.plist", 90, {0.4, 0.9, 0.45, 1}),
      note_look("note_pink.plist", 80, {1, 0.5, 0.8, 1}),
      // Burst of golden sparks when play or a character or mode is chosen.
      {.file = "Play_btn_particale.plist", .texture = "particle_spark.png", .max_particles = 160, .duration = 0.25,
       .angle_var = 180, .speed = 340, .speed_var = 90, .gravity_y = -300, .source_var_x = 20, .source_var_y = 20,
       .life = 0.8, .life_var = 0.25, .start_size = 40, .start_size_var = 12, .finish_size = 6,
       .finish_size_var = 4, .rotation_start_var = 180, .rotation_end = 360, .rotation_end_var = 180,
       .start = {1, 0.9, 0.4, 1}, .start_var = {0, 0.1, 0.3, 0}, .finish = {1, 0.6, 0.2, 0}},
      // Created just right of the screen behind a tray or dress-up button: sparks shoot left over it.
      {.file = "mainMenuSelectingSceneBehindButton.plist", .texture = "particle_spark.png", .max_particles = 120,
       .duration = 0.35, .angle = 180, .angle_var = 20, .speed = 440, .speed_var = 60, .source_var_x = 10,
       .source_var_y = 35, .life = 1, .life_var = 0.2, .start_size = 34, .start_size_var = 10, .finish_size = 6,
       .start = {0.7, 0.95, 1, 1}, .start_var = {0.3, 0.05, 0, 0}, .finish = {1, 1, 1, 0}},
      // Shown whenever a tool is done and hidden again shortly after: a swirling golden halo.
      {.file = "Tool_completed_2.plist", .texture = "particle_spark.png", .max_particles = 90, .emitter_type = 1,
       .angle = 0, .angle_var = 180, .life = 1.4, .life_var = 0.3, .start_size = 30, .start_size_var = 10,
       .finish_size = 8, .finish_size_var = 4, .start = {1, 0.85, 0.3, 1}, .start_var = {0, 0.15, 0.3, 0},
       .finish = {1, 1, 1, 0}, .max_radius = 170, .max_radius_var = 30, .min_radius = 20,
       .rotate_per_second = 110, .rotate_per_second_var = 30},
      // The whole makeover is done: a big shower of coloured stars.
      {.file = "endScene.plist", .texture = "particle_star.png", .embed = true, .max_particles = 260,
       .duration = 1.2, .angle_var = 180, .speed = 380, .speed_var = 120, .gravity_y = -260, .source_var_x = 40,
       .source_var_y = 40, .life = 1.8, .life_var = 0.5, .start_size = 44, .start_size_var = 14, .finish_size = 14,
       .finish_size_var = 6, .rotation_start_var = 180, .rotation_end = 270, .rotation_end_var = 180,
       .start = {1, 0.8, 0.3, 1}, .start_var = {0, 0.2, 0.5, 0}, .finish = {1, 0.5, 0.8, 0},
       .finish_var = {0, 0.3, 0.2, 0}},
      // Lice spray mist from the nozzle at the sprayer's top left, shown while spraying.
      {.file = "spray_particles_changes.plist", .texture = "particle_dot.png", .max_particles = 70, .angle = 145,
       .angle_var = 12, .speed = 240, .speed_var = 50, .gravity_y = -40, .source_var_x = 4, .source_var_y = 4,
       .life = 0.6, .life_var = 0.15, .start_size = 14, .start_size_var = 4, .finish_size = 56,
       .finish_size_var = 12, .start = {0.85, 1, 0.85, 0.75}, .finish = {0.85, 1, 0.9, 0},
       .blend_src = kSrcAlpha, .blend_dst = kOneMinusSrcAlpha},
      // Water pouring from the shower head while the shower is in hand.
      {.file = "shower_view1_particle.plist", .texture = "particle_drop.png", .max_particles = 160, .angle = 270,
       .angle_var = 6, .speed = 320, .speed_var = 60, .gravity_y = -450, .source_var_x = 30, .source_var_y = 4,
       .life = 1.3, .life_var = 0.2, .start_size = 22, .start_size_var = 6, .finish_size = 16,
       .finish_size_var = 4, .start = {0.65, 0.85, 1, 0.95}, .start_var = {0.1, 0.1, 0, 0},
       .finish = {0.7, 0.9, 1, 0.35}, .blend_src = kSrcAlpha, .blend_dst = kOneMinusSrcAlpha},
      // Soap bubbles over a leg or paw while it is scrubbed.
      {.file = "legclinnerparticles.plist", .texture = "particle_bubble.png", .max_particles = 30,
       .angle_var = 70, .speed = 70, .speed_var = 30, .gravity_y = 40, .source_var_x = 35, .source_var_y = 15,
       .life = 1.2, .life_var = 0.4, .start_size = 22, .start_size_var = 10, .finish_size = 30,
       .finish_size_var = 8, .start = {1, 1, 1, 0.95}, .finish = {0.9, 0.95, 1, 0}, .blend_src = kSrcAlpha,
       .blend_dst = kOneMinusSrcAlpha},
      // Twinkles at the mouth while the teeth are brushed.
      {.file = "brushSparkles.plist", .texture = "particle_spark.png", .max_particles = 40, .angle_var = 180,
       .speed = 50, .speed_var = 25, .gravity_y = 20, .source_var_x = 45, .source_var_y = 15, .life = 0.7,
       .life_var = 0.2, .start_size = 24, .start_size_var = 8, .finish_size = 4, .start = {0.8, 0.95, 1, 1},
       .start_var = {0.2, 0.05, 0, 0}, .finish = {1, 1, 1, 0}},
      // A new dress-up item: pink sparks over it ...
      {.file = "Dressup_Particle.plist", .texture = "particle_spark.png", .max_particles = 150, .duration = 0.3,
       .angle_var = 180, .speed = 200, .speed_var = 70, .gravity_y = -160, .source_var_x = 70, .source_var_y = 70,
       .life = 0.9, .life_var = 0.3, .start_size = 32, .start_size_var = 10, .finish_size = 6,
       .finish_size_var = 3, .start = {1, 0.45, 0.85, 1}, .start_var = {0, 0.3, 0.15, 0},
       .finish = {1, 0.9, 1, 0}},
      // ... and, with it, glowing dots spiralling in onto the item.
      {.file = "curedParticles.plist", .texture = "particle_dot.png", .embed = true, .max_particles = 90,
       .duration = 0.45, .emitter_type = 1, .angle = 0, .angle_var = 180, .life = 0.8, .life_var = 0.15,
       .start_size = 20, .start_size_var = 6, .finish_size = 8, .start = {1, 1, 0.6, 1},
       .start_var = {0, 0, 0.4, 0}, .finish = {0.6, 1, 0.7, 0}, .max_radius = 140, .max_radius_var = 20,
       .min_radius = 10, .rotate_per_second = 200, .rotate_per_second_var = 40},
  };
  return table;
}

// For a name no row describes: gentle endless twinkles, visible whichever way the game uses it.
constexpr Look kFallback = {.file = "", .texture = "particle_spark.png", .max_particles = 40, .angle_var = 180, .speed = 60,
                            .speed_var = 30, .source_var_x = 30, .source_var_y = 30, .life = 0.8,
                            .life_var = 0.2, .start_size = 24, .start_size_var = 8, .finish_size = 4};

// ---------------------------------------------------------------------------------------------
// Writing.

std::string gzip(const std::string& data) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return rc == Z_STREAM_END ? out : std::string();
}

std::string base64(const std::string& data) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((data.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, data.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<unsigned char>(data[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

std::string xml_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string number(double v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

// The property list of one system. Keys are written in sorted order, as the format's editors do.
std::string plist_text(const Look& look, std::string_view file, const std::string& embedded_png) {
  std::map<std::string, std::string> entries;  // key -> complete value element
  auto real = [&](const char* key, double v) { entries[key] = "<real>" + number(v) + "</real>"; };
  auto integer = [&](const char* key, int v) { entries[key] = "<integer>" + std::to_string(v) + "</integer>"; };
  auto text = [&](const char* key, std::string_view v) { entries[key] = "<string>" + xml_escape(v) + "</string>"; };
  auto colour = [&](const char* prefix, const Rgba& c) {
    const std::string p = prefix;
    real((p + "Red").c_str(), c.r);
    real((p + "Green").c_str(), c.g);
    real((p + "Blue").c_str(), c.b);
    real((p + "Alpha").c_str(), c.a);
  };

  const std::string stem(file.substr(0, file.rfind('.')));
  text("configName", stem);
  integer("maxParticles", look.max_particles);
  real("duration", look.duration);
  integer("emitterType", look.emitter_type);
  real("angle", look.angle);
  real("angleVariance", look.angle_var);
  real("speed", look.speed);
  real("speedVariance", look.speed_var);
  real("gravityx", look.gravity_x);
  real("gravityy", look.gravity_y);
  real("radialAcceleration", look.radial);
  real("radialAccelVariance", look.radial_var);
  real("tangentialAcceleration", look.tangential);
  real("tangentialAccelVariance", look.tangential_var);
  real("sourcePositionx", 0);
  real("sourcePositiony", 0);
  real("sourcePositionVariancex", look.source_var_x);
  real("sourcePositionVariancey", look.source_var_y);
  real("particleLifespan", look.life);
  real("particleLifespanVariance", look.life_var);
  real("startParticleSize", look.start_size);
  real("startParticleSizeVariance", look.start_size_var);
  real("finishParticleSize", look.finish_size);
  real("finishParticleSizeVariance", look.finish_size_var);
  real("rotationStart", look.rotation_start);
  real("rotationStartVariance", look.rotation_start_var);
  real("rotationEnd", look.rotation_end);
  real("rotationEndVariance", look.rotation_end_var);
  colour("startColor", look.start);
  colour("startColorVariance", look.start_var);
  colour("finishColor", look.finish);
  colour("finishColorVariance", look.finish_var);
  real("maxRadius", look.max_radius);
  real("maxRadiusVariance", look.max_radius_var);
  real("minRadius", look.min_radius);
  real("minRadiusVariance", look.min_radius_var);
  real("rotatePerSecond", look.rotate_per_second);
  real("rotatePerSecondVariance", look.rotate_per_second_var);
  integer("blendFuncSource", look.blend_src);
  integer("blendFuncDestination", look.blend_dst);
  if (look.embed) {
    // The name is only the embedded picture's label; no such file is shipped.
    text("textureFileName", stem + "_texture.png");
    text("textureImageData", base64(gzip(embedded_png)));
  } else {
    text("textureFileName", look.texture);
  }

  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) out += "\t<key>" + key + "</key>\n\t" + value + "\n";
  out += "</dict>\n</plist>\n";
  return out;
}

enum class Outcome { written, up_to_date, failed };

// Writes `content` as out_dir/name unless the file is there and its stamp says it is this content.
Outcome put(const fs::path& out_dir, const std::string& name, const std::string& content, bool force) {
  if (content.empty()) return Outcome::failed;
  const std::string hash = fnv1a_hex(std::string(kContentVersion) + "\n" + content);
  const fs::path stamp = out_dir / ".stamps" / (name + ".stamp");
  std::error_code ec;
  if (!force && fs::exists(out_dir / name, ec) && read_file(stamp) == hash) return Outcome::up_to_date;
  if (!write_file_atomically(out_dir / name, content) || !write_file_atomically(stamp, hash))
    return Outcome::failed;
  return Outcome::written;
}

}  // namespace

const std::vector<std::string>& particle_texture_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Look& look : looks())
      if (!look.embed && std::find(out.begin(), out.end(), look.texture) == out.end())
        out.emplace_back(look.texture);
    if (std::find(out.begin(), out.end(), kFallback.texture) == out.end()) out.emplace_back(kFallback.texture);
    return out;
  }();
  return names;
}

int generate_particles(const std::vector<std::string>& plist_names, const std::string& out_dir, bool force) {
  const fs::path out(out_dir);
  std::error_code ec;
  fs::create_directories(out / ".stamps", ec);
  if (ec) {
    std::fprintf(stderr, "particles: cannot create %s: %s\n", (out / ".stamps").c_str(), ec.message().c_str());
    return static_cast<int>(plist_names.size() + particle_texture_names().size());
  }

  int failures = 0, written = 0, up_to_date = 0;
  auto report = [&](const std::string& name, Outcome outcome, const char* why) {
    switch (outcome) {
      case Outcome::written:
        ++written;
        std::printf("particles: %s\n", name.c_str());
        break;
      case Outcome::up_to_date: ++up_to_date; break;
      case Outcome::failed:
        ++failures;
        std::fprintf(stderr, "particles: FAILED %s: %s\n", name.c_str(), why);
        break;
    }
  };

  std::map<std::string_view, std::string> pngs;
  for (const TextureRecipe& t : kTextures) pngs[t.name] = render_texture(t);
  for (const std::string& name : particle_texture_names())
    report(name, put(out, name, pngs[name], force), "cannot draw or write the texture");

  for (const std::string& name : plist_names) {
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') {
      report(name, Outcome::failed, "refusing the file name");
      continue;
    }
    const Look* look = &kFallback;
    for (const Look& l : looks())
      if (l.file == name) look = &l;
    if (look == &kFallback) std::printf("particles: no look made for %s, it gets endless twinkles\n", name.c_str());
    if (!find_texture(look->texture) || pngs[look->texture].empty()) {
      report(name, Outcome::failed, "its texture cannot be drawn");
      continue;
    }
    report(name, put(out, name, plist_text(*look, name, pngs[look->texture]), force), "cannot write the file");
  }
  std::printf("particles: %d written, %d up to date, %d failed\n", written, up_to_date, failures);
  std::fflush(stdout);
  return failures;
}
