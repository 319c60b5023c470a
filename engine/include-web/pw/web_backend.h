#pragma once
// The browser backend: the page's canvas and its pointer events, the device language from the
// browser's list, the settings store's folder kept in IndexedDB, content packs fetched by the
// page, and Web Audio pulling the engine's mixer. Only the web program sees this header. Everything that talks to the page goes through
// EM_JS functions and the `pw_web_*` entries the page calls; the page's side is web/page.js.
// Pictures are decoded by the engine's own decoder (pw/picture.h, libpng and libtiff compiled to
// WebAssembly), so both editions show the same pixels.
#include "pw/audio.h"
#include "pw/geometry.h"
#include "pw/input.h"
#include "pw/mixer.h"
#include "pw/platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pw {

// ---------------------------------------------------------------------------------------------
// The canvas and its input

// The canvas the game draws on. Its backing store is the device: the largest 3:4 portrait area
// that fits the page, in device pixels (CSS pixels times the device pixel ratio), fixed at launch;
// the page keeps the canvas letterboxed in the window as the window changes.
class WebCanvas {
 public:
  // Sizes the canvas "#canvas" and registers its pointer, key and visibility listeners.
  WebCanvas();
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  Size size() const { return device_; }
  // Makes a WebGL 1 context on the canvas current (opaque, no depth, no antialiasing: the
  // picture is the renderer's alone). `lost` and `restored` run when the browser takes the context
  // away and gives a new one. False, with a warning, when the browser has no WebGL.
  bool create_webgl(std::function<void()> lost, std::function<void()> restored);
  // Waits until the drawing sent so far is done (for timing frames).
  static void finish_drawing();
  // The next input event; false when none is waiting.
  bool poll(InputEvent& out);

  // Called by the page's listeners (through the pw_web_* entries). Positions are CSS pixels from
  // the canvas's top left corner.
  enum class Pointer { down, move, up, cancel };
  void pointer(Pointer what, int pointer_id, float x, float y, TouchSource source);
  void key(InputKind kind);

 private:
  Size device_;
  Size css_;
  std::function<void()> lost_, restored_;
  std::vector<InputEvent> queue_;
  std::size_t next_ = 0;
  // Browser pointer id -> engine touch id. The mouse is touch 0; fingers and pens get 1 and up.
  struct Held { int pointer; int touch; };
  std::vector<Held> held_;
};

// ---------------------------------------------------------------------------------------------
// Sound

// The engine's mixer, pulled by the page's Web Audio output: an AudioWorklet where the browser has
// one (it asks for blocks through its port and plays them from a short queue), else a script
// processor. Browsers start audio only from a user's gesture, so the page opens its audio context
// at the first tap. Without threads here, music is decoded ahead when the page pulls. The device is
// handed to the audio front; the returned pointer stays valid while the front keeps it.
MixingAudioDevice* install_web_audio();

// ---------------------------------------------------------------------------------------------
// Platform services

class WebPlatform final : public Platform {
 public:
  // Message boxes are shown by the page over the canvas, and go to the trace.
  void message_box(const std::string& title, const std::string& text) override;
  // The first entry of navigator.languages that is an ISO 639-1 code; "en" without one.
  std::string device_language() override;
};

// The settings folder, kept in the browser's IndexedDB between visits. The page mounts it and reads
// it back before main() runs; sync_storage() writes it out (after each flush of the store).
constexpr const char* kWebDataDir = "/data";
void sync_storage();

// The content the page fetched and unpacked under kWebContentDir: the common pack, then one pack
// per language, on demand.
constexpr const char* kWebContentDir = "/content";
bool content_pack_present(const std::string& language);
// Asks the page to fetch a language's pack; `done(ok)` runs on the main loop once it is unpacked.
void fetch_content_pack(const std::string& language, std::function<void(bool)> done);
// Called by the page when a pack has arrived (or failed).
void content_pack_arrived(const std::string& language, bool ok);

// The page's loading screen and first-frame mark.
void show_loading(bool on);
void mark_first_frame();

}  // namespace pw
