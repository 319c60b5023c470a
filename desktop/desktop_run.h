#pragma once
// The desktop program's run: a window (or an offscreen surface), the game started through its
// renderer entry, the frame loop, and the QA interface (scripts, trace, screenshots, dumps).
#include "game_entry.h"
#include "script.h"

#include <cstdint>
#include <optional>
#include <string>

struct DesktopOptions {
  int width = 576;
  int height = 768;
  bool fullscreen = false;
  std::string assets = "assets";
  std::string data_dir;  // empty: the user's data home
  std::optional<std::string> lang;
  std::optional<std::uint32_t> seed;
  bool headless = false;
  std::string script;
  std::string trace;
  std::string screenshots = ".";
  bool strict_assets = false;
  game_entry::AnalyticsConfig analytics;
};

// Runs the program to its end; returns the process exit code (1 when a strict run saw errors).
int run_desktop(const DesktopOptions& options);
