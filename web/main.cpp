// pommelwick in a web page: the canvas and its input, the game started through its renderer entry,
// and the frame loop on the browser's animation frames. The page (page.js) has unpacked the common
// content and read the stored settings back before main() runs; a language's own pictures and
// lines are fetched when the game first asks for that language.
//
// With "?test" in the page's address nothing runs by itself: the page's driver steps fixed frames
// of 1/60 s through pw_web_step, so that a run is the same frame for frame as a headless desktop
// run of the same script.
#include "desktop_host.h"
#include "game_entry.h"

#include "shell/ContentLanguage.h"
#include "shell/GameApplication.h"
#include "shell/Navigation.h"

#include "pw/asset_path.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/gles_renderer.h"
#include "pw/log.h"
#include "pw/picture.h"
#include "pw/random.h"
#include "pw/settings.h"
#include "pw/texture.h"
#include "pw/trace.h"
#include "pw/web_backend.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pw;

// clang-format off
EM_JS(int, pw_js_option, (const char* name), {
  return new URLSearchParams(location.search).has(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

class WebRun {
 public:
  WebRun() : host_(nullptr), test_(pw_js_option("test") != 0) {}

  void start() {
    if (!pw_js_option("verbose")) set_stderr_level(LogLevel::warning);
    set_trace_clock([] { return Director::shared().game_time(); });
    set_platform(&platform_);
    set_host(&host_);

    if (canvas_.create_webgl([this] { renderer_.invalidate_device_objects(); },
                             [this] {
                               // The game's own entry for a surface made again: keeps the scene.
                               Size size = canvas_.size();
                               if (launched_)
                                 game_entry::renderer_init(static_cast<int>(size.width), static_cast<int>(size.height));
                             })) {
      Director::shared().set_renderer(&renderer_);
    }
    install_web_audio();

    TextureCache& tc = TextureCache::shared();
    tc.set_decoder(make_picture_decoder());
    tc.set_asset_root(kWebContentDir);
    Audio::shared().set_asset_root(kWebContentDir);
    seed_random(test_ ? 1u : static_cast<std::uint32_t>(emscripten_get_now() * 1000.0));

    SettingsStore& settings = SettingsStore::shared();
    settings.open(kWebDataDir);
    settings.set_commit_listener([] { sync_storage(); });

    const std::string language = language_code_for(launch_language_id());
    fetch(language, [this] { launch(); });
  }

  // One animation frame of the browser: the time since the last one, in steps of the game's
  // frame interval (at most a few, after a pause the game does not rush to catch up).
  void animation_frame() {
    const double now = emscripten_get_now() / 1000.0;
    double elapsed = last_ > 0 ? now - last_ : Director::shared().frame_interval();
    last_ = now;
    if (!launched_ || busy_) return;
    const double interval = Director::shared().frame_interval();
    owed_ = std::min(owed_ + elapsed, interval * 4);
    while (owed_ >= interval * 0.5 && !busy_) {
      owed_ -= interval;
      frame(true);
    }
  }

  // `count` frames of exactly one frame interval each (test mode); only the last is drawn unless
  // `draw_all`. Returns the frames stepped: fewer when content must be fetched first.
  int step(int count, bool draw_all) {
    int done = 0;
    for (; done < count && launched_ && !busy_; ++done) frame(draw_all || done == count - 1);
    return done;
  }

  bool busy() const { return !launched_ || busy_; }
  // The frame drawn last, rows from the top (test mode compares it with the desktop's).
  // Drawn again for the picture: the browser has shown and cleared the last frame's buffer.
  const Image* read_frame() {
    Director& d = Director::shared();
    std::vector<Quad> quads;
    d.collect_quads(quads);
    renderer_.begin_frame(d.window_size());
    renderer_.draw(quads);
    renderer_.end_frame();
    return renderer_.read_pixels(frame_) ? &frame_ : nullptr;
  }
  const Image* last_frame() const { return frame_.width > 0 ? &frame_ : nullptr; }

 private:
  void launch() {
    trace("lifecycle", {{"op", std::string("launch")}});
    Size size = canvas_.size();
    game_entry::renderer_init(static_cast<int>(size.width), static_cast<int>(size.height));
    language_ = content_language();
    launched_ = true;  // the loading screen goes with the first frame
    if (!test_) emscripten_set_main_loop_arg([](void* run) { static_cast<WebRun*>(run)->animation_frame(); }, this, 0, 0);
  }

  // Runs `then` once the content of `language` is here, fetching it first when it is not.
  static bool content_here(const std::string& language) {
    // English lives in the common pack, which the page fetched before the program started.
    return language.empty() || language == "en" || content_pack_present(language);
  }

  void fetch(const std::string& language, std::function<void()> then) {
    if (content_here(language)) {
      then();
      return;
    }
    busy_ = true;
    show_loading(true);
    fetch_content_pack(language, [this, then = std::move(then)](bool) {
      busy_ = false;
      show_loading(false);
      then();
    });
  }

  void frame(bool draw) {
    Director& d = Director::shared();
    InputEvent e;
    while (canvas_.poll(e)) handle(e);
    Renderer* renderer = d.renderer();
    if (!draw) d.set_renderer(nullptr);
    d.step(d.frame_interval());
    if (!draw) d.set_renderer(renderer);
    if (draw && !first_frame_) {
      first_frame_ = true;
      mark_first_frame();
    }
    follow_language();
  }

  // The language popup has switched the content to a language whose pack is not here yet: the
  // game waits while it is fetched, then the title screen the choice leads to is built again, now
  // with that language's pictures and lines.
  void follow_language() {
    const std::string& now = content_language();
    if (now == language_) return;
    language_ = now;
    if (content_here(now)) return;
    Director::shared().pause();
    fetch(now, [] {
      Director::shared().resume();
      go_to(Screen::Main_Screen);
    });
  }

  void handle(const InputEvent& e) {
    switch (e.kind) {
      case InputKind::background: game_entry::lifecycle(true); break;
      case InputKind::foreground: game_entry::lifecycle(false); break;
      case InputKind::mute_key: game_entry::sound_key(); break;
      default: Director::shared().queue_input(e); break;
    }
  }

  WebCanvas canvas_;
  GlesRenderer renderer_;
  WebPlatform platform_;
  // The page has no activity to close: the host's calls go to the trace and the log.
  DesktopHost host_;
  bool test_;
  bool launched_ = false;
  bool busy_ = false;
  bool first_frame_ = false;
  double last_ = 0;
  double owed_ = 0;
  std::string language_;
  Image frame_;
};

WebRun* the_run = nullptr;

}  // namespace

extern "C" {

// Test mode: `count` frames of 1/60 s; returns how many ran (fewer while content is arriving).
EMSCRIPTEN_KEEPALIVE int pw_web_step(int count, int draw_all) {
  return the_run ? the_run->step(count, draw_all != 0) : 0;
}

// 1 while the game has not launched or waits for content.
EMSCRIPTEN_KEEPALIVE int pw_web_busy() { return !the_run || the_run->busy() ? 1 : 0; }

// The frame drawn last as RGBA rows from the top (null without one); its size in pw_web_frame_size.
EMSCRIPTEN_KEEPALIVE const unsigned char* pw_web_frame() {
  const pw::Image* image = the_run ? the_run->read_frame() : nullptr;
  return image ? image->rgba.data() : nullptr;
}

// The size of the frame pw_web_frame gave: width * 65536 + height.
EMSCRIPTEN_KEEPALIVE int pw_web_frame_size() {
  const pw::Image* image = the_run ? the_run->last_frame() : nullptr;
  return image ? image->width * 65536 + image->height : 0;
}

// The content language now ("" for English): the test checks the choice survives a reload.
EMSCRIPTEN_KEEPALIVE const char* pw_web_language() { return pw::content_language().c_str(); }

// Waits for the drawing so far to finish (the test times frames with it).
EMSCRIPTEN_KEEPALIVE void pw_web_finish() { pw::WebCanvas::finish_drawing(); }

// The running screen's name, as the trace gives it (for the test's checks).
EMSCRIPTEN_KEEPALIVE const char* pw_web_screen() {
  static std::string name;
  pw::Scene* scene = pw::Director::shared().running_scene();
  name = scene ? pw::Director::screen_name(*scene) : "";
  return name.c_str();
}

}  // extern "C"

int main() {
  static WebRun run;
  the_run = &run;
  run.start();
  // The game lives on in the page's callbacks after main() returns.
  emscripten_exit_with_live_runtime();
  return 0;
}
