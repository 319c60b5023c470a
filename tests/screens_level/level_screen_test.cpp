// The level screen: what its build asks of the host and the music, and where each button, the back
// key and the language popup lead. Its buttons' flight is in entering_buttons_test.cpp.
#include "screens_support.h"

#include "screens/Level_Screen.h"

#include "pw/audio.h"
#include "pw/log.h"
#include "pw/particles.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace screens_test;

namespace {

TEST(LevelScreen, BuildAsksTheHostForTheButtonAndTheAdAndLeavesTheTrackAlone) {
  struct Case {
    int sound;
    const char* volume;
  } cases[] = {{1, "volume:0.2"}, {0, "volume:0.0"}};
  for (const Case& c : cases) {
    Screens t;
    sound = c.sound;
    t.run.boot(Level_Screen::scene());
    t.run.frames(1);
    EXPECT_EQ(t.screen(), "Level_Screen");
    EXPECT_EQ(t.host_calls(),
              (std::vector<std::string>{"showMore", "mainScreenFalse", "showMore", "showInterstitialAd"}));
    // No track is started or stopped: the character screen's plays on.
    EXPECT_EQ(t.music(), std::vector<std::string>{c.volume}) << "sound " << c.sound;
    EXPECT_NEAR(pw::Audio::shared().music_volume(), c.sound ? 0.2f : 0.0f, 1e-6);
  }
}

struct ModeCase {
  int tag;
  int other;
  int level;
  const char* scene;
  float bx, by;  // where the burst shows, design units
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "tag " << c.tag << " -> " << c.scene; }

class LevelModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LevelModes, TheFirstChoiceCountsAndOpensItsSceneASecondLater) {
  const ModeCase c = GetParam();
  Screens t({720, 1280});
  t.run.boot(Level_Screen::scene());
  t.run.seconds(3.5);
  t.run.clear_events();
  t.tap_item(c.tag);
  // The other mode right after: both are off now.
  t.tap_item(c.other);
  t.tap_item(c.tag);
  EXPECT_FALSE(t.item(102)->enabled());
  EXPECT_FALSE(t.item(103)->enabled());
  EXPECT_TRUE(t.item(101)->enabled());
  EXPECT_EQ(level_no, c.level);
  EXPECT_EQ(t.effects(), std::vector<std::string>{"Partical.mp3"});
  // The choice burst (frame_test.cpp), at the button's end point.
  auto* screen = static_cast<Level_Screen*>(t.layer());
  ASSERT_NE(screen->choice_particle, nullptr);
  EXPECT_NEAR(screen->choice_particle->position().x, c.bx * 720 / 768, 0.01);
  EXPECT_NEAR(screen->choice_particle->position().y, c.by * 1280 / 1024, 0.01);

  t.run.seconds(1.5);
  EXPECT_EQ(t.screen(), c.scene);
  EXPECT_EQ(t.scenes(), std::vector<std::string>{c.scene});
  const auto pressed = first(t.run.events("effect"), "file", "Partical.mp3");
  const auto shown = first(t.run.events("scene"), "name", c.scene);
  ASSERT_TRUE(pressed && shown);
  EXPECT_NEAR(shown->t - pressed->t, 1.0, 2 * kFrame);
  // The more-games button goes before the play scene comes; the play scene then says it is no title.
  auto calls = t.host_calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "hideMore");
  EXPECT_EQ(calls[1], "mainScreenFalse");
  EXPECT_FALSE(pw::Director::shared().in_transition());
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelModes,
                         ::testing::Values(ModeCase{102, 103, 1, "Dressup_Playarea", 570, 250},
                                           ModeCase{103, 102, 2, "Makeover_Playarea", 210, 600}),
                         [](const auto& test) { return std::string(test.param.scene); });

TEST(LevelScreen, BackButtonBouncesAndReturnsToTheCharacterScreenAfterOneAndAHalfSeconds) {
  Screens t;
  t.run.boot(Level_Screen::scene());
  t.run.seconds(3.5);
  t.run.clear_events();
  const float s = t.item(101)->scale();
  t.tap_item(101);
  EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  // The press bounce: to 1.1 s and back, twice, in 0.4 s.
  float peak = 0;
  for (int i = 0; i < 24; ++i) {
    t.run.frames(1);
    peak = std::max(peak, t.item(101)->scale());
  }
  EXPECT_NEAR(peak, s * 1.1f, 0.03f * s);
  t.run.seconds(0.9);
  EXPECT_EQ(t.screen(), "Level_Screen");
  EXPECT_TRUE(t.item(102)->enabled());
  t.run.seconds(0.5);
  EXPECT_EQ(t.screen(), "Character_Selection_Screen");
  const auto pressed = first(t.run.events("effect"), "file", "OTHER  BUTTON.mp3");
  const auto shown = first(t.run.events("scene"), "name", "Character_Selection_Screen");
  ASSERT_TRUE(pressed && shown);
  EXPECT_NEAR(shown->t - pressed->t, 1.5, 2 * kFrame);
  EXPECT_FALSE(pw::Director::shared().in_transition());
}

TEST(LevelScreen, BackKeyStopsTheEffectsAndReturnsAtOnce) {
  Screens t;
  t.run.boot(Level_Screen::scene());
  t.run.seconds(3.5);
  t.tap_item(103);  // a choice pending does not hold the key back
  t.run.clear_events();
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Character_Selection_Screen");
  auto effects = t.run.events("effect");
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.front().str("op"), "stop-all");
  EXPECT_FALSE(pw::Director::shared().in_transition());
  // The makeover the Makeover button asked for never comes: it died with the level screen.
  t.run.seconds(2);
  EXPECT_EQ(t.scenes(), std::vector<std::string>{"Character_Selection_Screen"});
}

// Opening the popup is in the front screens' language_popup_test.cpp.
TEST(LevelScreen, TheLanguagePopupCoversTheButtonsAndTheBackKeyClosesOnlyIt) {
  Screens t;
  t.run.boot(Level_Screen::scene());
  t.run.seconds(3.5);
  t.tap_item(111);
  ASSERT_TRUE(isMultiOpened);
  ASSERT_NE(language_LevelScreen, nullptr);
  const std::size_t children = t.layer()->children().size();

  // The popup's backdrop lies over the buttons: pressing where the language and back buttons are
  // opens nothing more and leaves nothing.
  t.tap_item(111);
  t.tap_item(101);
  t.run.seconds(2);
  EXPECT_EQ(t.layer()->children().size(), children);
  EXPECT_EQ(t.screen(), "Level_Screen");

  t.run.clear_events();
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Level_Screen");
  EXPECT_FALSE(isMultiOpened);
  EXPECT_EQ(t.host_calls(), std::vector<std::string>{"showMore"});
  EXPECT_EQ(t.layer()->children().size(), children - 1);
  EXPECT_TRUE(t.run.events("effect").empty()) << "closing the popup silences nothing";

  // Open again: a fresh popup; the next back key closes it, the one after leaves.
  t.tap_item(111);
  EXPECT_TRUE(isMultiOpened);
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Level_Screen");
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Character_Selection_Screen");
}

// The popup's own buttons, found inside it.
pw::MenuItem* popup_item(pw::Node* popup, int tag) {
  pw::MenuItem* found = nullptr;
  pw::for_each_in_draw_order(popup, [&](pw::Node* n) {
    if (!found && n->kind() == pw::NodeKind::item && n->tag() == tag) found = static_cast<pw::MenuItem*>(n);
  });
  return found;
}

TEST(LevelScreen, ChoosingHindiRebuildsTheTitleScreenInHindi) {
  Screens t;
  t.run.boot(Level_Screen::scene());
  t.run.seconds(3.5);
  t.tap_item(111);
  t.run.seconds(0.5);
  pw::MenuItem* hindi = popup_item(language_LevelScreen, 9);
  ASSERT_NE(hindi, nullptr);
  t.run.clear_events();
  t.tap(hindi);
  t.run.frames(2);
  EXPECT_EQ(t.screen(), "Main_Screen");
  EXPECT_EQ(LanguageID, 9);
  EXPECT_FALSE(isMultiOpened);
  EXPECT_NE(t.run.find_image("hindi.png"), nullptr);
  EXPECT_TRUE(pw::SettingsStore::shared().get_bool("IsLocalAppLanguage"));
  EXPECT_EQ(pw::SettingsStore::shared().get_int("MyLanguageCode"), 9);
  bool told = false;
  for (const auto& e : t.run.events("host"))
    told = told || (e.str("call") == "call_multilang" && e.str("arg") == "9");
  EXPECT_TRUE(told);
}

TEST(LevelScreen, ClosingThePopupLetsTheLanguageButtonOpenAFreshOne) {
  Screens t;
  t.run.boot(Level_Screen::scene());
  t.run.seconds(3.5);
  t.tap_item(111);
  t.run.seconds(0.5);
  pw::Layer* first_popup = language_LevelScreen;
  t.run.clear_events();
  t.tap(popup_item(first_popup, 1001));
  EXPECT_FALSE(isMultiOpened);
  EXPECT_EQ(t.host_calls(), std::vector<std::string>{"showMore"});
  t.run.seconds(0.5);
  t.tap_item(111);
  EXPECT_TRUE(isMultiOpened);
  EXPECT_NE(language_LevelScreen, first_popup);
  // The closed one stays parked as a child until the screen ends.
  EXPECT_EQ(first_popup->parent(), t.layer());
}

TEST(LevelScreen, TouchesAreRecordedAndLogged) {
  Screens t({720, 1280});
  std::vector<std::string> lines;
  int id = pw::add_log_listener([&](pw::LogLevel, std::string_view s) { lines.emplace_back(s); });
  t.run.boot(Level_Screen::scene());
  t.run.frames(1);
  t.run.down(t.run.to_view({100, 700}));
  t.run.frames(1);
  t.run.move(t.run.to_view({120, 650}));
  t.run.frames(1);
  auto* screen = static_cast<Level_Screen*>(t.layer());
  EXPECT_FLOAT_EQ(screen->touch_location.x, 120);
  EXPECT_FLOAT_EQ(screen->touch_location.y, 650);
  t.run.up(t.run.to_view({130, 640}));
  t.run.frames(1);
  pw::remove_log_listener(id);
  EXPECT_FLOAT_EQ(screen->touch_location.x, 130);
  for (const char* want : {"posx->100,posy->700", "posx->120,posy->650", "posx->130,posy->640"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
}

}  // namespace
