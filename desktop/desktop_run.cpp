#include "desktop_run.h"

#include "desktop_host.h"
#include "log_file.h"
#include "trace_file.h"
#include "wav_file.h"

#include "pw/application.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/dump.h"
#include "pw/http.h"
#include "pw/log.h"
#include "pw/mixer.h"
#include "pw/random.h"
#include "pw/sdl_backend.h"
#include "pw/settings.h"
#include "pw/texture.h"
#include "pw/trace.h"
#include "pw/wiring.h"

#include <SDL.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using namespace pw;

// Why no window can be had, for the one line the program ends with.
std::string no_display_reason() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wayland || !*wayland)) return "no display (DISPLAY is not set)";
  return std::string("the display \"") + (x && *x ? x : wayland) + "\" cannot be opened";
}

// The whole of a file; false (errno set) when it cannot be opened or a read fails part way.
bool read_file(const std::string& path, std::string& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
  const bool ok = !std::ferror(file);
  const int error = errno;
  std::fclose(file);
  errno = error;
  return ok;
}

class Run {
 public:
  explicit Run(const DesktopOptions& o) : o_(o), host_([this] { leave(); }) {}

  int go() {
    if (!o_.verbose) set_stderr_level(LogLevel::warning);
    if (!o_.trace.empty() && !trace_file_.open(o_.trace)) ++failed_outputs_;
    std::string data_dir = o_.data_dir.empty() ? default_data_dir() : o_.data_dir;
    log_file_.open((std::filesystem::path(data_dir) / "pommelwick.log").string());
    set_trace_clock([] { return Director::shared().game_time(); });

    WindowOptions wo;
    wo.width = o_.width;
    wo.height = o_.height;
    if (o_.headless && (wo.width <= 0 || wo.height <= 0)) {
      wo.width = 576;
      wo.height = 768;
    }
    wo.fullscreen = o_.fullscreen;
    wo.headless = o_.headless;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool display_known = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || (driver && *driver);
    if (!o_.headless && !display_known) {
      std::fprintf(stderr, "pommelwick: %s; use --headless to play a script without a window\n",
                   no_display_reason().c_str());
      return 1;
    }
    window_ = SdlWindow::create(wo);
    if (!window_) {
      if (o_.headless)
        std::fprintf(stderr, "pommelwick: no offscreen surface could be made\n");
      else
        std::fprintf(stderr, "pommelwick: %s; use --headless to play a script without a window\n",
                     no_display_reason().c_str());
      return 1;
    }
    platform_ = std::make_unique<SdlPlatform>(!o_.headless, o_.lang);
    wire({.platform = platform_.get(), .host = &host_});

    log("pommelwick: content from \"%s\", settings and log in \"%s\"", o_.assets.c_str(), data_dir.c_str());
    Backends b;
    b.decoder = make_picture_decoder();
    b.content = AssetSource::open(o_.assets);
    b.strict_assets = o_.strict_assets;
    if (!std::filesystem::is_directory(o_.assets))
      log_warning("pommelwick: the asset folder \"%s\" does not exist", o_.assets.c_str());
    if (!o_.headless) {
      if (auto icon = b.decoder->decode_file((std::filesystem::path(o_.assets) / "pommelwick-icon-256.png").string()))
        window_->set_icon(*icon);
      b.renderer = &window_->renderer();
    }
    if (!o_.audio_out.empty()) {
      // Mixed in game time by the frame loop itself, so the file is the same on every run.
      MixingAudioDevice::Options mo;
      mo.worker = false;
      auto device = std::make_unique<MixingAudioDevice>(mo);
      game_time_mix_ = device.get();
      b.audio = std::move(device);
      if (!wav_file_.open(o_.audio_out, kMixRate, kMixChannels)) ++failed_outputs_;
    } else if (!o_.headless) {
      // Null (one warning): recorded instead, and the game plays on silently.
      b.audio = make_sdl_audio_device();
    }
    b.seed = o_.seed ? *o_.seed
             : o_.headless ? 1u
                           : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    b.settings_dir = data_dir;
    wire(std::move(b));
    Director& d = Director::shared();

    trace("lifecycle", {{"op", std::string("launch")}});
    game_entry::configure_analytics(o_.analytics);
    Size size = window_->size();
    game_entry::renderer_init(static_cast<int>(size.width), static_cast<int>(size.height));

    if (!o_.script.empty()) {
      std::string text;
      if (!read_file(o_.script, text)) {
        log_error("pommelwick: cannot read the script \"%s\": %s", o_.script.c_str(), std::strerror(errno));
        script_unreadable_ = true;
      } else {
        for (const ScriptCommand& c : parse_script(text, o_.script)) {
          if (quit_) break;
          perform(c);
        }
      }
    } else if (o_.headless) {
      // Nothing drives a headless run but a script: launch, show one frame, and end.
      log("pommelwick: a headless run without --script has nothing to play; ending after the first frame");
      frame();
    } else {
      while (!quit_) frame();
    }

    // Requests still in flight get a moment to finish (a script's last screen has just sent its
    // hit), then the rest are dropped: the process is ending.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (HttpClient::shared().pending() > 0 && std::chrono::steady_clock::now() < deadline) {
      HttpClient::shared().dispatch_completions();
      SDL_Delay(5);
    }
    HttpClient::shared().shutdown();
    SettingsStore::shared().flush();
    d.set_overlay(nullptr);
    unwire();
    trace_file_.close();
    if (trace_file_.failed()) ++failed_outputs_;
    if (game_time_mix_ && !wav_file_.close()) ++failed_outputs_;
    game_time_mix_ = nullptr;
    Audio::shared().set_device(nullptr);
    if (failed_outputs_ > 0) {
      std::fprintf(stderr, "pommelwick: %d of the run's outputs (trace, sound, screenshots, dumps) could not be written\n",
                   failed_outputs_);
      return 1;
    }
    if (script_unreadable_) return 1;
    if (o_.strict_assets && error_count() > 0) {
      std::fprintf(stderr, "pommelwick: %d errors in a strict run\n", error_count());
      return 1;
    }
    return 0;
  }

 private:
  // One frame: the window's input, one step of the director, the picture on the screen.
  void frame() {
    InputEvent e;
    while (window_->poll(e)) handle(e);
    Director& d = Director::shared();
    d.step(d.frame_interval());
    if (game_time_mix_) mix_frame(d.frame_interval());
    if (!o_.headless) {
      window_->present();
      pace();
    }
  }

  // The sound of one frame of game time (1/60 s: 735 frames at 44.1 kHz), into the WAV.
  void mix_frame(double seconds) {
    mix_due_ += seconds * kMixRate;
    const auto frames = static_cast<std::size_t>(mix_due_);
    mix_due_ -= static_cast<double>(frames);
    mix_block_.resize(frames * kMixChannels);
    game_time_mix_->pump();
    game_time_mix_->mixer().mix(mix_block_.data(), frames);
    wav_file_.write(mix_block_.data(), mix_block_.size());
  }

  void pace() {
    using clock = std::chrono::steady_clock;
    auto interval = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(Director::shared().frame_interval()));
    auto now = clock::now();
    if (next_ < now - interval * 4) next_ = now;  // far behind (a pause): do not rush to catch up
    next_ += interval;
    if (next_ > now) SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(next_ - now).count()));
  }

  void handle(const InputEvent& e) {
    switch (e.kind) {
      case InputKind::quit: quit_ = true; break;
      case InputKind::background: lifecycle(true); break;
      case InputKind::foreground: lifecycle(false); break;
      case InputKind::function_key:
        if (!o_.host_keys) break;
        if (e.key == 2) game_entry::host_scale("85");
        if (e.key == 3) game_entry::host_scale("100");
        if (e.key == 4) game_entry::host_ad_available();
        if (e.key == 5) game_entry::host_ad_shown();
        break;
      case InputKind::mute_key: game_entry::sound_key(); break;
      default: Director::shared().queue_input(e); break;
    }
  }

  // The host's answer to the back key of the first screens: ask in the game's own box, once.
  void leave() {
    if (o_.no_confirm) {
      quit_ = true;
      return;
    }
    if (asking_) return;
    asking_ = true;
    platform_->boxes().show("Leave the game?", "Leave the game?",
                            {{BoxButton::leave, [this] { quit_ = true; }}, {BoxButton::stay, [this] { asking_ = false; }}});
  }

  void lifecycle(bool background) { game_entry::lifecycle(background); }

  // Design point of the 768 x 1024 grid -> view pixel (origin top left) of this window.
  Vec2 view_point(float x, float y) const {
    Size s = Director::shared().window_size();
    return {x * s.width / 768.0f, s.height - y * s.height / 1024.0f};
  }

  void touch(InputKind kind, float x, float y) {
    Director::shared().queue_input({kind, 0, view_point(x, y), 0});
    frame();
  }

  void perform(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
      case K::wait: {
        // The script reader bounds waits to a day, so the count fits.
        auto frames = static_cast<long>(std::lround(c.seconds / Director::shared().frame_interval()));
        for (long i = 0; i < frames && !quit_; ++i) frame();
        break;
      }
      case K::tap:
        touch(InputKind::touch_began, c.x1, c.y1);
        touch(InputKind::touch_ended, c.x1, c.y1);
        break;
      case K::down: touch(InputKind::touch_began, c.x1, c.y1); break;
      case K::move: touch(InputKind::touch_moved, c.x1, c.y1); break;
      case K::up: touch(InputKind::touch_ended, c.x1, c.y1); break;
      case K::drag: {
        touch(InputKind::touch_began, c.x1, c.y1);
        for (int i = 1; i <= c.steps; ++i) {
          float t = static_cast<float>(i) / static_cast<float>(c.steps);
          touch(InputKind::touch_moved, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
        }
        touch(InputKind::touch_ended, c.x2, c.y2);
        break;
      }
      case K::back:
        Director::shared().queue_input({InputKind::back_key, 0, {}, 0});
        frame();
        break;
      case K::background: lifecycle(true); break;
      case K::foreground: lifecycle(false); break;
      case K::host_scale: game_entry::host_scale(c.text); break;
      case K::host_ad_available: game_entry::host_ad_available(); break;
      case K::host_ad_shown: game_entry::host_ad_shown(); break;
      case K::screenshot: screenshot(c.text); break;
      case K::dump: dump(c.text); break;
      case K::quit: quit_ = true; break;
    }
  }

  std::string output_path(const std::string& name, const char* ext) {
    std::error_code ec;
    std::filesystem::create_directories(o_.screenshots, ec);
    return (std::filesystem::path(o_.screenshots) / (name + ext)).string();
  }

  void screenshot(const std::string& name) {
    // Drawn again for the picture: headless runs draw only when one is asked for, and a window's
    // picture is gone once presented.
    SdlRenderer& r = window_->renderer();
    r.begin_frame(Director::shared().window_size());
    std::vector<Quad> quads;
    Director::shared().collect_quads(quads);
    r.draw(quads);
    r.end_frame();
    std::string path = output_path(name, ".png");
    bool ok = window_->screenshot(path);
    if (!o_.headless) window_->present();
    if (ok) {
      log("screenshot: %s", path.c_str());
    } else {
      ++failed_outputs_;  // the writer has said why
    }
  }

  void dump(const std::string& name) {
    Scene* scene = Director::shared().running_scene();
    std::string path = output_path(name, ".json");
    std::ofstream out(path);
    if (!scene || !out) {
      log_warning("dump: nothing written to \"%s\"", path.c_str());
      ++failed_outputs_;
      return;
    }
    out << dump_scene_json(*scene, Director::screen_name(*scene), Director::shared().window_size());
    out.close();
    if (out.fail()) {
      std::remove(path.c_str());  // a cut-short dump is never left to pass for a whole one
      log_warning("dump: writing \"%s\" failed; nothing kept", path.c_str());
      ++failed_outputs_;
      return;
    }
    log("dump: %s", path.c_str());
  }

  DesktopOptions o_;
  DesktopHost host_;
  TraceFile trace_file_;
  LogFile log_file_;
  MixingAudioDevice* game_time_mix_ = nullptr;  // with --audio-out; owned by the audio front
  WavFile wav_file_;
  double mix_due_ = 0;  // frames of sound owed to the file, a fraction of one at most
  std::vector<std::int16_t> mix_block_;
  bool asking_ = false;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlPlatform> platform_;
  bool quit_ = false;
  int failed_outputs_ = 0;  // QA outputs that could not be written: the run then exits with 1
  bool script_unreadable_ = false;
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace

std::string find_assets(const std::string& program) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(program, ec);
  fs::path bin = exe.parent_path();
  std::vector<fs::path> candidates = {bin.parent_path() / "share" / "pommelwick" / "assets"};
#ifdef PW_BUILD_ASSETS_DIR
  candidates.emplace_back(PW_BUILD_ASSETS_DIR);
#endif
#ifdef PW_INSTALLED_ASSETS_DIR
  candidates.emplace_back(PW_INSTALLED_ASSETS_DIR);
#endif
  for (const fs::path& c : candidates)
    if (fs::is_directory(c, ec)) return c.string();
  return {};
}

int run_desktop(const DesktopOptions& options) {
  Run run(options);
  return run.go();
}
