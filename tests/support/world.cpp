// The world of one game test: device, tracing host, settings folder, strict run, recorded log.
#include "game_support.h"

#include "pw/http.h"
#include "pw/log.h"
#include "pw/settings.h"
#include "pw/trace.h"
#include "pw/wiring.h"

#include <chrono>
#include <thread>

#include <unistd.h>

namespace game_test {

void Device::message_box(const std::string& title, const std::string& text) {
  pw::trace("messagebox", {{"title", title}, {"text", text}});
}

// Class name and signature stay out of the trace, and the answer is true whatever the method, so a
// test sees a host call only by its method and argument.
bool TracingHost::call_static(const std::string&, const std::string& method, const std::string&,
                              const std::optional<std::string>& arg) {
  pw::TraceFields fields{{"call", method}};
  if (arg) fields.emplace_back("arg", *arg);
  pw::trace("host", std::move(fields));
  return true;
}

pw::HeadlessRun::Options run_options(pw::Size window, std::uint32_t seed) {
  pw::HeadlessRun::Options o;
  o.window = window;
  o.asset_root = PW_ASSETS_DIR;
  o.strict = true;
  o.seed = seed;
  return o;
}

Game::Game(pw::Size window, std::string data_dir) : run(run_options(window)), window_(window) {
  reset_globals();
  // Settled before `data_dir` is moved from on the next line; the destructor relies on it to spare
  // a folder the caller passed in.
  owns_data_ = data_dir.empty();
  data_ = owns_data_ ? fresh_dir() : std::filesystem::path(std::move(data_dir));
  // The store is shared by the whole process, so it is closed before the new settings folder is
  // wired in.
  pw::SettingsStore::shared().close();
  pw::wire({.platform = &device, .host = &host, .settings_dir = data_.string()});
  // The listener holds `this`, so the destructor must remove it before `lines`, `problems` and the
  // mutex go away.
  log_id_ = pw::add_log_listener([this](pw::LogLevel level, std::string_view text) {
    // The host's calls and the HTTP worker log from threads of their own.
    std::lock_guard lock(log_mutex_);
    lines.emplace_back(text);
    if (level != pw::LogLevel::info) problems.emplace_back(text);
  });
}

Game::~Game() {
  if (fail_on_problems)
    for (const auto& p : problems) ADD_FAILURE() << "warning or error: " << p;
  pw::remove_log_listener(log_id_);
  pw::unwire();
  // Closed before the folder under it is removed.
  pw::SettingsStore::shared().close();
  if (owns_data_) std::filesystem::remove_all(data_);
}

// Names run pw-game-<pid>-0, -1 and so on. A folder left by an earlier process with the same id is
// removed, and the new one is not created here.
std::filesystem::path Game::fresh_dir() {
  static int n = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("pw-game-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  return dir;
}

void Game::launch() { pommelwick_renderer_init(static_cast<int>(window_.width), static_cast<int>(window_.height)); }

void Game::boot(std::shared_ptr<pw::Scene> scene) {
  run.boot(std::move(scene));
  run.frames(1);
}

std::string Game::screen() const {
  pw::Scene* s = pw::Director::shared().running_scene();
  return s ? pw::Director::screen_name(*s) : "";
}

pw::Vec2 Game::centre(const pw::Node* node) {
  pw::Rect r = node->world_box();
  return {r.mid_x(), r.mid_y()};
}

void Game::tap(const pw::Node* node) { run.tap_engine(centre(node)); }

std::vector<std::string> Game::fields(const std::string& ev, const std::string& key, const std::string& extra,
                                      const char* separator) const {
  std::vector<std::string> out;
  for (const auto& e : run.events(ev)) {
    std::string v = e.str(key);
    // For a host event with `call` "show" and `arg` "x" this gives "show:x"; without an `arg` it
    // stays "show". An empty `extra`, as scenes() passes, adds nothing.
    if (!extra.empty() && e.field(extra)) v += separator + e.str(extra);
    out.push_back(v);
  }
  return out;
}

std::vector<std::string> Game::host_calls() const { return fields("host", "call", "arg"); }
std::vector<std::string> Game::message_boxes() const { return fields("messagebox", "title", "text", "|"); }
std::vector<std::string> Game::scenes() const { return fields("scene", "name", ""); }

std::vector<std::string> Game::effects() const {
  std::vector<std::string> out;
  // Other operations on effects are traced under the same event, so only "play" counts as a start.
  for (const auto& e : run.events("effect"))
    if (e.str("op") == "play") out.push_back(e.str("file"));
  return out;
}

std::vector<std::string> Game::music() const {
  std::vector<std::string> out;
  for (const auto& e : run.events("music")) {
    std::string op = e.str("op");
    if (op == "play") op += ":" + e.str("file");
    // to_string writes six decimals, and the first three characters are kept: 0.2 becomes
    // "0.200000" and then "0.2". It cuts and does not round, so 0.25 also reads "0.2".
    if (op == "volume") op += ":" + std::to_string(e.num("value")).substr(0, 3);
    out.push_back(op);
  }
  return out;
}

bool Game::logged(const std::string& line) const {
  for (const auto& l : lines)
    if (l == line) return true;
  return false;
}

// `problems` is kept on purpose of the final check: a warning from before the clear still fails
// the test in the destructor.
void Game::clear() {
  run.clear_events();
  lines.clear();
}

void wait_for_http(pw::HeadlessRun& run, int max_frames) {
  // Reaching `max_frames` ends the wait without a failure, so the caller must check for the answer
  // itself. The default allows at least 5 seconds, 1000 pauses of 5 ms, since the requests run in
  // real time and not in the run's frames.
  for (int i = 0; i < max_frames && pw::HttpClient::shared().pending() > 0; ++i) {
    run.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.frames(1);
}

}  // namespace game_test
