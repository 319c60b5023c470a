// The scripted playthrough through the desktop program, with strict assets: from the splash screen
// every child is dressed through every item of every category, and the run goes home. The trace
// shows the scenes and sounds, the dumps the pictures each child wears, the screenshots the rest.
#include "pw/image.h"
#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Event {
  std::string ev, name, op, file;
};

std::vector<Event> read_trace(const fs::path& p) {
  std::vector<Event> out;
  std::ifstream in(p);
  std::string line;
  const std::regex ev(R"re("ev":"([a-z]+)")re"), name(R"re("name":"([^"]*)")re"), op(R"re("op":"([^"]*)")re"),
      file(R"re("file":"([^"]*)")re");
  while (std::getline(in, line)) {
    Event e;
    std::smatch m;
    if (std::regex_search(line, m, ev)) e.ev = m[1];
    if (std::regex_search(line, m, name)) e.name = m[1];
    if (std::regex_search(line, m, op)) e.op = m[1];
    if (std::regex_search(line, m, file)) e.file = m[1];
    out.push_back(e);
  }
  return out;
}

// The picture names in a dump.
std::set<std::string> dumped_images(const fs::path& p) {
  std::set<std::string> out;
  const std::string text = slurp(p);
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
  const fs::path dir = fs::temp_directory_path() / ("pw-dressup-play-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string("\"") + PW_POMMELWICK + "\" --headless --strict-assets --assets \"" +
                          PW_ASSETS_DIR + "\" --data-dir \"" + (dir / "data").string() + "\" --script \"" +
                          PW_PLAYTHROUGH_SCRIPT + "\" --trace \"" + (dir / "trace.jsonl").string() +
                          "\" --screenshots \"" + (dir / "shots").string() + "\" > \"" + (dir / "out.txt").string() +
                          "\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << slurp(dir / "out.txt");
  const std::string out = slurp(dir / "out.txt");
  EXPECT_EQ(out.find("warning"), std::string::npos) << out;

  const std::vector<Event> trace = read_trace(dir / "trace.jsonl");
  // The scenes: the way in, then four times level screen, dress-up, level screen, character
  // screen, and home to the title screen.
  std::vector<std::string> scenes;
  for (const Event& e : trace)
    if (e.ev == "scene") scenes.push_back(e.name);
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
  for (const Event& e : trace) {
    if (e.ev == "scene") {
      in_dressup = e.name == "Dressup_Playarea";
      if (in_dressup) visits.emplace_back();
      continue;
    }
    if (!in_dressup || e.ev != "effect" || e.op != "play") continue;
    Visit& v = visits.back();
    if (e.file == "hey i need to dress up.mp3") ++v.greetings;
    else if (e.file == "button tap.mp3") ++v.taps;
    else if (e.file == "Partical.mp3") ++v.bursts;
    else if (e.file == "OTHER  BUTTON.mp3") ++v.clicks;
    else if (is_spoken_line(e.file)) v.spoken_at.push_back(v.taps);
    else ADD_FAILURE() << "unexpected effect " << e.file;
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
      const fs::path dump = dir / "shots" / ("child" + std::to_string(kid) + "-" + categories[c] + ".json");
      ASSERT_TRUE(fs::exists(dump)) << dump;
      const auto images = dumped_images(dump);
      EXPECT_TRUE(images.count(worn[c])) << dump << " lacks " << worn[c];
      EXPECT_TRUE(images.count("char" + std::to_string(kid) + "_face.png")) << dump;
    }
    const auto dressed = dumped_images(dir / "shots" / ("child" + std::to_string(kid) + "-dressed.json"));
    for (const char* w : worn) EXPECT_TRUE(dressed.count(w)) << "child " << kid << " " << w;
  }

  // The screenshots are pictures of the window.
  auto decoder = pw::make_sdl_image_decoder();
  for (const char* shot : {"00-splash", "child1-0-entry", "child2-trousers", "child4-dressed", "99-title"}) {
    auto img = decoder->decode_file((dir / "shots" / (std::string(shot) + ".png")).string());
    ASSERT_TRUE(img) << shot;
    EXPECT_EQ(img->width, 576);
    EXPECT_EQ(img->height, 768);
  }
  fs::remove_all(dir);
}

}  // namespace
