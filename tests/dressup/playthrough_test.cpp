// The scripted playthrough through the desktop program, with strict assets: from the splash screen
// every child is dressed through every item of every category, and the run goes home. The trace
// shows the scenes and sounds, the dumps the pictures each child wears, the screenshots the rest.
#include "game_support.h"

#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The picture names in a dump.
std::set<std::string> dumped_images(const fs::path& p) {
  std::set<std::string> out;
  const std::string text = game_test::read_text(p);
  const std::regex image(R"re("image":"([^"]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), image); it != std::sregex_iterator(); ++it)
    out.insert((*it)[1]);
  return out;
}

bool is_spoken_line(const std::string& file) {
  static const std::set<std::string> lines = {
      "can i have some cool trousers.mp3", "i need a colourful top.mp3", "i need a colourful t-shirt.mp3",
      "lovely.mp3", "can i have a matching bottom.mp3", "so different.mp3", "can i have a smart cap.mp3",
      "i need a nice hat.mp3", "i look so cool.mp3", "i need some cool glares.mp3", "wonderful.mp3",
      "i want to look smart today.mp3", "i am ready.mp3"};
  return lines.count(file) > 0;
}

TEST(DressupPlaythrough, EveryChildThroughEveryItemAndHomeWithStrictAssets) {
  game_test::Program program("dressup-play");
  ASSERT_EQ(program.run(PW_PLAYTHROUGH_SCRIPT, "--strict-assets"), 0) << program.output();
  const std::string out = program.output();
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;

  const std::vector<game_test::TraceLine> trace = game_test::read_trace(program.trace_file());
  // The scenes: the way in, then four times level screen, dress-up, level screen, character
  // screen, and home to the title screen.
  std::vector<std::string> scenes;
  for (const auto& e : trace)
    if (e.ev == "scene") scenes.push_back(e.field("name"));
  std::vector<std::string> want = {"SplashActivity", "Main_Screen", "Character_Selection_Screen"};
  for (int kid = 0; kid < 4; ++kid)
    for (const char* s : {"Level_Screen", "Dressup_Playarea", "Level_Screen", "Character_Selection_Screen"})
      want.push_back(s);
  want.push_back("Main_Screen");  // the character screen's back button
  EXPECT_EQ(scenes, want);

  // The sounds of each dress-up visit: the greeting, a click and a burst at every category tap
  // (40 for a girl, whose trousers take 4 taps, 45 for a boy), spoken lines only at every tenth
  // touch, and the home button's click.
  struct Visit {
    int greetings = 0, taps = 0, bursts = 0, clicks = 0;
    std::vector<int> spoken_at;  // the number of taps before each spoken line
  };
  std::vector<Visit> visits;
  bool in_dressup = false;
  for (const auto& e : trace) {
    if (e.ev == "scene") {
      in_dressup = e.field("name") == "Dressup_Playarea";
      if (in_dressup) visits.emplace_back();
      continue;
    }
    if (!in_dressup || e.ev != "effect" || e.field("op") != "play") continue;
    Visit& v = visits.back();
    const std::string file = e.field("file");
    if (file == "hey i need to dress up.mp3") ++v.greetings;
    else if (file == "button tap.mp3") ++v.taps;
    else if (file == "Partical.mp3") ++v.bursts;
    else if (file == "OTHER  BUTTON.mp3") ++v.clicks;
    else if (is_spoken_line(file)) v.spoken_at.push_back(v.taps);
    else ADD_FAILURE() << "unexpected effect " << file;
  }
  ASSERT_EQ(visits.size(), 4u);
  const int taps_of[4] = {40, 40, 45, 45};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("child " + std::to_string(k + 1));
    EXPECT_EQ(visits[k].greetings, 1);
    EXPECT_EQ(visits[k].taps, taps_of[k]);
    EXPECT_EQ(visits[k].bursts, taps_of[k]);
    EXPECT_EQ(visits[k].clicks, 1);
    for (int at : visits[k].spoken_at) EXPECT_EQ(at % 10, 0) << "a line before tap " << at;
  }

  // What each child wears after each category: the last item of every category (item 2 for the
  // girls' trousers, which alternate), and hat, goggles and shoes shown.
  const char* categories[] = {"tops", "trousers", "hats", "goggles", "shoes"};
  for (int kid = 1; kid <= 4; ++kid) {
    const bool girl = kid <= 2;
    const char* worn[] = {girl ? "Frock_010.png" : "Boy_Shart_010.png", girl ? "Pant_02.png" : "Boy_Pants_010.png",
                          "changes_Hat_010.png", "goggle_010.png", "Shose_image_010.png"};
    for (int c = 0; c < 5; ++c) {
      const fs::path dump = program.shots() / ("child" + std::to_string(kid) + "-" + categories[c] + ".json");
      ASSERT_TRUE(fs::exists(dump)) << dump;
      const auto images = dumped_images(dump);
      EXPECT_TRUE(images.count(worn[c])) << dump << " lacks " << worn[c];
      EXPECT_TRUE(images.count("char" + std::to_string(kid) + "_face.png")) << dump;
    }
    const auto dressed = dumped_images(program.shots() / ("child" + std::to_string(kid) + "-dressed.json"));
    for (const char* w : worn) EXPECT_TRUE(dressed.count(w)) << "child " << kid << " " << w;
  }

  // The screenshots are pictures of the window.
  auto decoder = pw::make_picture_decoder();
  for (const char* shot : {"00-splash", "child1-0-entry", "child2-trousers", "child4-dressed", "99-title"}) {
    auto img = decoder->decode_file((program.shots() / (std::string(shot) + ".png")).string());
    ASSERT_TRUE(img) << shot;
    EXPECT_EQ(img->width, 576);
    EXPECT_EQ(img->height, 768);
  }
}

}  // namespace
