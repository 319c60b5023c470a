#pragma once
// What the game's test suites share:
//   - the world a test plays the game in: a device with a chosen language, a host that puts every
//     call into the trace, an empty settings folder, a strict headless run on the generated
//     content, the log recorded and checked at the end, and readers of the trace;
//   - waiting for the answers of HTTP requests;
//   - pictures drawn offscreen by the SDL renderer, read by pixel and written as PNG;
//   - the desktop program run headless on a script in a folder of its own, and its trace read back;
//   - the content's list of files (manifest.txt of the asset folder).
// PW_ASSETS_DIR, the generated asset folder, comes with the library.
#include "shell/GameApplication.h"
#include "shell/Globals.h"

#include "pw/director.h"
#include "pw/headless.h"
#include "pw/image.h"
#include "pw/layer.h"
#include "pw/log.h"
#include "pw/platform.h"
#include "pw/render.h"
#include "pw/settings.h"
#include "pw/trace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game_test {

// ---------------------------------------------------------------------------------------------
// The world of one test

// A phone whose language a test chooses. Each message box becomes a "messagebox" trace event.
struct Device : pw::Platform {
  std::string lang = "en";
  std::optional<std::string> chosen;  // the player's choice for the run (the desktop's --lang)
  void message_box(const std::string& title, const std::string& text) override;
  std::string device_language() override { return lang; }
  std::optional<std::string> chosen_language() override { return chosen; }
};

// The host's stand-in: answers every call and traces it as the desktop host does ("host" events
// with "call" and, for the methods that take one, "arg").
struct TracingHost : pw::Host {
  bool call_static(const std::string& class_name, const std::string& method, const std::string& signature,
                   const std::optional<std::string>& arg) override;
};

// A headless run of `window` on the generated content in strict mode: a missing picture is an error.
pw::HeadlessRun::Options run_options(pw::Size window, std::uint32_t seed = 1);

// One test's game: globals at their launch values, a strict run of the window, a settings store
// of its own, the device and the tracing host installed. Every log line is kept in `lines`, the
// warnings and errors also in `problems`; at the end each problem fails the test (with the strict
// run, a picture, sound or particle file the game names and the content lacks is one) unless the
// test provokes them on purpose and turns `fail_on_problems` off.
class Game {
 public:
  // With `data_dir` given the settings folder is that one and survives the Game (a later launch
  // reads it); otherwise it is a fresh folder that goes with the Game.
  explicit Game(pw::Size window = {768, 1024}, std::string data_dir = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // A folder name under the temp directory that no other Game of this process uses, emptied.
  static std::filesystem::path fresh_dir();

  // The game as a phone starts it: the renderer entry, then the splash screen.
  void launch();
  // One screen on its own, then one frame.
  void boot(std::shared_ptr<pw::Scene> scene);

  // The running screen's name; empty when nothing runs.
  std::string screen() const;
  // The first child of the running scene that is a T (a screen is the scene's layer); null if none.
  template <class T = pw::Layer>
  T* layer() const {
    pw::Scene* s = pw::Director::shared().running_scene();
    if (!s) return nullptr;
    for (const auto& c : s->children())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // The middle of what the node shows on the screen, in engine coordinates.
  static pw::Vec2 centre(const pw::Node* node);
  // A finger down and up there.
  void tap(const pw::Node* node);

  // From the trace since the run began or the last clear():
  std::vector<std::string> host_calls() const;     // "method" or "method:arg"
  std::vector<std::string> message_boxes() const;  // "title|text"
  std::vector<std::string> effects() const;        // the file of every effect started
  std::vector<std::string> music() const;          // "play:file", "stop", "volume:0.2", ...
  std::vector<std::string> scenes() const;         // the name of every scene shown
  bool logged(const std::string& line) const;      // a log line, word for word
  void clear();                                    // the trace events and the log lines

  pw::Size window() const { return window_; }

  Device device;
  TracingHost host;
  pw::HeadlessRun run;
  std::vector<std::string> lines;
  std::vector<std::string> problems;
  bool fail_on_problems = true;

 private:
  // `key` of every `ev` event, with separator and `extra` where the event has that field.
  std::vector<std::string> fields(const std::string& ev, const std::string& key, const std::string& extra,
                                  const char* separator = ":") const;

  pw::Size window_;
  std::filesystem::path data_;
  bool owns_data_ = true;
  int log_id_ = 0;
  std::mutex log_mutex_;  // the listener's writes to `lines` and `problems`
};

// Runs frames of `run` (a few milliseconds apart) until every HTTP request has been answered and
// its answer handled, at most `max_frames`, then one frame more.
void wait_for_http(pw::HeadlessRun& run, int max_frames = 1000);

inline void expect_near(pw::Vec2 got, pw::Vec2 want, float tolerance = 0.05f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

// ---------------------------------------------------------------------------------------------
// Pictures

// The quads drawn by the SDL software renderer into a picture of the window's size. A renderer
// that cannot be made or read fails the test and gives an empty picture.
pw::Image draw(const std::vector<pw::Quad>& quads, pw::Size window);
inline pw::Image draw(const pw::HeadlessRun& run, pw::Size window) { return draw(run.quads(), window); }

// The pixel at a point in engine coordinates (origin bottom left); a point outside the picture
// fails the test and reads as transparent black.
pw::Color pixel(const pw::Image& image, pw::Vec2 point);
// The sum of the red, green and blue differences.
int difference(pw::Color a, pw::Color b);
// Whether the picture is more than one flat colour.
bool varied(const pw::Image& image);

// "name_768x1024": a shot's name with the window it was taken in.
std::string sized(const std::string& name, pw::Size window);
// Writes dir/name.png (making the folder); a failed write fails the test.
void save_png(const pw::Image& image, const std::string& dir, const std::string& name);

// ---------------------------------------------------------------------------------------------
// The desktop program

// The whole of a text file; empty when it cannot be read.
std::string read_text(const std::filesystem::path& path);

// One line of a JSON-lines trace.
struct TraceLine {
  double t = 0;
  std::string ev;
  std::string text;  // the whole line
  // The value of a string field; empty when the line has none of that name.
  std::string field(std::string_view name) const;
};
// The lines that begin with "t" and "ev", in order.
std::vector<TraceLine> read_trace(const std::filesystem::path& path);

// The desktop program run headless in a folder of its own under the temp directory, removed at
// the end: data/ for its settings, trace.jsonl, shots/ for screenshots and dumps, out.txt for what
// it printed.
class Program {
 public:
  explicit Program(const std::string& name);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Plays the script file with the content of PW_ASSETS_DIR; `extra` is added to the command
  // line as it stands. Returns the exit status as std::system gives it.
  int run(const std::string& script_file, const std::string& extra = "");
  // The same with a script written from `text` into the folder.
  int run_text(const std::string& text, const std::string& extra = "");

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path trace_file() const { return dir_ / "trace.jsonl"; }
  std::filesystem::path shots() const { return dir_ / "shots"; }
  std::string output() const { return read_text(dir_ / "out.txt"); }

 private:
  std::filesystem::path dir_;
};

// ---------------------------------------------------------------------------------------------
// The content

// Every name of the content's list (manifest.txt in the asset folder), one a line as written,
// blank lines left out.
std::vector<std::string> listed_assets();
// Those that end in `extension` (".png", ".mp3", ".plist").
std::vector<std::string> listed_assets(std::string_view extension);

}  // namespace game_test
