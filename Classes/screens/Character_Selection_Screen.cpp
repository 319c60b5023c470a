#include "screens/Character_Selection_Screen.h"

#include "makeover/Makeover_Playarea.h"
#include "screens/LanguageSelection.h"
#include "screens/Level_Screen.h"
#include "screens/Main_Screen.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/log.h"
#include "pw/particle_library.h"

namespace {

constexpr const char* kPlayBurstFile = "Play_btn_particale.plist";

enum Tag { kBack = 101, kFirstCharacter = 102, kDog = 106, kLanguage = 111 };

// A flying button, and the character it chooses (0: none).
struct ButtonLayout {
  EnteringButton button;
  int character;
};

// The back and language buttons, in the order they are added.
constexpr ButtonLayout kFrameButtons[] = {
    {{kBack, "privios.png", {-500, 1200}, {60, 956}, 1.0f, {0.8f, 0.9f, 1.0f}}, 0},
    {{kLanguage, "multy.png", {800, 1200}, {160, 956}, 1.0f, {0.8f, 0.9f, 1.0f}}, 0},
};

// The characters, in the order they are added. The picture numbers do not follow the character
// numbers: character 1 is "2.png", character 4 is "1.png".
constexpr ButtonLayout kCharacterButtons[] = {
    {{102, "2.png", {-500, 1200}, {215, 750}, 0.85f, {0.75f, 0.8f, 0.85f}}, 1},
    {{103, "3.png", {900, 1200}, {555, 750}, 0.85f, {0.75f, 0.8f, 0.85f}}, 2},
    {{104, "4.png", {-500, -500}, {215, 465}, 0.85f, {0.75f, 0.8f, 0.85f}}, 3},
    {{105, "1.png", {-200, 1200}, {555, 465}, 0.85f, {0.75f, 0.8f, 0.85f}}, 4},
    {{kDog, "dog.png", {390, -500}, {390, 200}, 0.85f, {0.75f, 0.8f, 0.85f}}, 5},
};

constexpr float kPressFactor = 1.3f;

}  // namespace

std::shared_ptr<Character_Selection_Screen> Character_Selection_Screen::create() {
  return make_screen<Character_Selection_Screen>();
}
std::shared_ptr<pw::Scene> Character_Selection_Screen::scene() {
  return make_screen_scene<Character_Selection_Screen>("Character_Selection_Screen");
}

bool Character_Selection_Screen::init() {
  return init_frame([this] {
    // A popup can only be open over a running screen: one left open on a screen that has since
    // been replaced died with it.
    isMultiOpened = false;
    // Every visit starts from character 1 for both play scenes.
    dressup_character_no = 1;
    makeover_character_no = 1;
    send_screen_hit(this, "Character_Selection_Screen");
    // What play brings in later: the burst of a chosen button, the language popup.
    pw::ParticleLibrary::shared().get(kPlayBurstFile);
    LanguageSelection::preload();
    shirt_click = paint_click = goggle_click = hat_click = shoes_click = 1;

    demoClass::VuskPromotion_ShowMoreButton();
    demoClass::VuskPromotion_ShowHomeScreenPopup(false);

    pw::Audio& audio = pw::Audio::shared();
    if (sound == 1) {
      audio.stop_music();
      audio.play_music("LEVEL SCREEN.mp3", true);
      audio.set_music_volume(0.2f);
    }

    background = add_background("bg.png");
    audio.set_music_volume(sound == 1 ? 0.2f : 0.0f);

    back_item = add_entering_button(kFrameButtons[0].button, [this](pw::MenuItem* i) { menuaction(i); });
    language_item = add_entering_button(kFrameButtons[1].button, [this](pw::MenuItem* i) { menuaction(i); });
    makeover_character_menu();
    return true;
  });
}

void Character_Selection_Screen::makeover_character_menu() {
  for (int i = 0; i < 5; ++i)
    character_items[i] = add_entering_button(kCharacterButtons[i].button, [this](pw::MenuItem* it) { menuaction(it); });
}

void Character_Selection_Screen::menuaction(pw::MenuItem* item) {
  const int tag = item->tag();
  if (tag == kBack) {
    press_feedback(back_item, "OTHER  BUTTON.mp3", kPressFactor);
    schedule_once(&Character_Selection_Screen::previus_screen, 1.0f);
    return;
  }
  if (tag >= kFirstCharacter && tag <= kDog) {
    const ButtonLayout& b = kCharacterButtons[tag - kFirstCharacter];
    // The first choice counts: no character button reacts any more.
    for (pw::MenuItem* c : character_items) c->set_enabled(false);
    auto burst = pw::ParticleSystem::create(kPlayBurstFile);
    burst->set_position(design(b.button.end.x, b.button.end.y));
    burst->set_scale(element_scale());
    choice_particle = add_child(burst, 3);
    // The dog has no dress-up: dressup_character_no keeps this visit's 1.
    makeover_character_no = b.character;
    if (tag != kDog) dressup_character_no = b.character;
    press_feedback(character_items[tag - kFirstCharacter], "Partical.mp3", kPressFactor);
    if (tag == kDog)
      schedule_once(&Character_Selection_Screen::direct_next_screen, 1.0f);
    else
      schedule_once(&Character_Selection_Screen::next_screen, 1.0f);
    return;
  }
  if (tag == kLanguage && !isMultiOpened) {
    isMultiOpened = true;
    demoClass::VuskPromotion_HideMoreButton();
    press_feedback(language_item, "OTHER  BUTTON.mp3", kPressFactor);
    auto popup = LanguageSelection::create();
    if (!popup) {
      pw::log_warning("Character_Selection_Screen: the language popup could not be built");
      isMultiOpened = false;
      return;
    }
    language_CharacterScreen = add_child(popup, 2000);
  }
}

void Character_Selection_Screen::next_screen() { pw::Director::shared().replace_scene(Level_Screen::scene()); }

void Character_Selection_Screen::direct_next_screen() {
  pw::Director::shared().page_turn(Makeover_Playarea::scene(), false);
}

void Character_Selection_Screen::previus_screen() { pw::Director::shared().page_turn(Main_Screen::scene(), true); }


void Character_Selection_Screen::back_key_pressed() {
  if (close_language_popup(language_CharacterScreen)) return;
  pw::Audio::shared().stop_all_effects();
  pw::Director::shared().replace_scene(Main_Screen::scene());
}
