// The front screens played through the desktop program from a script, with analytics sent to a
// real server on 127.0.0.1: scenes at their delays, each screen's music and effects, one hit per build.
#include "game_support.h"
#include "test_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

TEST(FrontTour, ScenesAtTheirDelaysWithMusicEffectsAndOneHitPerBuild) {
  pw::testing::TestServer server;
  game_test::Program program("tour");
  const std::string analytics = "--analytics-endpoint " + server.url("/collect") +
                                " --tracking-id UA-TEST-1 --package-id com.pommelwick.test";
  ASSERT_EQ(program.run(PW_SCRIPTS_DIR "/front_tour.txt", "--strict-assets " + analytics), 0) << program.output();
  auto events = game_test::read_trace(program.trace_file());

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
      if (std::regex_search(e.text, m, cd)) sent.push_back(m[1]);
    }
  EXPECT_EQ(sent, (std::vector<std::string>{"Main_Screen", "Character_Selection_Screen", "Level_Screen",
                                            "Character_Selection_Screen", "Main_Screen"}));
  auto reqs = server.requests();
  EXPECT_EQ(reqs.size(), 5u);
  for (const auto& r : reqs) EXPECT_NE(r.find("&tid=UA-TEST-1&aid=com.pommelwick.test&"), std::string::npos) << r;

  for (const char* shot : {"title.png", "characters.png", "level.png", "title.json"})
    EXPECT_TRUE(fs::exists(program.shots() / shot)) << shot;
}

}  // namespace
