/*
 * Sets up one game per test and takes it down again. GameFixture starts a headless run, resets the
 * globals, opens an empty settings folder and installs its device and host before it launches, so
 * the start-up code already meets them. Platform, host and settings are shared by the whole
 * process, so only one fixture may live at a time.
 */
#pragma once
// What the shell tests share: a device with a chosen language, a host that remembers the calls it
// gets, a fresh settings folder, and the game launched through its renderer entry.
#include "shell/GameApplication.h"
#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/headless.h"
#include "pw/platform.h"
#include "pw/settings.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

struct Device : pw::Platform {
  // Start-up may ask for this, so a test for another language builds the fixture with launch =
  // false, sets it, then calls launch().
  std::string lang = "en";
  std::vector<std::string> boxes;
  void message_box(const std::string& title, const std::string& text) override { boxes.push_back(title + "|" + text); }
  std::string device_language() override { return lang; }
};

struct RecordingHost : pw::Host {
  std::vector<std::string> calls;  // "method" or "method:arg"
  bool call_static(const std::string&, const std::string& method, const std::string&,
                   const std::optional<std::string>& arg) override {
    calls.push_back(arg ? method + ":" + *arg : method);
    return true;
  }
};

class GameFixture {
 public:
  explicit GameFixture(pw::Size window = {768, 1024}, bool launch = true) : run_(options(window)) {
    reset_globals();
    // The process id separates test programs running side by side, the counter separates fixtures
    // within one.
    data_ = std::filesystem::temp_directory_path() / ("pw-shell-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    // Process ids are reused, so a folder left by an earlier run may have this name.
    std::filesystem::remove_all(data_);
    pw::SettingsStore::shared().close();
    pw::SettingsStore::shared().open(data_.string());
    pw::set_platform(&device);
    pw::set_host(&host);
    window_ = window;
    if (launch) this->launch();
  }
  ~GameFixture() {
    // Both pointers lead to members of this object, so they are withdrawn before the members are
    // destroyed.
    pw::set_platform(nullptr);
    pw::set_host(nullptr);
    pw::SettingsStore::shared().close();
    std::filesystem::remove_all(data_);
  }
  void launch() { pommelwick_renderer_init(static_cast<int>(window_.width), static_cast<int>(window_.height)); }
  pw::HeadlessRun& run() { return run_; }
  std::string screen() const {
    auto* s = pw::Director::shared().running_scene();
    // Empty while no scene runs, as before launch().
    return s ? pw::Director::screen_name(*s) : "";
  }

  Device device;
  RecordingHost host;

 private:
  static pw::HeadlessRun::Options options(pw::Size window) {
    pw::HeadlessRun::Options o;
    o.window = window;
    o.asset_root = PW_ASSETS_DIR;
    o.strict = true;
    return o;
  }
  static int& counter() {
    static int n = 0;
    return n;
  }
  pw::HeadlessRun run_;
  std::filesystem::path data_;
  pw::Size window_;
};
