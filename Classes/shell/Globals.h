#pragma once
// The game's global state: everything that passes between screens. All of it starts with the
// values in Globals.cpp at every launch; only the language choice persists (in the settings store).
#include <atomic>

namespace pw {
class Layer;
}

extern int LanguageID;            // 0..11, see the language table (10 English, 11 other)
extern int sound;                 // 1 sound on, 0 off
extern bool sound_flag;           // settle flag of the play scenes' sound buttons
extern int music;                 // gate of the makeover's looping tool sounds; never changed
extern int level_no;              // 1 dress-up, 2 makeover
extern int makeover_character_no; // 1..5 (5 is the dog)
extern int dressup_character_no;  // 1..4
extern int menu_close;            // play scenes' settings menu: 1 shown, 0 folded away
extern bool menu_close_flag;      // settle flag of that menu
extern int shirt_click;           // current items of the dress-up scene, 1..10
extern int paint_click;
extern int hat_click;
extern int goggle_click;
extern int shoes_click;
// Written by the host's calls, which may come on another thread: atomic.
extern std::atomic<float> ScalePixels;           // vertical scale of every screen, percent
extern std::atomic<bool> IsScaleWithAnimation;   // a new ScalePixels waits to be animated
extern bool isMultiOpened;          // a language popup is open on the current screen
extern bool isMultiFromHomeScreen;  // ... and it was opened from the main screen
extern pw::Layer* language;                  // the popup opened on the main screen (not owned)
extern pw::Layer* language_LevelScreen;      // ... on the level screen
extern pw::Layer* language_CharacterScreen;  // ... on the character screen

// Every global back to its launch value (a new process; tests that launch the game again).
void reset_globals();

// Title pictures by LanguageID.
const char* title_picture_for(int language_id);
// The LanguageID of a device language code ("fr" -> 1); 10 for codes the game does not know.
int language_id_for_device(const char* iso639_code);
