#pragma once
// The desktop program's run: a window (or an offscreen surface), the game started through its
// renderer entry, the frame loop, and the QA interface (scripts, trace, screenshots, dumps).
#include "game_entry.h"
#include "script.h"

#include <cstdint>
#include <optional>
#include <string>

struct DesktopOptions {
  // The device size; 0 x 0: in a window, the largest 3:4 portrait area that fits the screen;
  // headless, 576 x 768.
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  std::string assets;    // empty: found next to the program (see find_assets)
  std::string data_dir;  // empty: the user's data home
  std::optional<std::string> lang;
  std::optional<std::uint32_t> seed;
  bool headless = false;
  std::string script;
  std::string trace;
  std::string audio_out;  // a WAV of the sound mixed in game time (no audio device then)
  std::string screenshots = ".";
  bool strict_assets = false;
  bool host_keys = false;   // F2 to F5 stand in for the host's calls
  bool no_confirm = false;  // leaving quits at once, without asking
  bool verbose = false;     // every log line on the console, not only warnings and errors
  game_entry::AnalyticsConfig analytics;
};

// The content folder for a program at `program` (its own path): the installed data folder beside
// it, else the build tree's generated content. Empty when neither exists.
std::string find_assets(const std::string& program);

// Runs the program to its end; returns the process exit code (1 when a strict run saw errors).
int run_desktop(const DesktopOptions& options);
