#include "shell/Globals.h"

#include "shell/ContentLanguage.h"

#include <cstring>

int LanguageID = 10;
int sound = 1;
bool sound_flag = true;
int music = 1;
int level_no = 1;
int makeover_character_no = 1;
int dressup_character_no = 1;
int menu_close = 1;
bool menu_close_flag = true;
int shirt_click = 1;
int paint_click = 1;
int hat_click = 1;
int goggle_click = 1;
int shoes_click = 1;
std::atomic<float> ScalePixels{100.0f};
std::atomic<bool> IsScaleWithAnimation{false};
bool isMultiOpened = false;
bool isMultiFromHomeScreen = false;
pw::Layer* language = nullptr;
pw::Layer* language_LevelScreen = nullptr;
pw::Layer* language_CharacterScreen = nullptr;

void reset_globals() {
  LanguageID = 10;
  sound = 1;
  sound_flag = true;
  music = 1;
  level_no = 1;
  makeover_character_no = 1;
  dressup_character_no = 1;
  menu_close = 1;
  menu_close_flag = true;
  shirt_click = paint_click = hat_click = goggle_click = shoes_click = 1;
  ScalePixels = 100.0f;
  IsScaleWithAnimation = false;
  isMultiOpened = false;
  isMultiFromHomeScreen = false;
  language = language_LevelScreen = language_CharacterScreen = nullptr;
  use_content_language(LanguageID);
}

const char* title_picture_for(int language_id) {
  static const char* titles[] = {
      "Chinese(Simplified).png", "French.png", "German.png", "Spanish.png", "Russian.png", "Korean.png",
      "Japanese.png", "Dutch.png", "Arabic.png", "hindi.png", "pommelwick_test.png", "pommelwick_test.png",
  };
  if (language_id < 0 || language_id > 11) return "pommelwick_test.png";
  return titles[language_id];
}

int language_id_for_device(const char* code) {
  static const struct {
    const char* code;
    int id;
  } table[] = {{"en", 10}, {"zh", 0}, {"fr", 1}, {"de", 2}, {"es", 3}, {"ru", 4}, {"ko", 5}, {"ja", 6},
               {"nl", 7},  {"ar", 8}, {"it", 11}, {"hu", 11}, {"pt", 11}};
  if (!code) return 10;
  for (const auto& e : table)
    if (std::strcmp(code, e.code) == 0) return e.id;
  return 10;
}
