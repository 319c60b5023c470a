// The language popup over the title, level and character screens: opening it from each, its layout
// on upright and lying windows, choosing each language (stored, handed to the host, the title
// screen rebuilt), the close button, the backdrop, and the back key of the screen underneath.
#include "front_support.h"

#include "screens/Character_Selection_Screen.h"
#include "screens/LanguageSelection.h"
#include "screens/Level_Screen.h"
#include "screens/Main_Screen.h"
#include "screens/SplashActivity.h"
#include "shell/demoClass.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace {

using game_test::expect_near;
using game_test::Game;

std::vector<LanguageSelection*> popups_of(const pw::Node* screen) {
  std::vector<LanguageSelection*> out;
  for (const auto& c : screen->children())
    if (auto* p = dynamic_cast<LanguageSelection*>(c.get())) out.push_back(p);
  return out;
}

// Opens the popup with the title screen's language button, once the button has popped up.
LanguageSelection* open_on_title(Game& game) {
  auto* screen = game.layer<Main_Screen>();
  if (!screen) return nullptr;
  game.run.seconds(3.1);
  game.tap(screen->language_button);
  auto popups = popups_of(screen);
  return popups.empty() ? nullptr : popups.back();
}

// A point inside `box` on no button of the popup but its backdrop.
std::optional<pw::Vec2> beside_the_buttons(const LanguageSelection* popup, pw::Rect box) {
  for (float fy = 0.05f; fy < 1; fy += 0.05f)
    for (float fx = 0.05f; fx < 1; fx += 0.05f) {
      pw::Vec2 p{box.min_x() + box.size.width * fx, box.min_y() + box.size.height * fy};
      bool free = !popup->close_button->hit(p);
      for (auto* b : popup->language_buttons) free = free && !b->hit(p);
      if (free && popup->backdrop_button->hit(p)) return p;
    }
  return std::nullopt;
}

struct PopupLayoutCase {
  pw::Size window;
  pw::Vec2 backdrop_scale, box_scale;
  pw::Vec2 close;       // pixels
  float close_scale;
  float language_scale;
  float columns[3], rows[4];  // pixels
};

class PopupLayout : public ::testing::TestWithParam<PopupLayoutCase> {};

TEST_P(PopupLayout, ButtonsSitOnTheGridOfTheWindow) {
  const auto& c = GetParam();
  Game game(c.window);
  auto popup = LanguageSelection::create();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(game.host_calls(), std::vector<std::string>{"mainScreenFalse"});
  EXPECT_TRUE(popup->touch_enabled());
  EXPECT_FALSE(popup->back_key_enabled());  // the screen underneath closes it

  std::vector<std::string> order{"PopUp_Bg.png", "PopUp_Close_mul.png"};
  for (int i = 0; i <= 10; ++i) order.push_back("Language_" + std::to_string(i) + ".png");
  EXPECT_EQ(front::pictures_of(popup.get()), order);

  EXPECT_EQ(popup->backdrop_button->tag(), 1000);
  expect_near(popup->backdrop_menu->position(), {c.window.width / 2, c.window.height / 2}, 1e-3f);
  expect_near({popup->backdrop_button->scale_x(), popup->backdrop_button->scale_y()}, c.backdrop_scale, 1e-5f);
  ASSERT_EQ(popup->backdrop_button->children().size(), 1u);
  const pw::Node* box = popup->backdrop_button->children().front().get();
  EXPECT_EQ(pw::shown_image(*box), "PopUp_Box.png");
  pw::Size bg = popup->backdrop_button->content_size();
  expect_near(box->position(), {bg.width / 2, bg.height / 2}, 1e-3f);
  expect_near({box->scale_x(), box->scale_y()}, c.box_scale, 1e-5f);

  EXPECT_EQ(popup->close_button->tag(), 1001);
  expect_near(popup->close_menu->position(), c.close, 1e-2f);
  EXPECT_NEAR(popup->close_button->scale(), c.close_scale, 1e-5f);

  ASSERT_EQ(popup->language_buttons.size(), 11u);
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(popup->language_buttons[i]->tag(), i);
    expect_near(popup->language_menus[i]->position(), {c.columns[i % 3], c.rows[i / 3]}, 1e-2f);
    EXPECT_NEAR(popup->language_buttons[i]->scale(), c.language_scale, 1e-5f);
    // Items sit at their menu's origin and show the same picture pressed.
    expect_near(popup->language_buttons[i]->position(), {0, 0}, 0);
  }
}

constexpr float kS720 = (720.0f / 768 + 1280.0f / 1024) / 2;
constexpr float kSLying = (1280.0f / 1024 + 800.0f / 768) / 2;
INSTANTIATE_TEST_SUITE_P(
    Windows, PopupLayout,
    ::testing::Values(
        PopupLayoutCase{{768, 1024}, {1, 1}, {1, 1}, {675, 850}, 1, 0.6f, {180, 380, 580}, {740, 570, 400, 240}},
        PopupLayoutCase{{720, 1280},
                        {0.9375f, 1.25f},
                        {1, 1},
                        {632.8125f, 1062.5f},
                        kS720,
                        kS720 * 0.6f,
                        {168.75f, 356.25f, 543.75f},
                        {925, 712.5f, 500, 300}},
        PopupLayoutCase{{1280, 800},
                        {0.6f, 0.5f},
                        {0.8f, 0.8f},
                        {1018.75f, 744.792f},
                        kSLying,
                        kSLying * 0.5f,
                        {387.5f, 637.5f, 887.5f},
                        {666.667f, 510.417f, 333.333f, 177.083f}}));

// What the language button of each of the three screens does: one popup over the screen, its
// handle kept, the click and the bounce, the host told; pressed again while it is open, nothing.
struct OpenCase {
  const char* name;
  std::shared_ptr<pw::Scene> (*scene)();
  pw::MenuItem* (*button)(pw::Layer*);
  pw::Layer** slot;
  float press_factor;
  bool from_home;
  std::vector<std::string> host_calls;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class LanguageButton : public ::testing::TestWithParam<OpenCase> {};

TEST_P(LanguageButton, OpensOnePopupOverItsScreen) {
  const OpenCase& c = GetParam();
  Game game;
  game.boot(c.scene());
  pw::Layer* screen = game.layer();
  ASSERT_EQ(game.screen(), c.name);
  game.run.seconds(3.5);  // the button has popped up or flown in
  pw::MenuItem* button = c.button(screen);
  const float s = button->scale();
  game.clear();
  game.tap(button);
  auto popups = popups_of(screen);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->z_order(), 2000);
  EXPECT_EQ(*c.slot, popups[0]);
  EXPECT_TRUE(isMultiOpened);
  EXPECT_EQ(isMultiFromHomeScreen, c.from_home);
  EXPECT_EQ(game.host_calls(), c.host_calls);
  EXPECT_EQ(game.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  float peak = 0;
  for (int i = 0; i < 24; ++i) {
    game.run.frames(1);
    peak = std::max(peak, button->scale());
  }
  EXPECT_NEAR(peak, s * c.press_factor, 0.03f * s);

  // The backdrop covers the button now; and pressed anyway, the button opens nothing more.
  game.clear();
  game.tap(button);
  button->activate();
  EXPECT_EQ(popups_of(screen).size(), 1u);
  EXPECT_TRUE(game.effects().empty());
  EXPECT_TRUE(game.host_calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LanguageButton,
    ::testing::Values(
        OpenCase{"Main_Screen", &Main_Screen::scene,
                 [](pw::Layer* l) { return static_cast<Main_Screen*>(l)->language_button; }, &language, 1.3f, true,
                 {"mainScreenFalse", "hideMore", "mainScreenFalse"}},
        OpenCase{"Character_Selection_Screen", &Character_Selection_Screen::scene,
                 [](pw::Layer* l) { return static_cast<Character_Selection_Screen*>(l)->language_item; },
                 &language_CharacterScreen, 1.3f, false, {"hideMore", "mainScreenFalse"}},
        OpenCase{"Level_Screen", &Level_Screen::scene,
                 [](pw::Layer* l) { return static_cast<Level_Screen*>(l)->language_item; }, &language_LevelScreen,
                 1.1f, false, {"hideMore", "mainScreenFalse"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The backdrop swallows taps: nothing underneath reacts, and nothing happens.
TEST(LanguagePopup, TapsOnTheBackdropDoNothing) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  LanguageSelection* popup = open_on_title(game);
  ASSERT_NE(popup, nullptr);
  game.clear();
  const pw::Node* under[] = {screen->radio_picture, screen->title_picture, screen->play_button};
  int tapped = 0;
  for (const pw::Node* n : under) {
    auto p = beside_the_buttons(popup, n->world_box());
    if (!p) continue;
    game.run.tap_engine(*p);
    ++tapped;
  }
  ASSERT_GT(tapped, 0);
  game.run.seconds(1.2);
  EXPECT_EQ(sound, 1);
  EXPECT_TRUE(screen->title_ready);
  EXPECT_TRUE(game.effects().empty());
  EXPECT_TRUE(game.host_calls().empty());
  EXPECT_TRUE(game.scenes().empty());
  EXPECT_TRUE(isMultiOpened);
  EXPECT_EQ(popups_of(screen).size(), 1u);
}

struct ChoiceCase {
  int device_language_id;  // LanguageID before the choice
  int choice;
  const char* title;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, StoresTellsTheHostAndRebuildsTheTitleScreen) {
  const auto& c = GetParam();
  Game game;
  LanguageID = c.device_language_id;
  game.boot(Main_Screen::scene());
  LanguageSelection* popup = open_on_title(game);
  ASSERT_NE(popup, nullptr);
  auto* old_screen = game.layer<Main_Screen>();
  game.clear();
  game.tap(popup->language_buttons[c.choice]);

  EXPECT_EQ(LanguageID, c.choice);
  EXPECT_FALSE(isMultiOpened);
  EXPECT_TRUE(isMultiFromHomeScreen);  // left as the opening screen set it
  EXPECT_EQ(game.scenes(), std::vector<std::string>{"Main_Screen"});
  auto* screen = game.layer<Main_Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen, old_screen);
  EXPECT_EQ(pw::shown_image(*screen->title_picture), c.title);
  // The new screen's own calls come first, the language last.
  EXPECT_EQ(game.host_calls(),
            (std::vector<std::string>{"showMore", "mainScreenTrue", "call_multilang:" + std::to_string(c.choice)}));
  auto effects = game.effects();
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.front(), "OTHER  BUTTON.mp3");
  EXPECT_EQ(game.music(), (std::vector<std::string>{"stop", "play:MAIN SCREEN.mp3", "volume:0.2"}));

  // Both keys are written and flushed, in that order.
  std::vector<std::string> settings;
  for (const auto& e : game.run.events("setting"))
    settings.push_back(e.str("key") + "=" + std::to_string(static_cast<int>(e.num("value", -1))));
  EXPECT_EQ(settings, (std::vector<std::string>{"IsLocalAppLanguage=1", "MyLanguageCode=" + std::to_string(c.choice)}));
  pw::SettingsStore& store = pw::SettingsStore::shared();
  std::string path = store.path();
  ASSERT_FALSE(path.empty());
  std::string dir = std::filesystem::path(path).parent_path().string();
  store.close();
  ASSERT_TRUE(store.open(dir));
  EXPECT_TRUE(store.get_bool("IsLocalAppLanguage"));
  EXPECT_EQ(store.get_int("MyLanguageCode", -1), c.choice);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageChoice,
    ::testing::Values(ChoiceCase{10, 0, "Chinese(Simplified).png"}, ChoiceCase{10, 1, "French.png"},
                      ChoiceCase{10, 2, "German.png"}, ChoiceCase{10, 3, "Spanish.png"},
                      ChoiceCase{10, 4, "Russian.png"}, ChoiceCase{10, 5, "Korean.png"},
                      ChoiceCase{10, 6, "Japanese.png"}, ChoiceCase{10, 7, "Dutch.png"},
                      ChoiceCase{11, 8, "Arabic.png"}, ChoiceCase{10, 9, "hindi.png"},
                      // The language already shown is still stored, rebuilt and handed over.
                      ChoiceCase{10, 10, "pommelwick_test.png"}, ChoiceCase{1, 1, "French.png"}));

// Close parks the popup out of reach; the next press builds a fresh one.
TEST(LanguagePopup, CloseParksItAndTheButtonOpensAFreshOne) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  LanguageSelection* first = open_on_title(game);
  ASSERT_NE(first, nullptr);
  game.clear();
  game.tap(first->close_button);
  EXPECT_FALSE(isMultiOpened);
  EXPECT_FALSE(isMultiFromHomeScreen);
  EXPECT_EQ(game.host_calls(), (std::vector<std::string>{"showMore", "mainScreenTrue"}));
  EXPECT_EQ(game.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
  EXPECT_EQ(first->parent(), screen);
  EXPECT_EQ(first->position(), (pw::Vec2{564654592.0f, 56456456.0f}));
  // Nothing of it is on the window any more, and the garden takes touches again.
  pw::Rect window{0, 0, 768, 1024};
  for (const auto& q : game.run.quads()) {
    if (!q.texture || q.texture->name().rfind("Language_", 0) != 0) continue;
    for (const auto& corner : q.corner) EXPECT_FALSE(window.contains(corner)) << q.texture->name();
  }
  EXPECT_FALSE(window.intersects(first->backdrop_button->world_box()));
  game.tap(screen->radio_picture);
  EXPECT_EQ(sound, 0);

  game.clear();
  game.tap(screen->language_button);
  auto popups = popups_of(screen);
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[0], first);
  EXPECT_EQ(language, popups[1]);
  EXPECT_TRUE(isMultiOpened);
  EXPECT_EQ(game.effects(), std::vector<std::string>{"OTHER  BUTTON.mp3"});
}

// The title screen's back key closes an open popup (removing it) before it passes the key on.
TEST(LanguagePopup, TheTitleScreensBackKeyClosesItFirst) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  ASSERT_NE(open_on_title(game), nullptr);
  game.clear();
  game.run.back_key();
  game.run.frames(1);
  EXPECT_TRUE(popups_of(screen).empty());
  EXPECT_FALSE(isMultiOpened);
  EXPECT_FALSE(isMultiFromHomeScreen);
  EXPECT_EQ(game.host_calls(), (std::vector<std::string>{"showMore", "mainScreenTrue"}));
  EXPECT_FALSE(game.logged("Back Key Click in else"));
  EXPECT_EQ(game.screen(), "Main_Screen");

  game.clear();
  game.run.back_key();
  game.run.frames(1);
  EXPECT_TRUE(game.logged("Back Key Click in else"));
  EXPECT_EQ(game.host_calls(), std::vector<std::string>{"getInstance"});
  EXPECT_EQ(game.screen(), "Main_Screen");

  // A popup closed with its button is gone from the flags: the back key goes to the host.
  LanguageSelection* parked = open_on_title(game);
  ASSERT_NE(parked, nullptr);
  game.tap(parked->close_button);
  game.clear();
  game.run.back_key();
  game.run.frames(1);
  EXPECT_EQ(game.host_calls(), std::vector<std::string>{"getInstance"});
  EXPECT_EQ(popups_of(screen).size(), 1u);
}

// Buttons are hit where they are drawn while the host keeps the screen shrunk.
TEST(LanguagePopup, WorksOnAShrunkScreen) {
  Game game({720, 1280});
  host_ScaleMyView("85");
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  EXPECT_NEAR(screen->scale_y(), 0.85f, 1e-5f);
  LanguageSelection* popup = open_on_title(game);
  ASSERT_NE(popup, nullptr);
  // Anchored at the top: a point y of the layer is drawn at H - (H - y) * 0.85.
  pw::Rect drawn = popup->language_buttons[3]->world_box();
  EXPECT_NEAR(drawn.mid_y(), 1280 - (1280 - 712.5f) * 0.85f, 0.05f);
  game.tap(popup->language_buttons[3]);
  EXPECT_EQ(LanguageID, 3);
  auto* rebuilt = game.layer<Main_Screen>();
  ASSERT_NE(rebuilt, screen);
  EXPECT_NEAR(rebuilt->scale_y(), 0.85f, 1e-5f);  // the new screen starts shrunk
}

// On a lying window the backdrop leaves the edges free: touches there reach the popup's own layer.
TEST(LanguagePopup, ALyingWindowLogsTouchesBesideTheBackdrop) {
  Game game({1280, 800});
  game.boot(Main_Screen::scene());
  LanguageSelection* popup = open_on_title(game);
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->backdrop_button->hit({10, 10}));
  game.run.tap_engine({10, 10});
  EXPECT_TRUE(game.logged("X==10.000000 ,10.000000"));
  expect_near(popup->touch_location, {10, 10}, 0);
  game.tap(popup->language_buttons[5]);
  EXPECT_EQ(LanguageID, 5);
}

// Chosen on the level screen, Hindi brings back the title screen in Hindi; the next launch on an
// English device starts in Hindi.
TEST(LanguagePopup, HindiFromTheLevelScreenHoldsForTheNextLaunch) {
  std::string data = Game::fresh_dir().string();
  {
    Game game({768, 1024}, data);
    game.boot(Level_Screen::scene());
    auto* level = game.layer<Level_Screen>();
    ASSERT_NE(level, nullptr);
    game.run.seconds(3.5);
    game.tap(level->language_item);
    ASSERT_EQ(language_LevelScreen != nullptr, true);
    auto popups = popups_of(level);
    ASSERT_EQ(popups.size(), 1u);
    game.clear();
    game.tap(popups[0]->language_buttons[9]);
    EXPECT_EQ(game.scenes(), std::vector<std::string>{"Main_Screen"});
    auto* title = game.layer<Main_Screen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(pw::shown_image(*title->title_picture), "hindi.png");
    auto calls = game.host_calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "call_multilang:9");
  }
  {
    Game game({768, 1024}, data);
    game.device.lang = "en";
    game.launch();
    EXPECT_EQ(LanguageID, 9);
    EXPECT_EQ(game.host_calls().front(), "call_multilang:9");
    game.run.frames(1);
    auto* splash = game.layer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    game.tap(splash->play_picture);
    auto* title = game.layer<Main_Screen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(pw::shown_image(*title->title_picture), "hindi.png");
  }
  std::filesystem::remove_all(data);
}

}  // namespace

namespace {

// What the settings file itself holds for a key, read with SQLite beside the store: -1 when absent.
int stored_on_disk(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace

// The choice reaches the disk whole: at no moment does the file say "a language was chosen" without
// naming it (a start then would read language 0).
TEST(LanguagePopup, AChoiceIsSavedInOneTransaction) {
  Game game;
  game.boot(Main_Screen::scene());
  LanguageSelection* popup = open_on_title(game);
  ASSERT_NE(popup, nullptr);
  const std::string path = pw::SettingsStore::shared().path();
  ASSERT_FALSE(path.empty());
  std::vector<std::string> seen;  // what the file held at each write of the choice
  int sink = pw::add_trace_sink([&](const pw::TraceEvent& e) {
    if (e.ev != "setting") return;
    seen.push_back(std::to_string(stored_on_disk(path, "IsLocalAppLanguage")) + "/" +
                   std::to_string(stored_on_disk(path, "MyLanguageCode")));
  });
  game.tap(popup->language_buttons[6]);
  pw::remove_trace_sink(sink);
  EXPECT_EQ(seen, (std::vector<std::string>{"-1/-1", "-1/-1"}));
  EXPECT_EQ(stored_on_disk(path, "IsLocalAppLanguage"), 1);
  EXPECT_EQ(stored_on_disk(path, "MyLanguageCode"), 6);
}

size_t nodes_under(const pw::Node* node) {
  size_t n = 1;
  for (const auto& c : node->children()) n += nodes_under(c.get());
  return n;
}

// Opened and closed again and again, the popup leaves one closed popup parked on the screen, not one
// per opening: the screen's node count stays where the first closing left it.
TEST(LanguagePopup, OpeningAndClosingKeepsOneParkedPopup) {
  Game game;
  game.boot(Main_Screen::scene());
  auto* screen = game.layer<Main_Screen>();
  game.run.seconds(3.1);  // the button pops up
  size_t after_first = 0;
  for (int cycle = 0; cycle < 30; ++cycle) {
    game.tap(screen->language_button);
    auto popups = popups_of(screen);
    ASSERT_FALSE(popups.empty()) << "cycle " << cycle;
    game.tap(popups.back()->close_button);
    ASSERT_EQ(popups_of(screen).size(), 1u) << "cycle " << cycle;
    EXPECT_EQ(popups_of(screen).front(), popups.back()) << "the newest is the one kept";
    size_t nodes = nodes_under(pw::Director::shared().running_scene());
    if (cycle == 0) after_first = nodes;
    EXPECT_EQ(nodes, after_first) << "cycle " << cycle;
  }
}
