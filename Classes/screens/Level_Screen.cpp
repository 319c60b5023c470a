/*
 * Flies in a table of buttons and turns a press into a delayed change of scene. The build inside
 * init_frame keeps a handle to each button; menuaction then reads the pressed tag, gives the
 * feedback and schedules one of the timer methods, so that the bounce and the burst can be seen
 * before go_to runs. The chosen mode is left in the global level_no. isMultiOpened is shared with
 * LanguageSelection, which opens a popup only while it is false, so the build has to clear it.
 */
#include "screens/Level_Screen.h"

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

enum Tag { kBack = 101, kDressUp = 102, kMakeover = 103, kLanguage = 111 };

// In the order they are added (and drawn).
constexpr EnteringButton kButtons[] = {
    {kBack, "privios.png", {-500, 1200}, {60, 956}, 1.0f, {0.8f, 0.9f, 1.0f}},
    {kLanguage, "multy.png", {800, 1200}, {160, 956}, 1.0f, {0.8f, 0.9f, 1.0f}},
    {kDressUp, "changes_DressUp.png", {570, -1450}, {570, 250}, 0.9f, {0.7f, 0.8f, 0.9f}},
    {kMakeover, "changes_Makeover.png", {250, 1450}, {210, 600}, 0.9f, {0.7f, 0.8f, 0.9f}},
};

// Linear search by tag. menuaction asks only for the two mode buttons: 103 finds the makeover row,
// so the burst appears at {210, 600}, where that button comes to rest. A tag that is not in the
// table gets the back button's row, which keeps the returned reference valid.
const EnteringButton& layout_of(int tag) {
  for (const EnteringButton& b : kButtons)
    if (b.tag == tag) return b;
  return kButtons[0];
}

constexpr float kPressFactor = 1.1f;

}  // namespace

std::shared_ptr<Level_Screen> Level_Screen::create() { return make_screen<Level_Screen>(); }
std::shared_ptr<pw::Scene> Level_Screen::scene() { return make_screen_scene<Level_Screen>("Level_Screen"); }
std::span<const EnteringButton> Level_Screen::entering_buttons() { return kButtons; }

bool Level_Screen::init() {
  return init_frame([this] {
    // A popup can only be open over a running screen: one left open on a screen that has since
    // been replaced died with it.
    isMultiOpened = false;
    demoClass::VuskPromotion_ShowMoreButton();
    demoClass::VuskPromotion_ShowHomeScreenPopup(false);
    send_screen_hit(this, "Level_Screen");
    // What play brings in later: the burst of a chosen button, the language popup.
    pw::ParticleLibrary::shared().get(kPlayBurstFile);
    LanguageSelection::preload();

    background = add_background("bg.png");

    demoClass::VuskPromotion_ShowMoreButton();
    demoClass::ShowFullScreenAd();

    // The character screen's track plays on; only its volume follows the sound switch.
    pw::Audio::shared().set_music_volume(sound == 1 ? 0.2f : 0.0f);

    for (const EnteringButton& b : kButtons) {
      pw::MenuItem* raw = add_entering_button(b, [this](pw::MenuItem* i) { menuaction(i); });
      // menuaction uses these handles without a null test, so each button it handles needs its
      // case here.
      switch (b.tag) {
        case kBack: back_item = raw; break;
        case kLanguage: language_item = raw; break;
        case kDressUp: dressup_item = raw; break;
        case kMakeover: makeover_item = raw; break;
      }
    }
    return true;
  });
}

void Level_Screen::menuaction(pw::MenuItem* item) {
  const int tag = item->tag();
  switch (tag) {
    case kBack:
      press_feedback(back_item, "OTHER  BUTTON.mp3", kPressFactor);
      schedule_once(&Level_Screen::previus_screen, 1.5f);
      break;
    case kDressUp:
    case kMakeover: {
      // The first choice counts: both mode buttons stop reacting.
      dressup_item->set_enabled(false);
      makeover_item->set_enabled(false);
      choice_particle = add_choice_burst(layout_of(tag).end);
      const bool dressup = tag == kDressUp;
      // Set at the press, a second before the scene changes: 1 for dress-up, 2 for makeover.
      level_no = dressup ? 1 : 2;
      press_feedback(dressup ? dressup_item : makeover_item, "Partical.mp3", kPressFactor);
      if (dressup) {
        schedule_once(&Level_Screen::dressup_next_screen, 1.0f);
      } else {
        prepare(Screen::Makeover_Playarea);
        schedule_once(&Level_Screen::makeover_next_screen, 1.0f);
      }
      break;
    }
    case kLanguage:
      LanguageSelection::open_over(*this, language_item, kPressFactor, language_LevelScreen);
      break;
    default:
      break;
  }
}

void Level_Screen::previus_screen() { go_to(Screen::Character_Selection_Screen); }

void Level_Screen::dressup_next_screen() {
  demoClass::VuskPromotion_HideMoreButton();
  go_to(Screen::Dressup_Playarea);
}

void Level_Screen::makeover_next_screen() {
  demoClass::VuskPromotion_HideMoreButton();
  go_to(Screen::Makeover_Playarea);
}

// A popup closed here uses up the key press; the screen is left only when there was none to close.
// Unlike the on-screen back button, the key leaves at once, without the 1.5 s wait.
void Level_Screen::back_key_pressed() {
  if (close_language_popup(language_LevelScreen)) return;
  pw::Audio::shared().stop_all_effects();
  go_to(Screen::Character_Selection_Screen);
}
