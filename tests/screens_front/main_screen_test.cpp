// The title screen: what it builds and where, its music, host calls and timers, the title's wobble,
// the radio, the play button and the back key.
#include "front_support.h"

#include "screens/LanguageSelection.h"
#include "screens/Level_Screen.h"
#include "screens/Main_Screen.h"
#include "shell/GameApplication.h"

#include "pw/audio.h"

#include "pw/particles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game_test::expect_near;
using game_test::Game;

// Where the grid puts a design point on the window the test runs in.
pw::Vec2 grid(pw::Size w, float x, float y) { return {w.width / 768 * x, w.height / 1024 * y}; }
float element_scale(pw::Size w) { return (w.width / 768 + w.height / 1024) / 2; }

struct Built {
  const char* picture;
  float x, y;       // design position at build time
  pw::Vec2 anchor;
  float scale_x;    // in units of the element scale (background: factor x)
};

class MainScreenLayout : public ::testing::TestWithParam<pw::Size> {};

TEST_P(MainScreenLayout, BuildsTheGardenInTableOrderAndPlaces) {
  pw::Size w = GetParam();
  Game game(w);
  game.run.boot(Main_Screen::scene());  // as built, before the first frame moves anything
  auto* screen = game.layer<Main_Screen>();
  ASSERT_NE(screen, nullptr);
  float s = element_scale(w);

  // Drawing order: the finger-following title at z -1 goes under everything, the rest as built.
  EXPECT_EQ(front::pictures_of(screen),
            (std::vector<std::string>{"pommelwick_test.png", "main_bg.png", "sun.png", "cloude.png", "cloude.png",
                                      "cloude.png", "pommelwick_test.png", "flower-2.png", "flower1.png", "kid.png",
                                      "dog_image.png", "sound.png", "cloths.png", "play.png", "play-shadow.png",
                                      "multy.png"}));

  const pw::Vec2 centre{0.5f, 0.5f}, bottom{0.5f, 0}, top{0.5f, 1};
  const std::vector<std::pair<const pw::Node*, Built>> table = {
      {screen->sun, {"sun.png", 712, 980, centre, 1}},
      {screen->clouds[0], {"cloude.png", 100, 1000, centre, 1}},
      {screen->clouds[1], {"cloude.png", 780, 800, centre, 1}},
      {screen->clouds[2], {"cloude.png", 148, 669, centre, 0.7f}},
      {screen->title_picture, {"pommelwick_test.png", 385, 660, bottom, 0}},
      {screen->debug_title, {"pommelwick_test.png", 147, 788, centre, 0.75f}},
      {screen->flower_2, {"flower-2.png", 1100, 700, bottom, 0}},
      {screen->flower_1, {"flower1.png", -100, 700, bottom, 0}},
      {screen->kid, {"kid.png", 1100, 220, bottom, 1}},
      {screen->dog, {"dog_image.png", -300, 490, centre, 1}},
      {screen->radio_picture, {"sound.png", 475, -500, bottom, 1}},
      {screen->clothes_picture, {"cloths.png", 683, -500, centre, 1}},
      {screen->play_menu, {"play.png", 383, 616, {}, 0}},
      {screen->play_shadow, {"play-shadow.png", 383, 352, top, 1 / s}},
      {screen->language_menu, {"multy.png", 597, 740, {}, 0}},
  };
  for (const auto& [node, want] : table) {
    SCOPED_TRACE(want.picture);
    ASSERT_NE(node, nullptr);
    expect_near(node->position(), grid(w, want.x, want.y), 1e-3f);
    if (node->kind() == pw::NodeKind::menu) continue;
    EXPECT_EQ(pw::shown_image(*node), want.picture);
    expect_near(node->anchor(), want.anchor, 0);
    EXPECT_NEAR(node->scale_x(), want.scale_x * s, 1e-5f);
  }
  // The two buttons: top-anchored items at their menus' origins, the play button flat.
  for (const pw::MenuItem* item : {screen->play_button, screen->language_button}) {
    expect_near(item->position(), {0, 0}, 0);
    expect_near(item->anchor(), top, 0);
    EXPECT_EQ(item->scale_x(), 0);
  }
  EXPECT_EQ(screen->play_button->tag(), 101);
  EXPECT_EQ(screen->language_button->tag(), 103);
  EXPECT_EQ(screen->debug_title->z_order(), -1);
  // The background fills the window.
  EXPECT_NEAR(screen->background->scale_x(), w.width / 768, 1e-5f);
  EXPECT_NEAR(screen->background->scale_y(), w.height / 1024, 1e-5f);
  expect_near(screen->background->position(), {w.width / 2, w.height / 2});
}

// Once the garden has come in, everything stands where its moves end.
TEST_P(MainScreenLayout, TheEntryMovesEndOnTheirMarks) {
  pw::Size w = GetParam();
  Game game(w);
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  float s = element_scale(w);
  game.run.seconds(2.05);
  // The runners and risers hop on the spot meanwhile: x is exact, y within the hop.
  const std::vector<std::tuple<const pw::Node*, pw::Vec2, float>> arrived = {
      {screen->kid, grid(w, 600, 220), 5},
      {screen->dog, grid(w, 70, 490), 5},
      {screen->radio_picture, grid(w, 475, 160), 20},
      {screen->clothes_picture, grid(w, 683, 160), 20},
  };
  for (const auto& [node, at, hop] : arrived) {
    EXPECT_NEAR(node->position().x, at.x, 1e-3f);
    EXPECT_LE(node->position().y, at.y + hop + 0.01f);
    EXPECT_GE(node->position().y, at.y - 0.01f);
  }
  game.run.seconds(2.5);  // 4.55 s: the flowers and the title are in
  expect_near(screen->flower_2->position(), grid(w, 140, 700), 1e-2f);
  expect_near(screen->flower_1->position(), grid(w, 620, 700), 1e-2f);
  EXPECT_NEAR(screen->title_picture->scale_x(), w.width / 768, 1e-4f);
  EXPECT_NEAR(screen->title_picture->scale_y(), w.height / 1024, 1e-4f);
  // Play, its shadow and the language button have popped up to the element scale.
  for (const pw::Node* n : {static_cast<const pw::Node*>(screen->play_button), static_cast<const pw::Node*>(screen->play_shadow),
                            static_cast<const pw::Node*>(screen->language_button)}) {
    EXPECT_NEAR(n->scale_x(), s, 1e-4f);
    EXPECT_NEAR(n->scale_y(), s, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, MainScreenLayout,
                         ::testing::Values(pw::Size{768, 1024}, pw::Size{720, 1280}, pw::Size{600, 1024}));

struct TitleCase {
  int language;
  const char* picture;
};

class MainScreenTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(MainScreenTitle, ShowsTheTitleOfTheLanguage) {
  Game game;
  LanguageID = GetParam().language;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(pw::shown_image(*screen->title_picture), GetParam().picture);
  // The finger-following copy is the default title whatever the language.
  EXPECT_EQ(pw::shown_image(*screen->debug_title), "pommelwick_test.png");
}

INSTANTIATE_TEST_SUITE_P(Languages, MainScreenTitle,
                         ::testing::Values(TitleCase{0, "Chinese(Simplified).png"}, TitleCase{1, "French.png"},
                                           TitleCase{2, "German.png"}, TitleCase{3, "Spanish.png"},
                                           TitleCase{4, "Russian.png"}, TitleCase{5, "Korean.png"},
                                           TitleCase{6, "Japanese.png"}, TitleCase{7, "Dutch.png"},
                                           TitleCase{8, "Arabic.png"}, TitleCase{9, "hindi.png"},
                                           TitleCase{10, "pommelwick_test.png"},
                                           TitleCase{11, "pommelwick_test.png"}));

struct EntryCase {
  int sound;
  std::vector<std::string> music;
};

class MainScreenEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MainScreenEntry, MusicHostCallsTimersAndNotes) {
  const auto& c = GetParam();
  Game game;
  sound = c.sound;
  shirt_click = paint_click = hat_click = goggle_click = shoes_click = 7;
  game.boot(Main_Screen::scene());
  EXPECT_EQ(game.music(), c.music);
  EXPECT_EQ(game.host_calls(), (std::vector<std::string>{"showMore", "mainScreenTrue"}));
  for (int click : {shirt_click, paint_click, hat_click, goggle_click, shoes_click}) EXPECT_EQ(click, 1);

  // The name is spoken 0.1 s in (whatever the sound switch: the volume decides what is heard).
  game.run.seconds(0.05);
  EXPECT_TRUE(game.effects().empty());
  game.run.seconds(0.1);
  auto effects = game.run.events("effect");
  ASSERT_EQ(game.effects(), std::vector<std::string>{"pommelwick.mp3"});
  EXPECT_NEAR(effects.front().t, 0.1, 1.0 / 60 + 1e-9);

  // The notes rise from the radio 2.0 s in, shown only with sound on.
  auto* screen = game.layer<Main_Screen>();
  EXPECT_TRUE(screen->note_particles.empty());
  game.run.seconds(1.9);
  ASSERT_EQ(screen->note_particles.size(), 3u);
  const char* files[] = {"note_lightBlue.plist", "note_green.plist", "note_pink.plist"};
  for (int i = 0; i < 3; ++i) {
    const pw::ParticleSystem* notes = screen->note_particles[i];
    EXPECT_EQ(notes->file(), files[i]);
    EXPECT_EQ(notes->z_order(), 100);
    EXPECT_EQ(notes->parent(), screen);
    EXPECT_EQ(notes->visible(), c.sound == 1);
    EXPECT_NEAR(notes->position().x, 475, 1e-3f);
    EXPECT_NEAR(notes->scale(), 1, 1e-6f);
  }
  // Nothing else starts the music later.
  game.run.seconds(3);
  EXPECT_EQ(game.music(), c.music);
}

INSTANTIATE_TEST_SUITE_P(Sound, MainScreenEntry,
                         ::testing::Values(EntryCase{1, {"stop", "play:MAIN SCREEN.mp3", "volume:0.2"}},
                                           EntryCase{0, {}}));

// The radio switches every sound; it never starts the music that sound off kept from starting.
TEST(MainScreen, TheRadioSwitchesSoundOffAndOn) {
  struct Step {
    int sound_after;
    bool notes_shown;
    float effects_volume, music_volume;
  };
  for (int start : {1, 0}) {
    SCOPED_TRACE(start);
    Game game;
    sound = start;
    game.boot(Main_Screen::scene());
    auto* screen = game.layer<Main_Screen>();
    game.run.seconds(2.5);
    ASSERT_EQ(screen->note_particles.size(), 3u);
    game.clear();
    const std::vector<Step> steps = start == 1 ? std::vector<Step>{{0, false, 0, 0}, {1, true, 1, 0.3f}}
                                               : std::vector<Step>{{1, true, 1, 0.3f}, {0, false, 0, 0}};
    for (const Step& step : steps) {
      game.tap(screen->radio_picture);
      EXPECT_EQ(sound, step.sound_after);
      EXPECT_TRUE(sound_flag);  // the play scenes' settle flag is not the radio's business
      for (const auto* notes : screen->note_particles) EXPECT_EQ(notes->visible(), step.notes_shown);
      EXPECT_FLOAT_EQ(pw::Audio::shared().effects_volume(), step.effects_volume);
      EXPECT_FLOAT_EQ(pw::Audio::shared().music_volume(), step.music_volume);
    }
    for (const auto& m : game.music()) EXPECT_EQ(m.rfind("volume", 0), 0u) << m;
  }
}

TEST(MainScreen, SoundOffBeforeTheNotesComeKeepsThemHidden) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  game.run.seconds(1.9);
  ASSERT_TRUE(screen->note_particles.empty());
  pw::Rect radio = screen->radio_picture->world_box();
  ASSERT_GT(radio.max_y(), 0);
  game.tap(screen->radio_picture);
  EXPECT_EQ(sound, 0);
  game.run.seconds(0.3);
  ASSERT_EQ(screen->note_particles.size(), 3u);
  for (const auto* notes : screen->note_particles) EXPECT_FALSE(notes->visible());
}

int spoken(const Game& game) {
  int n = 0;
  for (const auto& e : game.effects()) n += e == "pommelwick.mp3";
  return n;
}

TEST(MainScreen, TheTitleWobblesAndSpeaksOncePerOneAndAHalfSeconds) {
  Game game({720, 1280});
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  game.run.seconds(2.6);  // spun in and sprung back
  ASSERT_EQ(spoken(game), 1);
  struct Tap {
    double wait_before;
    int spoken_after;
    bool ready_after;
  };
  const Tap taps[] = {{0, 2, false}, {0.5, 2, false}, {0.5, 2, false}, {0.6, 3, false}};
  for (const Tap& t : taps) {
    game.run.seconds(t.wait_before);
    game.tap(screen->title_picture);
    EXPECT_EQ(spoken(game), t.spoken_after);
    EXPECT_EQ(screen->title_ready, t.ready_after);
  }
  // The wobble is three quick turns to 5 degrees and back.
  game.run.seconds(0.05);
  EXPECT_GT(std::fabs(screen->title_picture->rotation()), 0.0f);
  game.run.seconds(1.5);
  EXPECT_TRUE(screen->title_ready);
}

// The title and the radio are tested one after the other on the same touch.
TEST(MainScreen, ATouchOnTitleAndRadioAtOnceDoesBoth) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  game.run.seconds(2.6);
  for (pw::Node* n : {static_cast<pw::Node*>(screen->title_picture), static_cast<pw::Node*>(screen->radio_picture)})
    n->stop_all_actions();
  screen->radio_picture->set_position(screen->title_picture->position());
  pw::Rect both = screen->title_picture->bounding_box();
  pw::Rect radio = screen->radio_picture->bounding_box();
  pw::Vec2 p{both.mid_x(), std::min(both.max_y(), radio.max_y()) - 2};
  ASSERT_TRUE(both.contains(p) && radio.contains(p));
  int before = spoken(game);
  game.run.tap_engine(p);
  EXPECT_EQ(spoken(game), before + 1);
  EXPECT_EQ(sound, 0);
}

TEST(MainScreen, TheDebugTitleFollowsTheFingerAndTouchesAreLogged) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  auto& run = game.run;
  run.down(run.to_view({20, 20}));
  run.frames(1);
  EXPECT_TRUE(game.logged("posx-> 20,posy-> 20"));
  run.move(run.to_view({300.5f, 410}));
  run.frames(1);
  expect_near(screen->debug_title->position(), {300.5f, 410}, 0);
  EXPECT_TRUE(game.logged("posx->300,posy->410") || game.logged("posx->301,posy->410"));
  run.up(run.to_view({310, 420}));
  run.frames(1);
  expect_near(screen->touch_location, {310, 420}, 0);
  expect_near(screen->debug_title->position(), {300.5f, 410}, 0);  // an end does not move it
}

// Before they pop up, the play and language buttons are flat (scale 0): they show nothing and take
// no touch, so an early tap anywhere reaches the garden and presses nothing.
TEST(MainScreen, FlatButtonsTakeNoTouchBeforeTheyPopUp) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  game.run.seconds(0.5);
  ASSERT_EQ(screen->play_button->scale_x(), 0);
  game.clear();
  game.run.tap_engine({20, 20});
  expect_near(screen->touch_location, {20, 20}, 0);
  game.run.seconds(1.2);
  EXPECT_EQ(game.screen(), "Main_Screen");
  EXPECT_TRUE(game.scenes().empty());
  EXPECT_TRUE(game.effects().empty());
  EXPECT_FALSE(isMultiOpened);
}

class MainScreenPlay : public ::testing::TestWithParam<pw::Size> {};

TEST_P(MainScreenPlay, PlayBurstsBouncesAndOpensTheCharacterScreenOneSecondLater) {
  pw::Size w = GetParam();
  Game game(w);
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  game.run.seconds(3.2);
  game.clear();
  game.tap(screen->play_button);
  ASSERT_EQ(game.effects(), std::vector<std::string>{"PLAY  BUTTON.mp3"});
  // The choice burst (frame_test.cpp), under the play button.
  ASSERT_NE(screen->play_particles, nullptr);
  expect_near(screen->play_particles->position(), grid(w, 383, 500), 1e-3f);
  // The press bounce: up to 1.3 times the element scale.
  float peak = 0;
  for (int i = 0; i < 12; ++i) {
    game.run.frames(1);
    peak = std::max(peak, screen->play_button->scale_x());
  }
  EXPECT_GT(peak, element_scale(w) * 1.2f);
  EXPECT_LE(peak, element_scale(w) * 1.3f + 1e-4f);
  EXPECT_EQ(game.screen(), "Main_Screen");
  game.run.seconds(1.0);
  ASSERT_EQ(game.screen(), "Character_Selection_Screen");
  auto pressed = game.run.events("effect").front().t;
  auto opened = game.run.events("scene").front().t;
  EXPECT_NEAR(opened - pressed, 1.0, 1.0 / 60 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Windows, MainScreenPlay, ::testing::Values(pw::Size{768, 1024}, pw::Size{720, 1280}));

TEST(MainScreen, TheBackKeyWithoutThePopupGoesToTheHost) {
  Game game;
  game.boot(Main_Screen::scene());
  game.clear();
  game.run.back_key();
  game.run.frames(2);
  EXPECT_EQ(game.screen(), "Main_Screen");
  EXPECT_TRUE(game.logged("Back Key Click in else"));
  EXPECT_EQ(game.host_calls(), std::vector<std::string>{"getInstance"});
  EXPECT_TRUE(game.scenes().empty());
}

// The desktop's M key is the title's radio there (the notes follow it); on a screen without a switch
// it switches `sound` and both volumes plainly.
TEST(SoundKey, IsTheRadioOnTheTitleAndThePlainSwitchElsewhere) {
  pw::Audio& audio = pw::Audio::shared();
  {
    Game game;
    sound = 1;
    game.boot(Main_Screen::scene());
    game.run.seconds(2.1);
    auto* screen = game.layer<Main_Screen>();
    ASSERT_EQ(screen->note_particles.size(), 3u);
    pommelwick_sound_key();
    EXPECT_EQ(sound, 0);
    EXPECT_FALSE(screen->note_particles[0]->visible());
    EXPECT_FLOAT_EQ(audio.music_volume(), 0);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 0);
    pommelwick_sound_key();
    EXPECT_EQ(sound, 1);
    EXPECT_TRUE(screen->note_particles[0]->visible());
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 1);
  }
  {
    Game game;
    sound = 1;
    game.boot(Level_Screen::scene());
    game.run.frames(1);
    pommelwick_sound_key();
    EXPECT_EQ(sound, 0);
    EXPECT_FLOAT_EQ(audio.music_volume(), 0);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 0);
    pommelwick_sound_key();
    EXPECT_EQ(sound, 1);
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.2f);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 1);
  }
}

}  // namespace
