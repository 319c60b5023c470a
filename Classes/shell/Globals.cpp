/*
 * Holds the one state object, the references that give its fields their global names, and the
 * lookups that turn language codes into ids and ids into title pictures. Code reads and writes the
 * fields through the references, so a reset overwrites the object in place and each name stays
 * bound.
 */
#include "shell/Globals.h"

#include "shell/ContentLanguage.h"

#include <cstring>

GameState game_state;

int& LanguageID = game_state.LanguageID;
int& sound = game_state.sound;
bool& sound_flag = game_state.sound_flag;
int& music = game_state.music;
int& level_no = game_state.level_no;
int& makeover_character_no = game_state.makeover_character_no;
int& dressup_character_no = game_state.dressup_character_no;
int& menu_close = game_state.menu_close;
bool& menu_close_flag = game_state.menu_close_flag;
int& shirt_click = game_state.shirt_click;
int& paint_click = game_state.paint_click;
int& hat_click = game_state.hat_click;
int& goggle_click = game_state.goggle_click;
int& shoes_click = game_state.shoes_click;
HostWritten<float>& ScalePixels = game_state.ScalePixels;
HostWritten<bool>& IsScaleWithAnimation = game_state.IsScaleWithAnimation;
bool& isMultiOpened = game_state.isMultiOpened;
bool& isMultiFromHomeScreen = game_state.isMultiFromHomeScreen;
pw::Layer*& language = game_state.language;
pw::Layer*& language_LevelScreen = game_state.language_LevelScreen;
pw::Layer*& language_CharacterScreen = game_state.language_CharacterScreen;

void reset_globals() {
  game_state = GameState{};
  // LanguageID already reads 10 here, through its reference; the assignment alone does not tell
  // the engine.
  use_content_language(LanguageID);
}

const char* title_picture_for(int language_id) {
  static const char* titles[] = {
      "Chinese(Simplified).png", "French.png", "German.png", "Spanish.png", "Russian.png", "Korean.png",
      "Japanese.png", "Dutch.png", "Arabic.png", "hindi.png", "pommelwick_test.png", "pommelwick_test.png",
  };
  // The upper bound is the last index of the 12 titles, so a new id needs both changed.
  if (language_id < 0 || language_id > kLanguageOther) return "pommelwick_test.png";
  return titles[language_id];
}

int language_id_for_device(const char* code) {
  static const struct {
    const char* code;
    int id;
  } table[] = {{"en", kLanguageEnglish}, {"zh", 0}, {"fr", 1}, {"de", 2}, {"es", 3}, {"ru", 4}, {"ko", 5},
               {"ja", 6}, {"nl", 7}, {"ar", 8}, {"it", kLanguageOther}, {"hu", kLanguageOther},
               {"pt", kLanguageOther}};
  if (!code) return kLanguageEnglish;
  // The match is exact: "pt" gives 11, while "fr-FR" or "sv" falls through to 10.
  for (const auto& e : table)
    if (std::strcmp(code, e.code) == 0) return e.id;
  return kLanguageEnglish;
}

int language_id_for_choice(const char* code) {
  // Tested first because the table has no "hi" and would answer 10.
  if (code && std::strcmp(code, "hi") == 0) return kLanguageHindi;
  return language_id_for_device(code);
}
