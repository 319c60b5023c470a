// Message boxes drawn by the game over the running scene: a dimmed screen, a panel with the title
// and the text, and big picture buttons. Pictures are painted with cairo at the window's own
// resolution when a box is shown, so they are sharp at every size.
#include "pw/director.h"
#include "pw/log.h"
#include "pw/menu.h"
#include "pw/sdl_backend.h"
#include "pw/sprite.h"
#include "pw/texts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace pw {

namespace {

// Layout in design units of the 768 x 1024 portrait grid.
constexpr float kPanelWidth = 620, kPanelHeight = 440, kPanelY = 530;
constexpr float kButtonSize = 170, kButtonY = 420, kButtonGap = 250;
constexpr int kDimOpacity = 150;

struct Rgb {
  double r, g, b;
};

Image to_image(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image img;
  img.width = cairo_image_surface_get_width(surface);
  img.height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Cairo keeps premultiplied native-endian ARGB words; the renderer wants straight RGBA bytes.
      std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      std::uint32_t a = px >> 24;
      auto straight = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? std::min(255u, c * 255 / a) : 0); };
      std::uint8_t* o = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
      o[0] = straight((px >> 16) & 0xff);
      o[1] = straight((px >> 8) & 0xff);
      o[2] = straight(px & 0xff);
      o[3] = static_cast<std::uint8_t>(a);
    }
  }
  return img;
}

TexturePtr texture(const std::string& name, cairo_surface_t* surface) {
  auto t = std::make_shared<Texture>(name, to_image(surface), false);
  cairo_surface_destroy(surface);
  return t;
}

void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// `text` wrapped to `width` and centred under `top`, shaped for its script (Arabic joined and
// right to left, Devanagari with its conjuncts) with the fonts fontconfig finds for it; returns
// the height it took.
double centred_text(cairo_t* cr, const std::string& text, const char* font, double size, double width, double top) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, text.c_str(), -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  cairo_move_to(cr, (cairo_image_surface_get_width(cairo_get_target(cr)) - width) / 2, top);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  return h;
}

// Text goes through Pango and fontconfig, whose caches live until the process ends; releasing them (and
// cairo's) at exit keeps leak checkers quiet about memory that is not lost.
struct ReleaseFontCaches {
  ~ReleaseFontCaches() {
    pango_cairo_font_map_set_default(nullptr);
    cairo_debug_reset_static_data();
    FcFini();
  }
};

TexturePtr panel_picture(const std::string& title, const std::string& text, float s) {
  static ReleaseFontCaches release_at_exit;
  int w = std::max(1, static_cast<int>(std::lround(kPanelWidth * s)));
  int h = std::max(1, static_cast<int>(std::lround(kPanelHeight * s)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  double line = 8 * s;
  rounded(cr, line, line, w - 2 * line, h - 2 * line, 48 * s);
  cairo_set_source_rgb(cr, 1.0, 0.97, 0.88);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.93, 0.62, 0.22);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);

  cairo_set_source_rgb(cr, 0.30, 0.20, 0.16);
  const double title_height = centred_text(cr, title, "DejaVu Sans Bold", 46 * s, w - 80 * s, 40 * s);
  // The text goes under the title, unless it only says the title again.
  if (text != title) centred_text(cr, text, "DejaVu Sans", 32 * s, w - 80 * s, 40 * s + title_height + 16 * s);
  cairo_destroy(cr);
  return texture("message box: " + title, surface);
}

// A round button with a white picture on it: a tick (OK), a play arrow (stay) or a door with an
// arrow going out of it (leave). Pressed, it is darker.
TexturePtr button_picture(BoxButton kind, float s, bool pressed) {
  int size = std::max(1, static_cast<int>(std::lround(kButtonSize * s)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  double c = size / 2.0, r = size / 2.0 - 6 * s;
  Rgb fill = kind == BoxButton::leave ? Rgb{0.93, 0.36, 0.30} : Rgb{0.30, 0.74, 0.33};
  double k = pressed ? 0.75 : 1.0;
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, fill.r * k, fill.g * k, fill.b * k);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 8 * s);
  cairo_stroke(cr);

  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  double u = r / 60.0;  // picture unit
  switch (kind) {
    case BoxButton::ok:
      cairo_set_line_width(cr, 14 * u);
      cairo_move_to(cr, c - 28 * u, c + 2 * u);
      cairo_line_to(cr, c - 8 * u, c + 22 * u);
      cairo_line_to(cr, c + 30 * u, c - 22 * u);
      cairo_stroke(cr);
      break;
    case BoxButton::stay:
      cairo_move_to(cr, c - 18 * u, c - 30 * u);
      cairo_line_to(cr, c + 32 * u, c);
      cairo_line_to(cr, c - 18 * u, c + 30 * u);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case BoxButton::leave:
      // The door frame, open on the right, and an arrow leaving through it.
      cairo_set_line_width(cr, 9 * u);
      cairo_move_to(cr, c + 4 * u, c - 30 * u);
      cairo_line_to(cr, c - 28 * u, c - 30 * u);
      cairo_line_to(cr, c - 28 * u, c + 30 * u);
      cairo_line_to(cr, c + 4 * u, c + 30 * u);
      cairo_stroke(cr);
      cairo_move_to(cr, c - 12 * u, c);
      cairo_line_to(cr, c + 32 * u, c);
      cairo_move_to(cr, c + 16 * u, c - 16 * u);
      cairo_line_to(cr, c + 32 * u, c);
      cairo_line_to(cr, c + 16 * u, c + 16 * u);
      cairo_stroke(cr);
      break;
  }
  cairo_destroy(cr);
  const char* names[] = {"ok", "leave", "stay"};
  return texture(std::string("message box button: ") + names[static_cast<int>(kind)] + (pressed ? " pressed" : ""),
                 surface);
}

// The box's own layer: the back key makes the last choice (OK, or staying).
class BoxLayer : public Layer {
 public:
  std::function<void()> on_back;
  void back_key_pressed() override {
    if (on_back) on_back();
  }
};

}  // namespace

DrawnMessageBoxes::~DrawnMessageBoxes() {
  if (shown_ && Director::shared().overlay() == shown_.get()) Director::shared().set_overlay(nullptr);
}

void DrawnMessageBoxes::show(std::string title, std::string text, std::vector<BoxChoice> choices) {
  if (choices.empty()) choices.push_back({BoxButton::ok, {}});
  queue_.push_back({std::move(title), std::move(text), std::move(choices)});
  if (!shown_) present_next();
}

std::vector<Vec2> DrawnMessageBoxes::button_positions(std::size_t count) {
  std::vector<Vec2> out;
  float first = 384 - kButtonGap * static_cast<float>(count - 1) / 2;
  for (std::size_t i = 0; i < count; ++i) out.push_back({first + kButtonGap * static_cast<float>(i), kButtonY});
  return out;
}

void DrawnMessageBoxes::present_next() {
  shown_.reset();
  Director& d = Director::shared();
  if (queue_.empty()) {
    d.set_overlay(nullptr);
    return;
  }
  const Box& box = queue_.front();
  Size win = d.window_size();
  float fx = win.width / 768, fy = win.height / 1024, s = (fx + fy) / 2;

  auto scene = Scene::create();
  auto layer = std::make_shared<BoxLayer>();
  layer->set_back_key_enabled(true);
  layer->on_back = [this] { choose(queue_.front().choices.size() - 1); };
  scene->add_child(layer);

  Image black;
  black.width = black.height = 1;
  black.rgba = {0, 0, 0, 255};
  auto dim = Sprite::create(std::make_shared<Texture>("message box: dim", black, false));
  dim->set_anchor({0, 0});
  dim->set_position({0, 0});
  dim->set_scale(win.width, win.height);
  dim->set_opacity(kDimOpacity);
  layer->add_child(dim);

  // The box's words in the content language; a text that only says the title again stays so.
  auto panel = Sprite::create(panel_picture(translated(box.title), box.text == box.title ? translated(box.title) : translated(box.text), s));
  panel->set_position({384 * fx, kPanelY * fy});
  layer->add_child(panel);

  auto menu = Menu::create();
  menu->set_position({0, 0});
  std::vector<Vec2> at = button_positions(box.choices.size());
  for (std::size_t i = 0; i < box.choices.size(); ++i) {
    BoxButton kind = box.choices[i].picture;
    auto item = MenuItem::create(button_picture(kind, s, false), button_picture(kind, s, true),
                                 [this, i](MenuItem*) { choose(i); });
    menu->add_item(item)->set_position({at[i].x * fx, at[i].y * fy});
  }
  layer->add_child(menu);
  shown_ = scene;
  d.set_overlay(scene);
}

void DrawnMessageBoxes::choose(std::size_t i) {
  if (queue_.empty() || i >= queue_.front().choices.size()) return;
  std::function<void()> chosen = queue_.front().choices[i].chosen;
  queue_.pop_front();
  present_next();
  if (chosen) chosen();
}

}  // namespace pw
