#pragma once
// What the dress-up tests share: a headless run on the generated content (strict when it is
// there), a host that traces every call, a fresh settings folder, the scene booted for a chosen
// child, and fingers that tap the category buttons and menu items the way a player does.
#include "dressup/Dressup_Playarea.h"
#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/headless.h"
#include "pw/log.h"
#include "pw/menu.h"
#include "pw/platform.h"
#include "pw/settings.h"
#include "pw/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace dressup_test {

using wardrobe::Category;
using wardrobe::kCategories;

struct TracingHost : pw::Host {
  bool call_static(const std::string&, const std::string& method, const std::string&,
                   const std::optional<std::string>& arg) override {
    pw::TraceFields fields{{"call", method}};
    if (arg) fields.emplace_back("arg", *arg);
    pw::trace("host", std::move(fields));
    return true;
  }
};

struct EnglishDevice : pw::Platform {
  void message_box(const std::string&, const std::string&) override {}
  std::string device_language() override { return "en"; }
};

inline bool have_assets() { return std::filesystem::exists(std::filesystem::path(PW_ASSETS_DIR) / "manifest.txt"); }

inline pw::HeadlessRun::Options run_options(pw::Size window) {
  pw::HeadlessRun::Options o;
  o.window = window;
  o.asset_root = have_assets() ? PW_ASSETS_DIR : "";
  o.strict = have_assets();
  return o;
}

// Seconds after the scene starts until the category buttons have slid in.
constexpr double kButtonsIn = 2.6;

// One test's world. Warnings fail the test unless it says it expects them; with the real content
// a missing picture, sound or particle file is one of them.
class DressupScene {
 public:
  explicit DressupScene(pw::Size window = {768, 1024}) : run(run_options(window)), window_(window) {
    reset_globals();
    static int counter = 0;
    data_ = std::filesystem::temp_directory_path() /
            ("pw-dressup-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(data_);
    pw::SettingsStore::shared().close();
    pw::SettingsStore::shared().open(data_.string());
    pw::set_host(&host);
    pw::set_platform(&device);
    log_id_ = pw::add_log_listener([this](pw::LogLevel level, std::string_view text) {
      lines.emplace_back(text);
      if (level != pw::LogLevel::info) problems.emplace_back(text);
    });
  }
  ~DressupScene() {
    if (!expect_warnings)
      for (const auto& p : problems) ADD_FAILURE() << "warning or error: " << p;
    pw::remove_log_listener(log_id_);
    pw::set_host(nullptr);
    pw::set_platform(nullptr);
    pw::SettingsStore::shared().close();
    std::filesystem::remove_all(data_);
  }
  DressupScene(const DressupScene&) = delete;
  DressupScene& operator=(const DressupScene&) = delete;

  // The scene for `character` (set before the build, as the character screen does), one frame run.
  Dressup_Playarea* enter(int character = 1) {
    dressup_character_no = character;
    run.boot(Dressup_Playarea::scene());
    run.frames(1);
    return scene();
  }
  // The same, then on until the buttons are in place.
  Dressup_Playarea* enter_ready(int character = 1) {
    enter(character);
    run.seconds(kButtonsIn);
    return scene();
  }

  // Runs frames until `t` seconds of game time have passed since the run began (the boot).
  void until(double t) {
    while (pw::Director::shared().game_time() + 1e-6 < t) run.frames(1);
  }

  Dressup_Playarea* scene() const {
    auto* s = pw::Director::shared().running_scene();
    if (!s) return nullptr;
    for (const auto& c : s->children())
      if (auto* d = dynamic_cast<Dressup_Playarea*>(c.get())) return d;
    return nullptr;
  }
  std::string screen() const {
    auto* s = pw::Director::shared().running_scene();
    return s ? pw::Director::screen_name(*s) : "";
  }

  static pw::Vec2 centre(const pw::Node* n) {
    pw::Rect r = n->world_box();
    return {r.mid_x(), r.mid_y()};
  }
  // A finger on a category button: 44 points above its centre, so that the lowered point the
  // scene tests is the centre itself.
  pw::Vec2 on_button(Category c) const {
    pw::Vec2 p = centre(scene()->category_icons[wardrobe::index_of(c)]);
    return {p.x, p.y + wardrobe::kHitLowering};
  }
  void tap_category(Category c) { run.tap_engine(on_button(c)); }
  // A tap, then the wait until the button takes taps again.
  void tap_category_and_rearm(Category c) {
    tap_category(c);
    run.seconds(0.35);
  }
  // Somewhere no button is: the middle of the room's floor.
  void tap_nothing() { run.tap_engine({window_.width * 0.2f, window_.height * 0.05f}); }
  void tap_item(pw::MenuItem* item) { run.tap_engine(centre(item)); }

  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& e : run.events("effect"))
      if (e.str("op") == "play") out.push_back(e.str("file"));
    return out;
  }
  std::vector<std::string> host_calls() const {
    std::vector<std::string> out;
    for (const auto& e : run.events("host")) out.push_back(e.str("call"));
    return out;
  }
  bool logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  void clear() {
    run.clear_events();
    lines.clear();
  }
  pw::Vec2 design(float x, float y) const { return {x * window_.width / 768, y * window_.height / 1024}; }
  float mean() const { return (window_.width / 768 + window_.height / 1024) / 2; }
  pw::Size window() const { return window_; }

  TracingHost host;
  EnglishDevice device;
  pw::HeadlessRun run;
  std::vector<std::string> lines;
  std::vector<std::string> problems;
  bool expect_warnings = false;

 private:
  pw::Size window_;
  std::filesystem::path data_;
  int log_id_ = 0;
};

// Every node under `root`, itself included.
inline std::size_t count_nodes(const pw::Node* root) {
  std::size_t n = 1;
  for (const auto& c : root->children()) n += count_nodes(c.get());
  return n;
}

inline std::vector<pw::ParticleSystem*> particle_systems(const pw::Node* parent) {
  std::vector<pw::ParticleSystem*> out;
  for (const auto& c : parent->children())
    if (c->kind() == pw::NodeKind::particles) out.push_back(static_cast<pw::ParticleSystem*>(c.get()));
  return out;
}

inline void expect_near(pw::Vec2 got, pw::Vec2 want, float tol = 0.05f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

inline const char* name_of(Category c) {
  static const char* names[] = {"tops", "trousers", "hat", "goggles", "shoes"};
  return names[wardrobe::index_of(c)];
}

}  // namespace dressup_test
