// The front screens played through the desktop program from a script, with analytics sent to a
// real server on 127.0.0.1: scenes at their delays, each screen's music and effects, one hit per build.
#include "test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Event {
  double t;
  std::string ev, line;
  std::string field(const std::string& name) const {
    std::smatch m;
    std::regex re("\"" + name + "\":\"([^\"]*)\"");
    return std::regex_search(line, m, re) ? m[1].str() : "";
  }
};

std::vector<Event> read_trace(const fs::path& p) {
  std::vector<Event> out;
  std::ifstream in(p);
  std::regex head(R"(^\{"t":([0-9.e+-]+),"ev":"([a-z]+)\")");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, head)) out.push_back({std::stod(m[1]), m[2], line});
  }
  return out;
}

TEST(FrontTour, ScenesAtTheirDelaysWithMusicEffectsAndOneHitPerBuild) {
  pw::testing::TestServer server;
  fs::path dir = fs::temp_directory_path() / ("pw-tour-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string cmd = std::string("\"") + PW_POMMELWICK + "\" --headless --strict-assets --assets \"" + PW_ASSETS_DIR +
                    "\" --data-dir \"" + (dir / "data").string() + "\" --script \"" + PW_SCRIPTS_DIR +
                    "/front_tour.txt\" --trace \"" + (dir / "trace.jsonl").string() + "\" --screenshots \"" +
                    (dir / "shots").string() + "\" --analytics-endpoint " + server.url("/collect") +
                    " --tracking-id UA-TEST-1 --package-id com.pommelwick.test > \"" + (dir / "out.txt").string() +
                    "\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto events = read_trace(dir / "trace.jsonl");

  std::vector<std::pair<std::string, double>> scenes;
  for (const auto& e : events)
    if (e.ev == "scene") scenes.emplace_back(e.field("name"), e.t);
  std::vector<std::string> names;
  for (const auto& s : scenes) names.push_back(s.first);
  ASSERT_EQ(names, (std::vector<std::string>{"SplashActivity", "Main_Screen", "Character_Selection_Screen",
                                             "Level_Screen", "Character_Selection_Screen", "Main_Screen"}));

  // Each button's effect, then the change after the delay of the screen-change table.
  auto effect_time = [&](const std::string& file, double after) {
    for (const auto& e : events)
      if (e.ev == "effect" && e.field("op") == "play" && e.field("file") == file && e.t >= after) return e.t;
    return -1.0;
  };
  double play = effect_time("PLAY  BUTTON.mp3", scenes[1].second);
  EXPECT_NEAR(scenes[2].second - play, 1.0, 0.02);
  double pick = effect_time("Partical.mp3", scenes[2].second);
  EXPECT_NEAR(scenes[3].second - pick, 1.0, 0.02);
  double back = effect_time("OTHER  BUTTON.mp3", scenes[3].second);
  EXPECT_NEAR(scenes[4].second - back, 1.5, 0.02);
  EXPECT_GT(play, 0);

  // Music: the title's track on the title screen, the character screen's own after it.
  auto music_between = [&](double from, double to) {
    std::vector<std::string> files;
    for (const auto& e : events)
      if (e.ev == "music" && e.field("op") == "play" && e.t >= from && e.t < to) files.push_back(e.field("file"));
    return files;
  };
  EXPECT_EQ(music_between(scenes[1].second, scenes[2].second), std::vector<std::string>{"MAIN SCREEN.mp3"});
  EXPECT_EQ(music_between(scenes[2].second, scenes[3].second), std::vector<std::string>{"LEVEL SCREEN.mp3"});

  // One hit per screen build, naming the screen; the splash sends none.
  std::vector<std::string> sent;
  for (const auto& e : events)
    if (e.ev == "http" && e.field("op") == "send") {
      std::smatch m;
      std::regex cd("&cd=([A-Za-z_]+)&");
      if (std::regex_search(e.line, m, cd)) sent.push_back(m[1]);
    }
  EXPECT_EQ(sent, (std::vector<std::string>{"Main_Screen", "Character_Selection_Screen", "Level_Screen",
                                            "Character_Selection_Screen", "Main_Screen"}));
  auto reqs = server.requests();
  EXPECT_EQ(reqs.size(), 5u);
  for (const auto& r : reqs) EXPECT_NE(r.find("&tid=UA-TEST-1&aid=com.pommelwick.test&"), std::string::npos) << r;

  for (const char* shot : {"title.png", "characters.png", "level.png", "title.json"})
    EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
  fs::remove_all(dir);
}

}  // namespace
