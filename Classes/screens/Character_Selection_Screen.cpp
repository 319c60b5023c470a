#include "screens/Character_Selection_Screen.h"

#include "screens/LanguageSelection.h"
#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Navigation.h"
#include "shell/demoClass.h"

#include "pw/audio.h"
#include "pw/director.h"
#include "pw/log.h"
#include "pw/particle_library.h"

namespace {

constexpr const char* kPlayBurstFile = "Play_btn_particale.plist";

enum Tag { kBack = 101, kFirstCharacter = 102, kDog = 106, kLanguage = 111 };

// In the order they are added (and drawn): back, language, then the five characters. A character's
// number follows its tag (102 is character 1, the dog 106 is 5) but not its picture: character 1
// is "2.png", character 4 is "1.png".
constexpr EnteringButton kButtons[] = {
    {kBack, "privios.png", {-500, 1200}, {60, 956}, 1.0f, {0.8f, 0.9f, 1.0f}},
    {kLanguage, "multy.png", {800, 1200}, {160, 956}, 1.0f, {0.8f, 0.9f, 1.0f}},
    {102, "2.png", {-500, 1200}, {215, 750}, 0.85f, {0.75f, 0.8f, 0.85f}},
    {103, "3.png", {900, 1200}, {555, 750}, 0.85f, {0.75f, 0.8f, 0.85f}},
    {104, "4.png", {-500, -500}, {215, 465}, 0.85f, {0.75f, 0.8f, 0.85f}},
    {105, "1.png", {-200, 1200}, {555, 465}, 0.85f, {0.75f, 0.8f, 0.85f}},
    {kDog, "dog.png", {390, -500}, {390, 200}, 0.85f, {0.75f, 0.8f, 0.85f}},
};
constexpr int kFirstCharacterButton = 2;  // its index in kButtons

const EnteringButton& character_button(int tag) { return kButtons[kFirstCharacterButton + tag - kFirstCharacter]; }
int character_of(int tag) { return tag - kFirstCharacter + 1; }

constexpr float kPressFactor = 1.3f;

}  // namespace

std::shared_ptr<Character_Selection_Screen> Character_Selection_Screen::create() {
  return make_screen<Character_Selection_Screen>();
}
std::shared_ptr<pw::Scene> Character_Selection_Screen::scene() {
  return make_screen_scene<Character_Selection_Screen>("Character_Selection_Screen");
}
std::span<const EnteringButton> Character_Selection_Screen::entering_buttons() { return kButtons; }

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

    back_item = add_entering_button(kButtons[0], [this](pw::MenuItem* i) { menuaction(i); });
    language_item = add_entering_button(kButtons[1], [this](pw::MenuItem* i) { menuaction(i); });
    makeover_character_menu();
    return true;
  });
}

void Character_Selection_Screen::makeover_character_menu() {
  for (int i = 0; i < 5; ++i)
    character_items[i] =
        add_entering_button(kButtons[kFirstCharacterButton + i], [this](pw::MenuItem* it) { menuaction(it); });
}

void Character_Selection_Screen::menuaction(pw::MenuItem* item) {
  const int tag = item->tag();
  if (tag == kBack) {
    press_feedback(back_item, "OTHER  BUTTON.mp3", kPressFactor);
    schedule_once(&Character_Selection_Screen::previus_screen, 1.0f);
    return;
  }
  if (tag >= kFirstCharacter && tag <= kDog) {
    // The first choice counts: no character button reacts any more.
    for (pw::MenuItem* c : character_items) c->set_enabled(false);
    choice_particle = add_choice_burst(character_button(tag).end);
    // The dog has no dress-up: dressup_character_no keeps this visit's 1.
    makeover_character_no = character_of(tag);
    if (tag != kDog) dressup_character_no = character_of(tag);
    press_feedback(character_items[tag - kFirstCharacter], "Partical.mp3", kPressFactor);
    if (tag == kDog) {
      prepare(Screen::Makeover_Playarea);
      schedule_once(&Character_Selection_Screen::direct_next_screen, 1.0f);
    } else
      schedule_once(&Character_Selection_Screen::next_screen, 1.0f);
    return;
  }
  if (tag == kLanguage) LanguageSelection::open_over(*this, language_item, kPressFactor, language_CharacterScreen);
}

void Character_Selection_Screen::next_screen() { go_to(Screen::Level_Screen); }

void Character_Selection_Screen::direct_next_screen() { go_to(Screen::Makeover_Playarea, PageTurn::forwards); }

void Character_Selection_Screen::previus_screen() { go_to(Screen::Main_Screen, PageTurn::backwards); }

void Character_Selection_Screen::back_key_pressed() {
  if (close_language_popup(language_CharacterScreen)) return;
  pw::Audio::shared().stop_all_effects();
  go_to(Screen::Main_Screen);
}
