// Each child's scripted makeover through the desktop program, with strict assets: from the splash
// screen through the clothes step and the ten tools to the fifth nail, by touches only, and back on
// the level screen 5.0 s later. The trace shows the spoken lines in the order of play; the
// screenshots (kept in the build folder to be looked at) show the child dirty, half way and clean.
#include "game_support.h"

#include "pw/sdl_backend.h"
#include "pw/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The spoken lines of a child's makeover, in the order the steps give them.
const std::vector<std::string> kSpokenLines = {
    "remove all the dirty clothes.mp3",  // on arrival
    "o ho i am all dirty now.mp3",       // the clothes in the basket
    "use a twizzer.mp3",
    "kill all the germs.mp3",  // tweezers
    "shampoo plz.mp3",         // lice spray
    "need shower.mp3",         // shampoo
    "need a bubble bath.mp3",  // first rinse
    "need shower.mp3",         // soap
    "use the scruber to clean the legs.mp3",  // second rinse
    "feeling fresh.mp3",
    "need a towel.mp3",        // leg scrubber
    "need to comb the hair.mp3",  // towel
    "good one.mp3",
    "oh brushing time.mp3",          // comb
    "oh my nails are so dirty.mp3",  // toothbrush
    "good fregrance.mp3",
    "wow its so cool.mp3",  // the end
};

bool is_spoken_line(const std::string& file) {
  static const std::set<std::string> lines(kSpokenLines.begin(), kSpokenLines.end());
  return lines.count(file) > 0;
}

pw::Image load(const fs::path& png) {
  auto decoded = pw::make_sdl_image_decoder()->decode_file(png.string());
  EXPECT_TRUE(decoded.has_value()) << png;
  return decoded ? *decoded : pw::Image{};
}

// The share of pixels of the character's body and head (design units; the shots are 768 x 1024)
// whose colour differs clearly between two shots.
double changed_share(const pw::Image& a, const pw::Image& b) {
  if (a.width != 768 || a.height != 1024 || b.width != a.width || b.height != a.height) {
    ADD_FAILURE() << "unexpected shot size";
    return 0;
  }
  int changed = 0, all = 0;
  for (int y = 1024 - 960; y < 1024 - 180; y += 2)
    for (int x = 120; x < 460; x += 2) {
      const std::size_t i = (static_cast<std::size_t>(y) * 768 + static_cast<std::size_t>(x)) * 4;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[i + static_cast<std::size_t>(c)] - b.rgba[i + static_cast<std::size_t>(c)]);
      changed += d > 60;
      ++all;
    }
  return static_cast<double>(changed) / all;
}

TEST(MakeoverPlaythrough, EachChildFromTheLevelScreenThroughEveryToolAndBack) {
  for (int child = 1; child <= 4; ++child) {
    SCOPED_TRACE("child " + std::to_string(child));
    game_test::Program program("makeover-play-" + std::to_string(child));
    const std::string script =
        std::string(PW_SOURCE_DIR) + "/desktop/scripts/makeover_child" + std::to_string(child) + ".txt";
    ASSERT_EQ(program.run(script, "--strict-assets --window 768x1024"), 0) << program.output();
    const std::string out = program.output();
    EXPECT_EQ(out.find("warning"), std::string::npos) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;

    const auto trace = game_test::read_trace(program.trace_file());
    std::vector<std::string> scenes, lines;
    double last_cut = -1, back_at = -1;
    int cuts = 0;
    for (const auto& e : trace) {
      if (e.ev == "scene") {
        scenes.push_back(e.field("name"));
        if (e.field("name") == "Level_Screen" && last_cut >= 0) back_at = e.t;
      }
      if (e.ev != "effect" || e.field("op") != "play") continue;
      const std::string file = e.field("file");
      if (is_spoken_line(file)) lines.push_back(file);
      if (file == "neil cutter.mp3") {
        last_cut = e.t;
        ++cuts;
      }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                                "Level_Screen", "Makeover_Playarea", "Level_Screen"}));
    EXPECT_EQ(lines, kSpokenLines);
    EXPECT_EQ(cuts, 5);
    EXPECT_NEAR(back_at - last_cut, 5.0, 1.5 / 60) << "the level screen after the last nail";

    // Keep the shots for a look, and check that the child changes from one to the next.
    const fs::path keep = fs::path(PW_MAKEOVER_SHOTS_DIR) / "playthrough";
    fs::create_directories(keep);
    for (const auto& shot : fs::directory_iterator(program.shots()))
      fs::copy_file(shot.path(), keep / shot.path().filename(), fs::copy_options::overwrite_existing);
    const std::string name = "child" + std::to_string(child);
    const pw::Image dirty = load(program.shots() / (name + "-1-dirty.png"));
    const pw::Image half = load(program.shots() / (name + "-4-half-way.png"));
    const pw::Image clean = load(program.shots() / (name + "-5-clean.png"));
    EXPECT_GT(changed_share(dirty, half), 0.10) << "the clothes, specks, lice and body dirt are gone half way";
    EXPECT_GT(changed_share(half, clean), 0.02) << "the drops, legs, hair and teeth are clean at the end";
  }
}

}  // namespace
