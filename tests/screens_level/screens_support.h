#pragma once
// What these tests share: a headless run on the generated content (strict when it exists), a host
// that puts every call the game makes into the trace, a fresh settings folder, and small helpers
// to find and tap the screens' buttons the way a finger would.
#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/headless.h"
#include "pw/layer.h"
#include "pw/log.h"
#include "pw/menu.h"
#include "pw/platform.h"
#include "pw/settings.h"
#include "pw/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace screens_test {

// The Java host's stand-in: answers every call and traces it as the desktop host does.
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
  if (have_assets()) {
    o.asset_root = PW_ASSETS_DIR;
    o.strict = true;
  } else {
    o.strict = false;
  }
  return o;
}

// One test's world: globals at their launch values, a run of the given window, an empty settings
// store of its own, the tracing host.
class Screens {
 public:
  explicit Screens(pw::Size window = {768, 1024}) : run(run_options(window)) {
    reset_globals();
    static int counter = 0;
    data_ = std::filesystem::temp_directory_path() /
            ("pw-screens-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(data_);
    pw::SettingsStore::shared().close();
    pw::SettingsStore::shared().open(data_.string());
    pw::set_host(&host);
    pw::set_platform(&device);
  }
  ~Screens() {
    // With the generated content every picture and sound the screens name must exist.
    if (have_assets()) {
      EXPECT_EQ(pw::error_count(), 0) << "a picture the screens name is missing";
    }
    pw::set_host(nullptr);
    pw::set_platform(nullptr);
    pw::SettingsStore::shared().close();
    std::filesystem::remove_all(data_);
  }
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  std::string screen() const {
    auto* s = pw::Director::shared().running_scene();
    return s ? pw::Director::screen_name(*s) : "";
  }
  // The screen layer of the running scene (its first child).
  pw::Layer* layer() const {  // null when nothing runs
    auto* s = pw::Director::shared().running_scene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<pw::Layer*>(s->children().front().get());
  }
  // The menu item of the running scene with this tag (the screen's own, not the popup's).
  pw::MenuItem* item(int tag) const {
    if (!layer()) return nullptr;
    for (const auto& menu : layer()->children())
      if (menu->kind() == pw::NodeKind::menu)
        for (const auto& c : menu->children())
          if (c->kind() == pw::NodeKind::item && c->tag() == tag) return static_cast<pw::MenuItem*>(c.get());
    return nullptr;
  }
  static pw::Vec2 centre(const pw::Node* n) {
    pw::Rect r = n->world_box();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
  }
  // A finger down and up on the middle of the node.
  void tap(const pw::Node* n) { run.tap_engine(centre(n)); }
  void tap_item(int tag) {
    pw::MenuItem* it = item(tag);
    if (!it) {
      ADD_FAILURE() << "no button with tag " << tag << " on " << screen();
      return;
    }
    tap(it);
  }

  // The methods of the host calls since the last clear, in order.
  std::vector<std::string> host_calls() const {
    std::vector<std::string> out;
    for (const auto& e : run.events("host")) out.push_back(e.str("call"));
    return out;
  }
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& e : run.events("scene")) out.push_back(e.str("name"));
    return out;
  }
  // The effect files played since the last clear.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& e : run.events("effect"))
      if (e.str("op") == "play") out.push_back(e.str("file"));
    return out;
  }
  // "op" or "op:file" or "op:value" of every music event since the last clear.
  std::vector<std::string> music() const {
    std::vector<std::string> out;
    for (const auto& e : run.events("music")) {
      std::string op = e.str("op");
      if (op == "play") op += ":" + e.str("file");
      if (op == "volume") op += ":" + std::to_string(e.num("value")).substr(0, 3);
      out.push_back(op);
    }
    return out;
  }

  TracingHost host;
  EnglishDevice device;
  pw::HeadlessRun run;

 private:
  std::filesystem::path data_;
};

}  // namespace screens_test
