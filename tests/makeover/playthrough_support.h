#pragma once
// What the two scripted makeover playthroughs (a child's and the dog's) read from a run of the
// desktop program: the scenes in order, the spoken lines, the counts of chosen effects and when the
// scene left after the last nail; and their screenshots, kept in the build folder and compared.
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

namespace fs = std::filesystem;

// The spoken lines of the tool phase, the same for a child and the dog, in the order the steps give
// them.
inline const std::vector<std::string> kToolLines = {
    "use a twizzer.mp3",
    "kill all the germs.mp3",                 // tweezers
    "shampoo plz.mp3",                        // lice spray
    "need shower.mp3",                        // shampoo
    "need a bubble bath.mp3",                 // first rinse
    "need shower.mp3",                        // soap
    "use the scruber to clean the legs.mp3",  // second rinse
    "feeling fresh.mp3",
    "need a towel.mp3",           // leg scrubber (the dog: four paws)
    "need to comb the hair.mp3",  // towel
    "good one.mp3",
    "oh brushing time.mp3",          // comb
    "oh my nails are so dirty.mp3",  // toothbrush
    "good fregrance.mp3",
    "wow its so cool.mp3",  // the end
};

struct Played {
  std::vector<std::string> scenes;
  std::vector<std::string> lines;       // the spoken lines, in order
  std::map<std::string, int> effects;   // how often each effect played
  double back_at = -1;                  // when `back_to` came after the last nail
  double last_cut = -1;
  int times(const std::string& effect) const {
    const auto it = effects.find(effect);
    return it == effects.end() ? 0 : it->second;
  }
};

// Runs `script` with strict assets in a 768 x 1024 window; a run must finish cleanly and without a
// warning or an error line.
inline Played play_script(game_test::Program& program, const std::string& script,
                          const std::vector<std::string>& spoken, const std::string& back_to) {
  Played p;
  EXPECT_EQ(program.run(std::string(PW_SOURCE_DIR) + "/desktop/scripts/" + script,
                        "--strict-assets --window 768x1024"),
            0)
      << program.output();
  const std::string out = program.output();
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  const std::set<std::string> lines(spoken.begin(), spoken.end());
  for (const auto& e : game_test::read_trace(program.trace_file())) {
    if (e.ev == "scene") {
      p.scenes.push_back(e.field("name"));
      if (e.field("name") == back_to && p.last_cut >= 0) p.back_at = e.t;
    }
    if (e.ev != "effect" || e.field("op") != "play") continue;
    const std::string file = e.field("file");
    if (lines.count(file)) p.lines.push_back(file);
    ++p.effects[file];
    if (file == "neil cutter.mp3") p.last_cut = e.t;
  }
  return p;
}

inline pw::Image load_shot(const fs::path& png) {
  auto decoded = pw::make_picture_decoder()->decode_file(png.string());
  EXPECT_TRUE(decoded.has_value()) << png;
  return decoded ? *decoded : pw::Image{};
}

// Copies the run's shots to the build folder, to be looked at.
inline void keep_shots(game_test::Program& program) {
  const fs::path keep = fs::path(PW_MAKEOVER_SHOTS_DIR) / "playthrough";
  fs::create_directories(keep);
  for (const auto& shot : fs::directory_iterator(program.shots()))
    fs::copy_file(shot.path(), keep / shot.path().filename(), fs::copy_options::overwrite_existing);
}

// A region of the 768 x 1024 shots, in design units (y upwards, as in the game).
struct ShotRegion {
  int x0, x1, y0, y1;
};

// The share of the region's pixels whose colour differs clearly between two shots.
inline double changed_share(const pw::Image& a, const pw::Image& b, ShotRegion r) {
  if (a.width != 768 || a.height != 1024 || b.width != a.width || b.height != a.height) {
    ADD_FAILURE() << "unexpected shot size";
    return 0;
  }
  int changed = 0, all = 0;
  for (int y = 1024 - r.y1; y < 1024 - r.y0; y += 2)
    for (int x = r.x0; x < r.x1; x += 2) {
      const std::size_t i = (static_cast<std::size_t>(y) * 768 + static_cast<std::size_t>(x)) * 4;
      int d = 0;
      for (std::size_t c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
      changed += d > 60;
      ++all;
    }
  return static_cast<double>(changed) / all;
}

}  // namespace makeover_test
