// Start-up: the device language and the stored choice, the host hand-over, background and
// foreground, and a later drawing surface.
#include "game_support.h"

#include "pw/audio.h"
#include "pw/log.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using game_test::Game;

TEST(Launch, LanguageFromTheDeviceOrTheStoredChoice) {
  constexpr int kRowRemoved = std::numeric_limits<int>::min();
  struct Case {
    const char* device;
    bool stored;
    int code;
    int want;
    int warnings;
  } cases[] = {
      {"fr", false, 0, 1, 0},  {"it", false, 0, 11, 0}, {"hu", false, 0, 11, 0}, {"pt", false, 0, 11, 0},
      {"zh", false, 0, 0, 0},  {"ar", false, 0, 8, 0},  {"en", false, 0, 10, 0}, {"xx", false, 0, 10, 0},
      {"en", true, 9, 9, 0},   // Hindi chosen earlier wins over an English device
      {"fr", true, 0, 0, 0},   // a stored 0 is Chinese, not "nothing stored"
      {"fr", true, 42, 10, 1}, // not a language: English, with a warning
      {"fr", true, -1, 10, 1},
      {"fr", true, kRowRemoved, 0, 1},  // the choice without its code: language 0, with a warning
  };
  for (const auto& c : cases) {
    Game g;
    g.fail_on_problems = false;  // the warnings are counted here
    g.device.lang = c.device;
    if (c.stored) {
      pw::SettingsStore::shared().set_bool("IsLocalAppLanguage", true);
      if (c.code != kRowRemoved) pw::SettingsStore::shared().set_int("MyLanguageCode", c.code);
    }
    int before = pw::warning_count();
    g.launch();
    EXPECT_EQ(LanguageID, c.want) << c.device << " " << c.code;
    const auto calls = g.host_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "call_multilang:" + std::to_string(c.want)) << c.device;
    EXPECT_EQ(pw::warning_count() - before, c.warnings) << c.device << " " << c.code;
    EXPECT_EQ(g.screen(), "SplashActivity");
    EXPECT_DOUBLE_EQ(pw::Director::shared().frame_interval(), 1.0 / 60);
  }
}

TEST(Launch, ALanguageChosenForTheRunWinsOverTheStoredOneAndStoresNothing) {
  struct Case {
    const char* device;
    const char* chosen;  // null: none
    bool stored;         // Japanese chosen earlier in the popup
    int want;
  } cases[] = {
      {"en", "fr", true, 1},   // the README's --lang fr after the popup was used
      {"en", "hi", false, 9},  // Hindi when asked for by name
      {"hi", nullptr, false, 10},  // a Hindi system is still English
      {"fr", "it", true, 11},
      {"fr", "xx", true, 10},
      {"en", nullptr, true, 6},
  };
  for (const auto& c : cases) {
    Game g;
    g.device.lang = c.device;
    if (c.chosen) g.device.chosen = c.chosen;
    pw::SettingsStore& settings = pw::SettingsStore::shared();
    if (c.stored) {
      settings.set_bool("IsLocalAppLanguage", true);
      settings.set_int("MyLanguageCode", 6);
    }
    g.launch();
    g.run.frames(2);
    EXPECT_EQ(LanguageID, c.want) << c.device << " " << (c.chosen ? c.chosen : "-");
    EXPECT_EQ(g.host_calls().front(), "call_multilang:" + std::to_string(c.want));
    EXPECT_EQ(settings.get_bool("IsLocalAppLanguage"), c.stored);
    EXPECT_EQ(settings.get_int("MyLanguageCode"), c.stored ? 6 : 0);
  }
}

TEST(Launch, BackgroundAndForegroundSetTheVolumes) {
  struct Case {
    int sound;
    float music, effects;
  } cases[] = {{1, 0.5f, 1.0f}, {0, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    Game g;
    g.launch();
    g.run.frames(2);
    sound = c.sound;
    pw::Audio::shared().set_music_volume(0.8f);  // whatever the screen had set
    pw::Application::shared()->entered_background();
    EXPECT_TRUE(pw::Director::shared().paused());
    EXPECT_EQ(pw::Audio::shared().music_volume(), 0);
    EXPECT_EQ(pw::Audio::shared().effects_volume(), 0);
    double t = pw::Director::shared().game_time();
    g.run.seconds(1);
    EXPECT_EQ(pw::Director::shared().game_time(), t);
    pw::Application::shared()->entering_foreground();
    EXPECT_FALSE(pw::Director::shared().paused());
    EXPECT_EQ(pw::Audio::shared().music_volume(), c.music) << c.sound;
    EXPECT_EQ(pw::Audio::shared().effects_volume(), c.effects) << c.sound;
  }
}

TEST(Launch, ALaterSurfaceKeepsTheRunningScene) {
  Game g;
  g.launch();
  g.run.frames(3);
  pw::Scene* before = pw::Director::shared().running_scene();
  int posted = 0;
  pw::Director::shared().add_observer("event_come_to_foreground", [&] { ++posted; });
  g.launch();  // the drawing surface was made again
  g.run.frames(3);
  EXPECT_EQ(pw::Director::shared().running_scene(), before);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(g.screen(), "SplashActivity");
}

}  // namespace
