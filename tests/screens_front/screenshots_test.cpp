// Screenshots of the three front screens at 768 x 1024 and 720 x 1280, drawn by the SDL software
// renderer from the quads the director collects, written as PNG for a person to look at. The test
// itself checks that the pictures of each screen reach the renderer in the order they are built.
#include "front_support.h"

#include "screens/LanguageSelection.h"
#include "screens/Main_Screen.h"
#include "screens/SplashActivity.h"

#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using game_test::Game;

// The picture names of the drawn quads, runs of the same picture folded into one.
std::vector<std::string> drawn_pictures(const std::vector<pw::Quad>& quads) {
  std::vector<std::string> out;
  for (const auto& q : quads) {
    std::string name = q.texture ? q.texture->name() : "";
    if (out.empty() || out.back() != name) out.push_back(name);
  }
  return out;
}

// Whether `want` appears in `got` in this order (other pictures may come between).
bool in_order(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  auto it = got.begin();
  for (const auto& w : want) {
    it = std::find(it, got.end(), w);
    if (it == got.end()) return false;
    ++it;
  }
  return true;
}

void shoot(Game& game, pw::Size w, const std::string& name) {
  pw::Image frame = game_test::draw(game.run, w);
  ASSERT_EQ(frame.width, static_cast<int>(w.width));
  ASSERT_EQ(frame.height, static_cast<int>(w.height));
  // Not one flat colour: the screen drew something.
  EXPECT_TRUE(game_test::varied(frame)) << name;
  game_test::save_png(frame, PW_SHOTS_DIR, game_test::sized(name, w));
}

// On the window of the design grid the splash picture is drawn at its own size: around the play
// picture the screen shows the picture's own pixels (anti-aliased edges may land a little apart).
TEST(FrontPixels, TheSplashShowsItsPictureUnchangedAroundThePlayPicture) {
  pw::Size w{768, 1024};
  Game game(w);
  game.launch();
  game.run.frames(1);
  pw::Image frame = game_test::draw(game.run, w);
  ASSERT_EQ(frame.width, 768);
  auto picture = pw::make_picture_decoder()->decode_file(std::string(PW_ASSETS_DIR) + "/splash_verbosk_portarit.png");
  ASSERT_TRUE(picture.has_value());
  ASSERT_EQ(picture->width, 768);
  ASSERT_EQ(picture->height, 1024);
  pw::Rect play = game.layer<SplashActivity>()->play_picture->world_box();
  long compared = 0, differing = 0;
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 768; ++x) {
      if (play.contains({x + 0.5f, 1024 - y - 0.5f})) continue;
      std::size_t i = (static_cast<std::size_t>(y) * 768 + static_cast<std::size_t>(x)) * 4;
      bool same = true;
      for (int c = 0; c < 3; ++c) same = same && std::abs(frame.rgba[i + c] - picture->rgba[i + c]) <= 8;
      ++compared;
      differing += !same;
    }
  EXPECT_LT(differing, compared / 20) << differing << " of " << compared << " pixels differ from the picture";
}

class FrontShots : public ::testing::TestWithParam<pw::Size> {};

TEST_P(FrontShots, SplashTitleAndPopup) {
  pw::Size w = GetParam();
  Game game(w);
  game.launch();
  game.run.frames(1);
  EXPECT_EQ(drawn_pictures(game.run.quads()),
            (std::vector<std::string>{"splash_verbosk_portarit.png", "play_portrait.png"}));
  shoot(game, w, "splash");

  game.tap(game.layer<SplashActivity>()->play_picture);
  ASSERT_EQ(game.screen(), "Main_Screen");
  game.run.seconds(5.0);  // everything has come in; the notes are rising
  auto title = drawn_pictures(game.run.quads());
  EXPECT_TRUE(in_order(title, {"main_bg.png", "sun.png", "cloude.png", "pommelwick_test.png", "flower-2.png",
                               "flower1.png", "kid.png", "dog_image.png", "sound.png", "cloths.png", "play.png",
                               "play-shadow.png", "multy.png"}))
      << ::testing::PrintToString(title);
  // The finger-following copy of the title lies under the background.
  EXPECT_TRUE(in_order(title, {"pommelwick_test.png", "main_bg.png"}));
  shoot(game, w, "title");

  game.tap(game.layer<Main_Screen>()->language_button);
  game.run.frames(1);
  std::vector<std::string> popup_order{"multy.png", "PopUp_Bg.png", "PopUp_Box.png", "PopUp_Close_mul.png"};
  for (int i = 0; i <= 10; ++i) popup_order.push_back("Language_" + std::to_string(i) + ".png");
  auto with_popup = drawn_pictures(game.run.quads());
  EXPECT_TRUE(in_order(with_popup, popup_order)) << ::testing::PrintToString(with_popup);
  shoot(game, w, "popup");
}

INSTANTIATE_TEST_SUITE_P(Windows, FrontShots, ::testing::Values(pw::Size{768, 1024}, pw::Size{720, 1280}),
                         [](const auto& p) {
                           return std::to_string(static_cast<int>(p.param.width)) + "x" +
                                  std::to_string(static_cast<int>(p.param.height));
                         });

}  // namespace
