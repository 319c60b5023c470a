#pragma once
// The SDL2 backend: a renderer on an SDL_Renderer (a window's or an offscreen software surface's),
// the window with its input, the audio device that pulls the engine's mixer, and the platform
// services (message box, device language); pictures are decoded by pw_picture, whose header comes
// with this one. Only the programs that choose this backend (the desktop program, tests and
// benchmarks) see this header: its folder is on the include path of pw_sdl's users alone. SDL types
// appear in it as opaque pointers.
#include "pw/audio.h"
#include "pw/geometry.h"
#include "pw/image.h"
#include "pw/input.h"
#include "pw/layer.h"
#include "pw/picture.h"
#include "pw/platform.h"
#include "pw/render.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace pw {

// ---------------------------------------------------------------------------------------------
// Drawing

class SdlRenderer final : public Renderer {
 public:
  // Draws into a window; null (with a warning) when no renderer can be made for it.
  static std::unique_ptr<SdlRenderer> create_for_window(SDL_Window* window);
  // Draws into a software surface of its own; needs no video driver.
  static std::unique_ptr<SdlRenderer> create_offscreen(int width, int height);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void begin_frame(Size window) override;
  void draw(std::span<const Quad> quads) override;
  void end_frame() override;
  bool read_pixels(Image& out) override;
  void invalidate_device_objects() override;

  // Size of what is drawn into, in pixels (the drawable size of a high-DPI window).
  Size output_size() const;
  // Runs of quads drawn with one texture and blend since begin_frame: each is a change of state
  // (on a graphics card, one draw call of SDL's batch).
  int draw_calls() const { return draw_calls_; }
  // Upright quads as rectangle copies (the default), or every quad as triangles: the picture the
  // copies must match, for tests.
  void set_rectangle_path(bool on) { rectangles_ = on; }
  // Offscreen, turned quads drawn by the engine's own span rasteriser (the default), or as SDL's
  // triangles: the picture the rasteriser must match, for tests.
  void set_span_raster(bool on) { span_raster_ = on; }
  // Whether blend modes composed from arbitrary factors work here (not on the software renderer).
  bool supports_custom_blend() const { return custom_blend_; }
  SDL_Renderer* sdl_renderer() const { return renderer_; }

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;  // null: could not upload
    bool opaque = false;             // every pixel has alpha 255
    int width = 0, height = 0;
    // Mirrored left to right, top to bottom, both: made when first drawn.
    SDL_Texture* mirrored[3] = {nullptr, nullptr, nullptr};
  };

  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  Uploaded& upload(const Texture& texture);
  SDL_Texture* mirror(Uploaded& u, const Image& image, int flip);
  int blend_mode(BlendFunc blend);
  // Draws an upright quad as a rectangle copy; false when the quad is not upright (or too large
  // for a copy), for the triangle path to draw.
  bool copy_upright(const Quad& q, Uploaded* uploaded, int mode);
  void draw_triangles(const Quad& q, SDL_Texture* texture, int mode);
  // Draws q straight into the offscreen surface; false where SDL's triangles must draw it.
  bool raster(const Quad& q, int mode);
  // One rectangle copy with the quad's colour and blend.
  void blit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int blend, Color color);
  // A render target of at least w x h for stretching into.
  bool scratch(int w, int h);
  void flush();
  bool resize_offscreen(int width, int height);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  bool custom_blend_ = false;
  float flip_height_ = 0;
  float target_w_ = 0, target_h_ = 0;
  bool rectangles_ = true;
  bool span_raster_ = true;
  bool software_ = true;  // SDL's software renderer, not a graphics card
  int scale_mode_ = 0;    // SDL_ScaleMode of uploaded textures
  SDL_Texture* scratch_ = nullptr;
  int scratch_w_ = 0, scratch_h_ = 0;
  bool warned_not_finite_ = false;
  int draw_calls_ = 0;
  SDL_Texture* run_texture_ = nullptr;
  int run_mode_ = -1;
  std::unordered_map<std::uint64_t, Uploaded> textures_;
  std::map<std::pair<int, int>, int> blend_modes_;
  // The quads collected for one SDL_RenderGeometry call: they share a texture and a blend.
  struct Batch;
  std::unique_ptr<Batch> batch_;
};

// ---------------------------------------------------------------------------------------------
// Input

// Turns SDL events into the engine's input events. The mouse is touch 0 (a mouse touch); real
// fingers get ids from 1 up while they touch. Positions are view pixels (origin top left) of the
// device; a touch that begins outside the device goes nowhere, and one that leaves it while held
// is kept at its edge.
class SdlEventTranslator {
 public:
  // Window size in points and device size in pixels (they differ on high-DPI screens).
  void set_sizes(Size window_points, Size device_pixels);
  // Appends what `event` means to the engine (often nothing).
  void translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  void lifecycle(bool background, std::vector<InputEvent>& out);
  bool inside(Vec2 view) const;
  Vec2 clamped(Vec2 view) const;

  float scale_x_ = 1, scale_y_ = 1;
  Size device_{576, 768};
  bool mouse_down_ = false;
  bool in_background_ = false;
  std::map<std::int64_t, int> fingers_;  // SDL finger id -> touch id
};

// The largest area of the given aspect (width : height) inside `area`, in whole pixels.
Size fit_aspect(Size area, Size aspect);

// ---------------------------------------------------------------------------------------------
// The window (or, headless, an offscreen surface)

struct WindowOptions {
  // The device the game sees, in pixels. 0 x 0: the largest 3:4 portrait area that fits the
  // screen (the usable area for a window, the whole screen for fullscreen). Offscreen surfaces
  // need a size.
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool headless = false;  // an offscreen surface of width x height, no window, no events
  std::string title = "Pommelwick";
};

// A window shows the device letterboxed: scaled to fit, centred, with bars around it. It can be
// resized and maximised, and F11 toggles fullscreen on the desktop's own resolution.
class SdlWindow {
 public:
  // Null, with an error, when SDL cannot give a window or a renderer, or when the only video
  // driver that works shows nothing (unless SDL_VIDEODRIVER asks for it).
  static std::unique_ptr<SdlWindow> create(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  // The device in pixels: what the game lays itself out in. It keeps its size when the window's changes.
  Size size() const { return device_; }
  // What the window is drawn into, in pixels (the device plus its bars).
  Size output_size() const;
  bool headless() const { return window_ == nullptr; }
  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on);
  void set_icon(const Image& icon);
  SDL_Window* sdl_window() const { return window_; }

  void present();
  // Writes the frame drawn last as PNG: what the window shows, bars included (headless: the
  // surface). A window's picture is only there until present().
  bool screenshot(const std::string& path);
  // The next input event; false when none is waiting (always, headless). F11 is handled here.
  bool poll(InputEvent& out);

 private:
  SdlWindow() = default;
  void update_sizes();
  void settle_frame(const SDL_Rect& usable);

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  SdlEventTranslator translator_;
  std::vector<InputEvent> pending_;
  std::size_t next_pending_ = 0;
  Size device_;
  bool fullscreen_ = false;
  bool managed_ = true;  // a window manager frames the window (and does fullscreen)
  struct { int x = 0, y = 0, w = 0, h = 0; } windowed_;  // where the window was before fullscreen by hand
  bool video_ = false;
};

// ---------------------------------------------------------------------------------------------
// Sound

// The engine's mixer on an SDL audio device: its callback pulls the mixer on SDL's audio thread.
// Null (one warning) when there is no audio device; what the sound libraries print while they look
// for one is kept off the console.
std::unique_ptr<AudioDevice> make_sdl_audio_device();

// ---------------------------------------------------------------------------------------------
// Platform services

// The pictures a drawn message box's buttons can show.
enum class BoxButton { ok, leave, stay };
struct BoxChoice {
  BoxButton picture;
  std::function<void()> chosen;  // may be empty: the box just closes
};

// Message boxes drawn by the game over the running scene (the director's overlay), one at a time:
// the next waits until the one showing is dismissed. While one shows it takes every touch and the
// back key, and frames go on. The layout is in design units of the 768 x 1024 grid: the buttons
// sit in a row at y 420, 250 apart, centred on x 384.
class DrawnMessageBoxes {
 public:
  DrawnMessageBoxes() = default;
  ~DrawnMessageBoxes();
  DrawnMessageBoxes(const DrawnMessageBoxes&) = delete;
  DrawnMessageBoxes& operator=(const DrawnMessageBoxes&) = delete;

  // No choices: one OK button. The back key makes the last choice.
  void show(std::string title, std::string text, std::vector<BoxChoice> choices = {});
  bool showing() const { return static_cast<bool>(shown_); }
  // Boxes shown and waiting.
  std::size_t count() const { return queue_.size(); }
  // Where the buttons of a box with `count` choices are, in design units.
  static std::vector<Vec2> button_positions(std::size_t count);

 private:
  struct Box {
    std::string title, text;
    std::vector<BoxChoice> choices;
  };
  void present_next();
  void choose(std::size_t i);

  std::deque<Box> queue_;
  std::shared_ptr<Scene> shown_;
};

class SdlPlatform final : public Platform {
 public:
  // With `drawn_boxes` message boxes are drawn over the game; without (headless runs) they only
  // go to the trace.
  explicit SdlPlatform(bool drawn_boxes, std::optional<std::string> language_override = std::nullopt);

  void message_box(const std::string& title, const std::string& text) override;
  std::string device_language() override;
  // The boxes, for questions of the desktop's own (leaving the game).
  DrawnMessageBoxes& boxes() { return boxes_; }

 private:
  bool drawn_boxes_;
  DrawnMessageBoxes boxes_;
  std::optional<std::string> override_;
};

// The ISO 639-1 code at the start of a locale name ("pt_BR.UTF-8" -> "pt"); empty when it has none.
std::string language_code(const std::string& locale);

}  // namespace pw
