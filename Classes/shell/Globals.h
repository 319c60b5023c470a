#pragma once
// The game's global state: everything that passes between screens, gathered in one object whose
// default member values are the launch values, so a launch (or a test launching again) is one
// assignment. Only the language choice persists, in the settings store. The game's code reads and
// writes the fields by the names of the game's documents: each of those names is a reference to
// the field of the one state.
#include <atomic>

namespace pw {
class Layer;
}

// LanguageID values with a meaning of their own (0..9 and 10 are the languages the popup offers).
constexpr int kLanguageEnglish = 10;
// Hindi: only the player's own choice gives it, never the device's language.
constexpr int kLanguageHindi = 9;
// A device language the game does not offer (Italian, Hungarian, Portuguese): the default title.
constexpr int kLanguageOther = 11;

// A value the host's calls write, which may come on another thread: atomic, yet copied with the
// rest of the state.
template <class T>
class HostWritten {
 public:
  constexpr HostWritten(T value) : value_(value) {}
  HostWritten(const HostWritten& other) : value_(other.load()) {}
  HostWritten& operator=(const HostWritten& other) {
    value_.store(other.load());
    return *this;
  }
  HostWritten& operator=(T value) {
    value_.store(value);
    return *this;
  }
  T load() const { return value_.load(); }
  T exchange(T value) { return value_.exchange(value); }
  operator T() const { return load(); }

 private:
  std::atomic<T> value_;
};

struct GameState {
  int LanguageID = kLanguageEnglish;  // 0..11, see the language table
  int sound = 1;                      // 1 sound on, 0 off
  bool sound_flag = true;             // settle flag of the play scenes' sound buttons
  int music = 1;                      // gate of the makeover's looping tool sounds; never changed
  int level_no = 1;                   // 1 dress-up, 2 makeover
  int makeover_character_no = 1;      // 1..5 (5 is the dog)
  int dressup_character_no = 1;       // 1..4
  int menu_close = 1;                 // play scenes' settings menu: 1 shown, 0 folded away
  bool menu_close_flag = true;        // settle flag of that menu
  int shirt_click = 1;                // current items of the dress-up scene, 1..10
  int paint_click = 1;
  int hat_click = 1;
  int goggle_click = 1;
  int shoes_click = 1;
  HostWritten<float> ScalePixels = 100.0f;           // vertical scale of every screen, percent
  HostWritten<bool> IsScaleWithAnimation = false;    // a new ScalePixels waits to be animated
  bool isMultiOpened = false;                        // a language popup is open on the current screen
  bool isMultiFromHomeScreen = false;                // ... and it was opened from the main screen
  pw::Layer* language = nullptr;                     // the popup opened on the main screen (not owned)
  pw::Layer* language_LevelScreen = nullptr;         // ... on the level screen
  pw::Layer* language_CharacterScreen = nullptr;     // ... on the character screen
};

// The one state of the game.
extern GameState game_state;

extern int& LanguageID;
extern int& sound;
extern bool& sound_flag;
extern int& music;
extern int& level_no;
extern int& makeover_character_no;
extern int& dressup_character_no;
extern int& menu_close;
extern bool& menu_close_flag;
extern int& shirt_click;
extern int& paint_click;
extern int& hat_click;
extern int& goggle_click;
extern int& shoes_click;
extern HostWritten<float>& ScalePixels;
extern HostWritten<bool>& IsScaleWithAnimation;
extern bool& isMultiOpened;
extern bool& isMultiFromHomeScreen;
extern pw::Layer*& language;
extern pw::Layer*& language_LevelScreen;
extern pw::Layer*& language_CharacterScreen;

// Every field back to its launch value (a new process; tests that launch the game again).
void reset_globals();

// Title pictures by LanguageID.
const char* title_picture_for(int language_id);
// The LanguageID of a device language code ("fr" -> 1); English for codes the game does not know.
int language_id_for_device(const char* iso639_code);
// The LanguageID of a language the player names ("hi" -> 9): as a device language, and Hindi too,
// which no device language gives.
int language_id_for_choice(const char* iso639_code);
