// The one game state: each name of the game's documents is its own field of the state, and a
// reset brings every field back to its launch value.
#include "shell/Globals.h"

#include "pw/layer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GameState, EachNameIsItsOwnFieldAndAResetRestoresTheLaunchValues) {
  reset_globals();
  // Every name written with a value of its own (none of them a launch value) ...
  int n = 100;
  for (int* field : {&LanguageID, &sound, &music, &level_no, &makeover_character_no, &dressup_character_no,
                     &menu_close, &shirt_click, &paint_click, &hat_click, &goggle_click, &shoes_click})
    *field = ++n;
  sound_flag = menu_close_flag = false;
  isMultiOpened = isMultiFromHomeScreen = true;
  ScalePixels = 85.0f;
  IsScaleWithAnimation = true;
  auto main = pw::Layer::create(), level = pw::Layer::create(), character = pw::Layer::create();
  language = main.get();
  language_LevelScreen = level.get();
  language_CharacterScreen = character.get();

  // ... lands in the field of that name.
  const GameState& s = game_state;
  EXPECT_EQ((std::vector<int>{s.LanguageID, s.sound, s.music, s.level_no, s.makeover_character_no,
                              s.dressup_character_no, s.menu_close, s.shirt_click, s.paint_click, s.hat_click,
                              s.goggle_click, s.shoes_click}),
            (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112}));
  EXPECT_FALSE(s.sound_flag);
  EXPECT_FALSE(s.menu_close_flag);
  EXPECT_TRUE(s.isMultiOpened);
  EXPECT_TRUE(s.isMultiFromHomeScreen);
  EXPECT_EQ(s.ScalePixels.load(), 85.0f);
  EXPECT_TRUE(s.IsScaleWithAnimation.load());
  EXPECT_EQ(s.language, main.get());
  EXPECT_EQ(s.language_LevelScreen, level.get());
  EXPECT_EQ(s.language_CharacterScreen, character.get());

  reset_globals();
  EXPECT_EQ(LanguageID, kLanguageEnglish);
  for (int v : {sound, music, level_no, makeover_character_no, dressup_character_no, menu_close, shirt_click,
                paint_click, hat_click, goggle_click, shoes_click})
    EXPECT_EQ(v, 1);
  EXPECT_TRUE(sound_flag);
  EXPECT_TRUE(menu_close_flag);
  EXPECT_FALSE(isMultiOpened);
  EXPECT_FALSE(isMultiFromHomeScreen);
  EXPECT_EQ(ScalePixels.load(), 100.0f);
  EXPECT_FALSE(IsScaleWithAnimation.load());
  EXPECT_EQ(language, nullptr);
  EXPECT_EQ(language_LevelScreen, nullptr);
  EXPECT_EQ(language_CharacterScreen, nullptr);
}

}  // namespace
