#pragma once
// What the scripted makeovers (a child's and the dog's) read back from the desktop program: the
// scenes shown, the spoken lines and every effect counted by file from its trace, the time from the
// last nail to the screen that follows, and how much of the character changed between two of its
// screenshots.
#include "game_support.h"

#include "pw/image.h"
#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace makeover_test {

struct PlayedTrace {
  std::vector<std::string> scenes;
  std::vector<std::string> lines;     // the spoken lines, in order
  std::map<std::string, int> played;  // every effect started, by file
  double last_cut = -1;               // the last "neil cutter.mp3"
  double back_at = -1;                // `back_to` shown after it

  int count(const std::string& file) const {
    const auto it = played.find(file);
    return it == played.end() ? 0 : it->second;
  }
};

inline PlayedTrace read_play(const game_test::Program& program, const std::vector<std::string>& spoken_lines,
                             const std::string& back_to) {
  const std::set<std::string> spoken(spoken_lines.begin(), spoken_lines.end());
  PlayedTrace out;
  for (const auto& e : game_test::read_trace(program.trace_file())) {
    if (e.ev == "scene") {
      out.scenes.push_back(e.field("name"));
      if (e.field("name") == back_to && out.last_cut >= 0) out.back_at = e.t;
    }
    if (e.ev != "effect" || e.field("op") != "play") continue;
    const std::string file = e.field("file");
    if (spoken.count(file)) out.lines.push_back(file);
    ++out.played[file];
    if (file == "neil cutter.mp3") out.last_cut = e.t;
  }
  return out;
}

// Copies the program's screenshots into the build folder, to be looked at.
inline void keep_shots(const game_test::Program& program) {
  namespace fs = std::filesystem;
  const fs::path keep = fs::path(PW_MAKEOVER_SHOTS_DIR) / "playthrough";
  fs::create_directories(keep);
  for (const auto& shot : fs::directory_iterator(program.shots()))
    fs::copy_file(shot.path(), keep / shot.path().filename(), fs::copy_options::overwrite_existing);
}

inline pw::Image load_shot(const std::filesystem::path& png) {
  auto decoded = pw::make_sdl_image_decoder()->decode_file(png.string());
  EXPECT_TRUE(decoded.has_value()) << png;
  return decoded ? *decoded : pw::Image{};
}

// Where the character stands in a 768 x 1024 shot: columns x0 to x1, rows y0 to y1 from the top.
struct ShotArea {
  int x0, x1, y0, y1;
};

// The share of the area's pixels (every second one each way) whose colour differs clearly between
// two 768 x 1024 shots.
inline double changed_share(const pw::Image& a, const pw::Image& b, ShotArea area) {
  if (a.width != 768 || a.height != 1024 || b.width != a.width || b.height != a.height) {
    ADD_FAILURE() << "unexpected shot size";
    return 0;
  }
  int changed = 0, all = 0;
  for (int y = area.y0; y < area.y1; y += 2)
    for (int x = area.x0; x < area.x1; x += 2) {
      const std::size_t i = (static_cast<std::size_t>(y) * 768 + static_cast<std::size_t>(x)) * 4;
      int d = 0;
      for (std::size_t c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
      changed += d > 60;
      ++all;
    }
  return static_cast<double>(changed) / all;
}

}  // namespace makeover_test
