#pragma once
// What the front-screen tests share: a device with a chosen language, a host that records each call
// in the trace, a fresh settings folder, the game launched through its renderer entry (or one screen
// booted on its own), and helpers to touch nodes and read the trace.
#include "shell/GameApplication.h"
#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/dump.h"
#include "pw/headless.h"
#include "pw/log.h"
#include "pw/platform.h"
#include "pw/settings.h"
#include "pw/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace front {

struct Device : pw::Platform {
  std::string lang = "en";
  void message_box(const std::string& title, const std::string& text) override {
    pw::trace("messagebox", {{"title", title}, {"text", text}});
  }
  std::string device_language() override { return lang; }
};

// Every call the game makes on the host, as the desktop host reports it: a "host" trace event.
struct TracingHost : pw::Host {
  bool call_static(const std::string&, const std::string& method, const std::string&,
                   const std::optional<std::string>& arg) override {
    pw::TraceFields fields{{"call", method}};
    if (arg) fields.emplace_back("arg", *arg);
    pw::trace("host", std::move(fields));
    return true;
  }
};

inline bool have_assets() { return std::filesystem::exists(std::filesystem::path(PW_ASSETS_DIR) / "manifest.txt"); }

// The settings folder survives the game (a later launch reads it); the Game removes it only when
// it made it.
class Game {
 public:
  explicit Game(pw::Size window = {768, 1024}, std::string data_dir = {}) : run_(options(window)), window_(window) {
    reset_globals();
    owns_data_ = data_dir.empty();
    data_ = owns_data_ ? fresh_dir() : std::filesystem::path(data_dir);
    pw::SettingsStore::shared().close();
    pw::SettingsStore::shared().open(data_.string());
    pw::set_platform(&device);
    pw::set_host(&host);
    log_id_ = pw::add_log_listener([this](pw::LogLevel level, std::string_view text) {
      lines.emplace_back(text);
      if (level != pw::LogLevel::info) problems.emplace_back(text);
    });
  }
  ~Game() {
    // With the real content, every picture, sound and particle file a screen names must be there.
    if (have_assets()) {
      for (const auto& p : problems) ADD_FAILURE() << "warning or error: " << p;
    }
    pw::remove_log_listener(log_id_);
    pw::set_platform(nullptr);
    pw::set_host(nullptr);
    pw::SettingsStore::shared().close();
    if (owns_data_) std::filesystem::remove_all(data_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static std::filesystem::path fresh_dir() {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("pw-front-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    return dir;
  }

  // The game as a phone starts it: the renderer entry, then the splash screen.
  void launch() { pommelwick_renderer_init(static_cast<int>(window_.width), static_cast<int>(window_.height)); }
  void boot(std::shared_ptr<pw::Scene> scene) {
    run_.boot(std::move(scene));
    run_.frames(1);
  }

  pw::HeadlessRun& run() { return run_; }
  std::string screen() const {
    auto* s = pw::Director::shared().running_scene();
    return s ? pw::Director::screen_name(*s) : "";
  }
  // The running screen's layer (the scene's named child).
  template <class T>
  T* layer() const {
    auto* s = pw::Director::shared().running_scene();
    if (!s) return nullptr;
    for (const auto& c : s->children())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // A tap at the centre of what the node shows on the screen.
  void tap(const pw::Node* node) { run_.tap_engine(centre(node)); }
  static pw::Vec2 centre(const pw::Node* node) {
    pw::Rect r = node->world_box();
    return {r.mid_x(), r.mid_y()};
  }

  // "call" or "call:arg" of every host call since the last clear.
  std::vector<std::string> host_calls() const { return field_list("host", "call", "arg"); }
  // The file of every effect started.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& e : run_.events("effect"))
      if (e.str("op") == "play") out.push_back(e.str("file"));
    return out;
  }
  // "play:file", "stop" and "volume:v" of the music.
  std::vector<std::string> music() const {
    std::vector<std::string> out;
    for (const auto& e : run_.events("music")) {
      std::string op = e.str("op");
      if (op == "play") op += ":" + e.str("file");
      if (op == "volume") op += ":" + std::to_string(e.num("value")).substr(0, 3);
      out.push_back(op);
    }
    return out;
  }
  std::vector<std::string> scenes() const { return field_list("scene", "name", ""); }
  bool logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  void clear() {
    run_.clear_events();
    lines.clear();
  }

  Device device;
  TracingHost host;
  std::vector<std::string> lines;
  std::vector<std::string> problems;

 private:
  static pw::HeadlessRun::Options options(pw::Size window) {
    pw::HeadlessRun::Options o;
    o.window = window;
    if (have_assets()) {
      o.asset_root = PW_ASSETS_DIR;
      o.strict = true;
    } else {
      o.strict = false;  // placeholders stand in for the pictures
    }
    return o;
  }
  std::vector<std::string> field_list(const std::string& ev, const std::string& key, const std::string& extra) const {
    std::vector<std::string> out;
    for (const auto& e : run_.events(ev)) {
      std::string v = e.str(key);
      if (!extra.empty() && e.field(extra)) v += ":" + e.str(extra);
      out.push_back(v);
    }
    return out;
  }

  pw::HeadlessRun run_;
  pw::Size window_;
  std::filesystem::path data_;
  bool owns_data_ = true;
  int log_id_ = 0;
};

// The children of a node that show a picture, by the picture's name, in drawing order.
inline std::vector<std::string> pictures_of(const pw::Node* node) {
  std::vector<std::string> out;
  for (const auto& c : node->children()) {
    std::string img = pw::shown_image(*c);
    if (img.empty() && c->kind() == pw::NodeKind::menu && !c->children().empty())
      img = pw::shown_image(*c->children().front());
    if (!img.empty()) out.push_back(img);
  }
  return out;
}

inline void expect_near(pw::Vec2 got, pw::Vec2 want, float tol = 0.05f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace front
