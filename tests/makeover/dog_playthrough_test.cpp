// The dog's scripted makeover through the desktop program, with strict assets: from the splash
// screen over the character screen straight into the makeover, through the ten tools by touches
// only, and back on the character screen 4.5 s after the third nail. The trace shows the spoken
// lines in the order of play and the count of specks, lice and nails; the screenshots (kept in the
// build folder to be looked at) show the dog dirty, half way and clean.
#include "game_support.h"

#include "pw/sdl_backend.h"
#include "pw/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The spoken lines of the dog's makeover, in the order its steps give them.
const std::vector<std::string> kSpokenLines = {
    "use a twizzer.mp3",                      // on arrival
    "kill all the germs.mp3",                 // seven specks on the plate
    "shampoo plz.mp3",                        // nine lice
    "need shower.mp3",                        // shampoo
    "need a bubble bath.mp3",                 // first rinse
    "need shower.mp3",                        // soap
    "use the scruber to clean the legs.mp3",  // second rinse
    "feeling fresh.mp3",
    "need a towel.mp3",           // four paws
    "need to comb the hair.mp3",  // towel
    "good one.mp3",
    "oh brushing time.mp3",          // comb
    "oh my nails are so dirty.mp3",  // toothbrush
    "good fregrance.mp3",
    "wow its so cool.mp3",  // the end
};

pw::Image load(const fs::path& png) {
  auto decoded = pw::make_sdl_image_decoder()->decode_file(png.string());
  EXPECT_TRUE(decoded.has_value()) << png;
  return decoded ? *decoded : pw::Image{};
}

// The share of the dog's pixels (design units; the shots are 768 x 1024) whose colour differs
// clearly between two shots.
double changed_share(const pw::Image& a, const pw::Image& b) {
  if (a.width != 768 || a.height != 1024 || b.width != a.width || b.height != a.height) {
    ADD_FAILURE() << "unexpected shot size";
    return 0;
  }
  int changed = 0, all = 0;
  for (int y = 1024 - 650; y < 1024 - 150; y += 2)
    for (int x = 60; x < 520; x += 2) {
      const std::size_t i = (static_cast<std::size_t>(y) * 768 + static_cast<std::size_t>(x)) * 4;
      int d = 0;
      for (std::size_t c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
      changed += d > 60;
      ++all;
    }
  return static_cast<double>(changed) / all;
}

TEST(DogPlaythrough, FromTheCharacterScreenThroughEveryToolAndBack) {
  game_test::Program program("makeover-play-dog");
  ASSERT_EQ(program.run(std::string(PW_SOURCE_DIR) + "/desktop/scripts/makeover_dog.txt",
                        "--strict-assets --window 768x1024"),
            0)
      << program.output();
  const std::string out = program.output();
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;

  const std::set<std::string> spoken(kSpokenLines.begin(), kSpokenLines.end());
  std::vector<std::string> scenes, lines;
  int on_plate = 0, lice = 0, cuts = 0, warned = 0;
  double last_cut = -1, back_at = -1;
  for (const auto& e : game_test::read_trace(program.trace_file())) {
    if (e.ev == "scene") {
      scenes.push_back(e.field("name"));
      if (e.field("name") == "Character_Selection_Screen" && last_cut >= 0) back_at = e.t;
    }
    if (e.ev != "effect" || e.field("op") != "play") continue;
    const std::string file = e.field("file");
    if (spoken.count(file)) lines.push_back(file);
    on_plate += file == "pik put in plate.mp3";
    lice += file == "mortine spray.mp3";
    warned += file == "be careful.mp3";
    if (file == "neil cutter.mp3") {
      last_cut = e.t;
      ++cuts;
    }
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                              "Makeover_Playarea", "Character_Selection_Screen"}));
  EXPECT_EQ(lines, kSpokenLines);
  EXPECT_EQ(on_plate, 7) << "seven specks, the eighth is off the screen";
  EXPECT_EQ(warned, 1);
  EXPECT_EQ(lice, 9);
  EXPECT_EQ(cuts, 3);
  EXPECT_NEAR(back_at - last_cut, 4.5, 1.5 / 60) << "the character screen after the last nail";

  // Keep the shots for a look, and check that the dog changes from one to the next.
  const fs::path keep = fs::path(PW_MAKEOVER_SHOTS_DIR) / "playthrough";
  fs::create_directories(keep);
  for (const auto& shot : fs::directory_iterator(program.shots()))
    fs::copy_file(shot.path(), keep / shot.path().filename(), fs::copy_options::overwrite_existing);
  const pw::Image dirty = load(program.shots() / "dog-1-dirty.png");
  const pw::Image half = load(program.shots() / "dog-4-half-way.png");
  const pw::Image clean = load(program.shots() / "dog-6-clean.png");
  EXPECT_GT(changed_share(dirty, half), 0.05) << "the specks, lice and foam dirt are gone half way";
  EXPECT_GT(changed_share(half, clean), 0.05) << "the drops, paws, fur and teeth are clean at the end";
}

}  // namespace
