// The character screen: its build (globals, host, music), each character's way on, and the back
// button and back key with and without the language popup. Its buttons' flight is in
// entering_buttons_test.cpp.
#include "screens_support.h"

#include "screens/Character_Selection_Screen.h"

#include "pw/particles.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace screens_test;

namespace {

// The span of x that the outgoing page's background covers while pages turn: a page turning
// forwards folds towards the left edge, one turning backwards towards the right.
std::pair<float, float> outgoing_bg_span(const pw::HeadlessRun& run) {
  float lo = 1e9f, hi = -1e9f;
  for (const pw::Quad& q : run.quads())
    if (q.texture && q.texture->name() == "bg.png")
      for (const pw::Vec2& c : q.corner) {
        lo = std::min(lo, c.x);
        hi = std::max(hi, c.x);
      }
  return {lo, hi};
}

void enter(Screens& t) {
  t.run.boot(Character_Selection_Screen::scene());
  t.run.seconds(3.5);
  t.run.clear_events();
}

TEST(CharacterScreen, BuildResetsTheChoiceAndTheOutfitAndStartsTheTrack) {
  struct Case {
    int sound;
    std::vector<std::string> music;
  } cases[] = {{1, {"stop", "play:LEVEL SCREEN.mp3", "volume:0.2", "volume:0.2"}}, {0, {"volume:0.0"}}};
  for (const Case& c : cases) {
    Screens t;
    sound = c.sound;
    makeover_character_no = 5;
    dressup_character_no = 3;
    shirt_click = paint_click = goggle_click = hat_click = shoes_click = 7;
    t.run.boot(Character_Selection_Screen::scene());
    t.run.frames(1);
    EXPECT_EQ(t.screen(), "Character_Selection_Screen");
    EXPECT_EQ(makeover_character_no, 1);
    EXPECT_EQ(dressup_character_no, 1);
    for (int v : {shirt_click, paint_click, goggle_click, hat_click, shoes_click}) EXPECT_EQ(v, 1);
    EXPECT_EQ(t.host_calls(), (std::vector<std::string>{"showMore", "mainScreenFalse"}));
    EXPECT_EQ(t.music(), c.music) << "sound " << c.sound;
    if (c.sound) {
      auto plays = t.run.events("music");
      const auto play = first(plays, "op", "play");
      ASSERT_TRUE(play);
      ASSERT_NE(play->field("loop"), nullptr);
      EXPECT_EQ(std::get<bool>(*play->field("loop")), true);
    }
  }
}

struct ChoiceCase {
  int tag;
  int makeover;
  int dressup;
  const char* scene;
  bool page_turn;
  float ex, ey;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "tag " << c.tag << " -> " << c.scene; }

class CharacterChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CharacterChoice, RecordsTheCharacterAndLeadsOnASecondLater) {
  const ChoiceCase c = GetParam();
  Screens t({720, 1280});
  enter(t);
  t.tap_item(c.tag);
  for (int tag = 102; tag <= 106; ++tag) EXPECT_FALSE(t.item(tag)->enabled()) << tag;
  EXPECT_TRUE(t.item(101)->enabled());
  EXPECT_EQ(makeover_character_no, c.makeover);
  EXPECT_EQ(dressup_character_no, c.dressup);
  // A second character during the pause changes nothing.
  t.tap_item(c.tag == 102 ? 103 : 102);
  EXPECT_EQ(makeover_character_no, c.makeover);
  EXPECT_EQ(dressup_character_no, c.dressup);
  EXPECT_EQ(t.effects(), std::vector<std::string>{"Partical.mp3"});

  // The choice burst (frame_test.cpp), at the button's end point.
  auto* screen = static_cast<Character_Selection_Screen*>(t.layer());
  ASSERT_NE(screen->choice_particle, nullptr);
  EXPECT_NEAR(screen->choice_particle->position().x, c.ex * 720 / 768, 0.01);
  EXPECT_NEAR(screen->choice_particle->position().y, c.ey * 1280 / 1024, 0.01);

  // Run frame by frame to the change.
  int frames = 0;
  while (t.screen() == "Character_Selection_Screen" && frames < 200) {
    t.run.frames(1);
    ++frames;
  }
  EXPECT_EQ(t.screen(), c.scene);
  const auto pressed = first(t.run.events("effect"), "file", "Partical.mp3");
  const auto shown = first(t.run.events("scene"), "name", c.scene);
  ASSERT_TRUE(pressed && shown);
  EXPECT_NEAR(shown->t - pressed->t, 1.0, 2 * kFrame);
  EXPECT_EQ(pw::Director::shared().in_transition(), c.page_turn);
  if (c.page_turn) {
    // Forwards: the character screen folds towards the left edge.
    t.run.seconds(0.25);
    auto [lo, hi] = outgoing_bg_span(t.run);
    EXPECT_NEAR(lo, 0, 1);
    EXPECT_LT(hi, 720 * 0.75f);
    t.run.seconds(0.3);
    EXPECT_FALSE(pw::Director::shared().in_transition());
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterChoice,
                         ::testing::Values(ChoiceCase{102, 1, 1, "Level_Screen", false, 215, 750},
                                           ChoiceCase{103, 2, 2, "Level_Screen", false, 555, 750},
                                           ChoiceCase{104, 3, 3, "Level_Screen", false, 215, 465},
                                           ChoiceCase{105, 4, 4, "Level_Screen", false, 555, 465},
                                           // The dog has no dress-up: dressup_character_no stays 1.
                                           ChoiceCase{106, 5, 1, "Makeover_Playarea", true, 390, 200}),
                         [](const auto& test) { return "tag" + std::to_string(test.param.tag); });

TEST(CharacterScreen, BackButtonTurnsThePageBackToTheMainScreenAfterASecond) {
  Screens t;
  enter(t);
  t.tap_item(101);
  EXPECT_EQ(t.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  t.run.seconds(0.9);
  EXPECT_EQ(t.screen(), "Character_Selection_Screen");
  int frames = 0;
  while (t.screen() == "Character_Selection_Screen" && frames++ < 30) t.run.frames(1);
  EXPECT_EQ(t.screen(), "Main_Screen");
  const auto pressed = first(t.run.events("effect"), "file", "OTHER  BUTTON.mp3");
  const auto shown = first(t.run.events("scene"), "name", "Main_Screen");
  ASSERT_TRUE(pressed && shown);
  EXPECT_NEAR(shown->t - pressed->t, 1.0, 2 * kFrame);
  ASSERT_TRUE(pw::Director::shared().in_transition());
  // Backwards: the character screen folds towards the right edge.
  t.run.seconds(0.25);
  auto [lo, hi] = outgoing_bg_span(t.run);
  EXPECT_GT(lo, 768 * 0.25f);
  EXPECT_NEAR(hi, 768, 1);
}

TEST(CharacterScreen, BackKeyWithAndWithoutThePopup) {
  Screens t;
  enter(t);
  t.tap_item(111);
  ASSERT_TRUE(isMultiOpened);
  ASSERT_NE(language_CharacterScreen, nullptr);
  ASSERT_EQ(language_CharacterScreen->parent(), t.layer());
  pw::Layer* popup = language_CharacterScreen;

  // First press: only the popup goes.
  t.run.clear_events();
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Character_Selection_Screen");
  EXPECT_FALSE(isMultiOpened);
  EXPECT_EQ(t.host_calls(), std::vector<std::string>{"showMore"});
  const auto& kids = t.layer()->children();
  EXPECT_TRUE(std::none_of(kids.begin(), kids.end(), [&](const pw::NodePtr& n) { return n.get() == popup; }));
  EXPECT_TRUE(t.run.events("effect").empty());

  // Second press: straight back to the main screen, effects silenced, no page turn.
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Main_Screen");
  EXPECT_FALSE(pw::Director::shared().in_transition());
  auto effects = t.run.events("effect");
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.front().str("op"), "stop-all");
}

// The language button stays live while a chosen character's second runs out. The popup opened
// then dies with the screen; the next screen must not take it for its own.
TEST(CharacterScreen, APopupLeftOpenByTheScreenChangeDoesNotFollowToTheNextScreen) {
  Screens t;
  enter(t);
  t.tap_item(103);
  t.tap_item(111);
  ASSERT_TRUE(isMultiOpened);
  t.run.seconds(1.2);
  ASSERT_EQ(t.screen(), "Level_Screen");
  EXPECT_FALSE(isMultiOpened);
  t.run.seconds(3.5);
  // The level screen's own language button works ...
  t.tap_item(111);
  EXPECT_TRUE(isMultiOpened);
  EXPECT_EQ(language_LevelScreen->parent(), t.layer());
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Level_Screen");
  // ... and its back key leads back here.
  t.run.back_key();
  t.run.frames(1);
  EXPECT_EQ(t.screen(), "Character_Selection_Screen");
}

// The same on the way back: the back button's second runs out with a popup open.
TEST(CharacterScreen, APopupLeftOpenByTheBackButtonDoesNotFollowToTheTitleScreen) {
  Screens t;
  enter(t);
  t.tap_item(101);
  t.tap_item(111);
  ASSERT_TRUE(isMultiOpened);
  t.run.seconds(1.6);
  ASSERT_EQ(t.screen(), "Main_Screen");
  EXPECT_FALSE(isMultiOpened);
}

TEST(CharacterScreen, TheLevelScreenKeepsTheTrackThisScreenStarted) {
  Screens t;
  t.run.boot(Character_Selection_Screen::scene());
  t.run.seconds(3.5);
  t.tap_item(104);
  t.run.clear_events();
  t.run.seconds(1.2);
  ASSERT_EQ(t.screen(), "Level_Screen");
  EXPECT_EQ(makeover_character_no, 3);
  EXPECT_EQ(dressup_character_no, 3);
  EXPECT_EQ(t.music(), std::vector<std::string>{"volume:0.2"});
}

}  // namespace
