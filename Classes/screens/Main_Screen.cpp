/*
 * Builds the animated home screen and reacts to its buttons, to touches on the title and the
 * radio, and to the back key. build_content resets the shared flags, loads what is needed later,
 * then adds the picture groups in drawing order and gives most nodes several endless actions that
 * run side by side, each changing a different property. Presses on the two buttons arrive in
 * menuaction, while the title and radio are plain sprites hit-tested in touches_began. The globals
 * sound, isMultiOpened and isMultiFromHomeScreen carry state between this screen, the language
 * popup and the other screens.
 */
#include "screens/Main_Screen.h"

#include "screens/LanguageSelection.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"
#include "shell/demoClass.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/log.h"
#include "pw/particle_library.h"

namespace {

using pw::ActionPtr;
using pw::Easing;

ActionPtr elastic(const ActionPtr& a) { return pw::eased(a, Easing::elastic_out); }
ActionPtr elastic_in_out(const ActionPtr& a) { return pw::eased(a, Easing::elastic_in_out); }
ActionPtr bounce(const ActionPtr& a) { return pw::eased(a, Easing::bounce_out); }
ActionPtr bounce_in_out(const ActionPtr& a) { return pw::eased(a, Easing::bounce_in_out); }
// A hop on the spot: three jumps of `height` within `seconds`.
ActionPtr hop(float seconds, float height) { return pw::jump_by(seconds, {0, 0}, height, 3); }
ActionPtr forever(const ActionPtr& a) { return pw::repeat_forever(a); }

// The clouds drift along their legs and start over; a leg of 0 s is a jump back without easing.
struct CloudLeg {
  // The target is in design coordinates; build_sky converts it to window coordinates when it makes
  // the action.
  float seconds, x, y;
};
struct CloudPath {
  float x, y, factor;
  std::vector<CloudLeg> legs;
};
// Each path's last leg brings the cloud back to its start or close to it, so the endless loop
// shows no extra jump. The first cloud drifts for 7 + 7 s, then jumps from x 680 to 100. The third
// jumps to x -10 and drifts in from there, ending at y 680, so only its first round starts from
// 669.
const std::array<CloudPath, 3>& cloud_paths() {
  static const std::array<CloudPath, 3> paths{{
      {100, 1000, 1.0f, {{7, 400, 1000}, {7, 680, 1100}, {0, 100, 1000}}},
      {780, 800, 1.0f, {{9, 200, 950}, {7, 100, 950}, {7, -1, 900}, {0, 780, 800}}},
      {148, 669, 0.7f, {{7, 448, 680}, {7, 668, 750}, {7, 768, 800}, {0, -10, 800}, {7, 148, 680}}},
  }};
  return paths;
}

// The play button, its shadow and the language button pop up after 2 s, then hop and rock.
void run_button_show(pw::Node* node, float s) {
  // Hidden growth for 2 s, then 0.5 s up to 1.2 times the size and 0.5 s back to s, so the button
  // has settled after 3 s.
  node->run_action(pw::sequence({pw::delay(2), bounce(pw::scale_to(0.5f, s * 1.2f)), bounce(pw::scale_to(0.5f, s))}));
  // One round takes 2.5 + 2.5 + 3 * 0.5 = 6.5 s. It ends at angle 0, so the next wait starts
  // upright. The play button and its shadow stay in step because both get these same timings.
  node->run_action(forever(pw::sequence({pw::delay(2.5f), elastic(hop(2.5f, 20)), bounce(pw::rotate_to(0.5f, 5)),
                                         bounce(pw::rotate_to(0.5f, -5)), bounce(pw::rotate_to(0.5f, 0))})));
}

// The kid and the dog run in, then bob and breathe.
void run_runner(pw::Node* node, pw::Vec2 to, float s) {
  // The target is absolute, so only the first 2 s show a run; later rounds end at the same point
  // again.
  node->run_action(forever(bounce_in_out(pw::move_to(2, to))));
  node->run_action(forever(elastic(hop(3, 5))));
  // A breath lasts 12 s and passes through 0.8, 0.9, 1 and 0.9 times s.
  node->run_action(forever(pw::sequence({pw::scale_to(3, s * 0.8f), pw::scale_to(3, s * 0.9f), pw::scale_to(3, s),
                                         pw::scale_to(3, s * 0.9f)})));
}

// The radio and the clothes rise from below, then hop and squash every few seconds.
void run_riser(pw::Node* node, pw::Vec2 to, float pause, float s) {
  // The hop lasts 2 s and the stretch with its return 1 + 1 s, both after the same pause, so the
  // two loops keep step: every 4 s for the radio (pause 2), every 7 s for the clothes (pause 5).
  // Changing one duration alone would let them drift apart.
  node->run_action(forever(bounce_in_out(pw::move_to(2, to))));
  node->run_action(forever(pw::sequence({pw::delay(pause), elastic(hop(2, 20))})));
  node->run_action(forever(pw::sequence(
      {pw::delay(pause), elastic(pw::scale_to(1, s * 0.8f, s * 1.2f)), elastic(pw::scale_to(1, s, s))})));
}

// A flower swings in from the side, turning once, then sways between two angles.
void run_flower(pw::Node* node, pw::Vec2 to, float first_angle, float second_angle, float s) {
  node->run_action(pw::spawn({elastic_in_out(pw::move_to(4.5f, to)), elastic_in_out(pw::scale_to(4.5f, s)),
                              elastic_in_out(pw::rotate_by(4.5f, 360))}));
  // The leading scale step covers the 4.5 s of the entry above, so the sway does not fight the
  // full turn. In later rounds the size is already s and the step acts as a rest, which makes a
  // round 13.5 s.
  node->run_action(forever(pw::sequence({elastic_in_out(pw::scale_to(4.5f, s)),
                                         elastic_in_out(pw::rotate_to(4.5f, first_angle)),
                                         elastic_in_out(pw::rotate_to(4.5f, second_angle))})));
}

constexpr int kTitleZ = 1;
constexpr const char* kNoteFiles[] = {"note_lightBlue.plist", "note_green.plist", "note_pink.plist"};
constexpr const char* kPlayBurstFile = "Play_btn_particale.plist";

}  // namespace

bool Main_Screen::init() {
  return init_frame([this] { return build_content(); });
}

// The order matters: siblings of equal z are drawn as they are added, so the background comes
// first, and run_title_entry needs the sprite that build_title creates.
bool Main_Screen::build_content() {
  // A popup opened on the screen this one replaces died with it.
  isMultiOpened = false;
  title_ready = true;
  send_screen_hit(this, "Main_Screen");
  // What play brings in later: the notes, the play button's burst, the language popup.
  for (const char* file : kNoteFiles) pw::ParticleLibrary::shared().get(file);
  pw::ParticleLibrary::shared().get(kPlayBurstFile);
  LanguageSelection::preload();
  start_music();
  demoClass::VuskPromotion_ShowMoreButton();
  demoClass::VuskPromotion_ShowHomeScreenPopup(true);
  // Character_Selection_Screen resets the same five globals, so a visit to either screen starts
  // them at 1.
  shirt_click = paint_click = goggle_click = hat_click = shoes_click = 1;

  background = add_background("main_bg.png");
  build_sky();
  build_title();
  build_garden();
  build_buttons();
  run_title_entry();

  schedule_once(&Main_Screen::title_speak, 0.1f);
  // The radio takes 2 s to rise, so the notes appear when it has arrived.
  schedule_once(&Main_Screen::radio_particles, 2.0f);
  return true;
}

// With the sound off this returns before touching the audio at all. The volume is set after the
// track has been started.
void Main_Screen::start_music() {
  if (sound != 1) return;
  pw::Audio& audio = pw::Audio::shared();
  audio.stop_music();
  audio.play_music("MAIN SCREEN.mp3", true);
  audio.set_music_volume(0.2f);
}

void Main_Screen::build_sky() {
  float s = element_scale();
  sun = add_sprite("sun.png", 712, 980);
  // A round is 6 s: grow, one full turn, shrink. The turn is relative and ends at the angle it
  // began with.
  sun->run_action(forever(pw::sequence({elastic(pw::scale_to(2, s * 1.3f)), elastic(pw::rotate_by(2, 360)),
                                        elastic(pw::scale_to(2, s * 1.1f))})));

  // The index also picks the path, so clouds must not hold more entries than the three paths.
  for (std::size_t i = 0; i < clouds.size(); ++i) {
    const CloudPath& path = cloud_paths()[i];
    clouds[i] = add_sprite("cloude.png", path.x, path.y, path.factor);
    std::vector<ActionPtr> legs;
    for (const CloudLeg& leg : path.legs) {
      ActionPtr move = pw::move_to(leg.seconds, design(leg.x, leg.y));
      legs.push_back(leg.seconds > 0 ? elastic(move) : move);
    }
    clouds[i]->run_action(forever(pw::sequence(legs)));
  }
}

void Main_Screen::build_title() {
  // Above the garden: the flowers swing behind the letters, not across them.
  title_picture = add_sprite(title_picture_for(LanguageID), 385, 660, 1.0f, kTitleZ);
  // Anchored at the bottom centre, so the flattening in run_title_entry collapses the letters onto
  // their base line. Scale 0 hides the title until that entry grows it.
  title_picture->set_anchor({0.5f, 0.0f});
  title_picture->set_scale(0);

  debug_title = add_sprite("pommelwick_test.png", 147, 788, 0.75f, -1);
}

void Main_Screen::build_garden() {
  float s = element_scale();
  flower_2 = add_sprite("flower-2.png", 1100, 700);
  flower_2->set_anchor({0.5f, 0.0f});
  flower_2->set_scale(0);
  // The two flowers cross the screen in opposite directions, this one from x 1100 to 140, and sway
  // by mirrored angles: -50 and 100 here, 50 and -100 for flower_1.
  run_flower(flower_2, design(140, 700), -50, 100, s);

  flower_1 = add_sprite("flower1.png", -100, 700);
  flower_1->set_anchor({0.5f, 0.0f});
  flower_1->set_scale(0);
  run_flower(flower_1, design(620, 700), 50, -100, s);

  kid = add_sprite("kid.png", 1100, 220);
  kid->set_anchor({0.5f, 0.0f});
  run_runner(kid, design(600, 220), s);

  dog = add_sprite("dog_image.png", -300, 490);
  run_runner(dog, design(70, 490), s);

  radio_picture = add_sprite("sound.png", 475, -500);
  radio_picture->set_anchor({0.5f, 0.0f});
  run_riser(radio_picture, design(475, 160), 2, s);

  clothes_picture = add_sprite("cloths.png", 683, -500);
  run_riser(clothes_picture, design(683, 160), 5, s);
}

void Main_Screen::build_buttons() {
  float s = element_scale();
  auto on_press = [this](pw::MenuItem* item) { menuaction(item); };

  auto play = pw::MenuItem::create("play.png", "play.png", on_press);
  play->set_anchor({0.5f, 1.0f});
  play->set_scale_x(0);
  // The item gets a menu of its own: the menu holds the place on the screen, while the hop, rock
  // and scale actions run on the item inside it.
  play_menu = add_child(pw::Menu::create());
  play_button = play_menu->add_item(play, 0, kPlayTag);
  play_menu->set_position(design(383, 616));
  run_button_show(play_button, s);

  play_shadow = add_child(pw::Sprite::create("play-shadow.png"));
  play_shadow->set_position(design(383, 352));
  play_shadow->set_anchor({0.5f, 1.0f});
  play_shadow->set_scale(1);
  run_button_show(play_shadow, s);

  auto multy = pw::MenuItem::create("multy.png", "multy.png", on_press);
  multy->set_anchor({0.5f, 1.0f});
  multy->set_scale(0);
  language_menu = add_child(pw::Menu::create());
  language_button = language_menu->add_item(multy, 0, kLanguageTag);
  language_menu->set_position(design(597, 740));
  run_button_show(language_button, s);
}

// The title takes the horizontal and vertical window factors separately instead of the single
// element_scale. Growth and spin end at 1.5 s, the height reaches 0 at 2 s and is back at 2.5 s,
// just when the delay of the endless loop runs out and the first hop begins.
void Main_Screen::run_title_entry() {
  float fx = factor_x(), fy = factor_y();
  // Spins in, squashes flat once and springs back, then hops and rocks every 5.5 s.
  title_picture->run_action(pw::scale_to(1.5f, fx, fy));
  title_picture->run_action(pw::rotate_by(1.5f, 360));
  title_picture->run_action(pw::sequence({pw::delay(1.5f), pw::scale_to(0.5f, fx, 0), pw::scale_to(0.5f, fx, fy)}));
  title_picture->run_action(forever(pw::sequence({pw::delay(2.5f), elastic(hop(2.5f, 20)),
                                                  bounce(pw::rotate_to(0.5f, 5)), bounce(pw::rotate_to(0.5f, -5)),
                                                  bounce(pw::rotate_to(0.5f, 0))})));
}

void Main_Screen::radio_particles() {
  float s = element_scale();
  for (const char* file : kNoteFiles) {
    auto notes = add_child(pw::ParticleSystem::create(file), 100);
    notes->set_position(design(475, 250));
    notes->set_scale(s);
    notes->run_action(forever(pw::sequence({pw::delay(2), elastic(hop(2, 20))})));
    // Read when the notes are created, so a sound switch made in the 2 s before that is respected;
    // later switches reach them through note_particles.
    notes->set_visible(sound == 1);
    note_particles.push_back(notes);
  }
}

void Main_Screen::title_speak() { pw::Audio::shared().play_effect("pommelwick.mp3"); }

// Timer that re-arms the title 1.5 s after a touch, so that its sound is not started again on top
// of itself by quick taps.
void Main_Screen::title_sound() { title_ready = true; }

void Main_Screen::next_button() { go_to(Screen::Character_Selection_Screen); }

void Main_Screen::menuaction(pw::MenuItem* item) {
  switch (item->tag()) {
    case kPlayTag: {
      play_particles = add_choice_burst({383, 500});
      press_feedback(play_button, "PLAY  BUTTON.mp3", 1.3f);
      schedule_once(&Main_Screen::next_button, 1.0f);
      break;
    }
    case kLanguageTag: {
      // open_over makes the same test, but only after the two lines below would have changed the
      // flag and hidden the host's popup for an opening that does not happen.
      if (isMultiOpened) break;
      // Tells the popup's close button to bring the host's home screen popup back as well as the
      // more-games button.
      isMultiFromHomeScreen = true;
      demoClass::VuskPromotion_ShowHomeScreenPopup(false);
      LanguageSelection::open_over(*this, language_button, 1.3f, language);
      break;
    }
    default:
      break;
  }
}

// Any value other than 1 counts as off and becomes 1. The music is only turned down to 0, not
// stopped, so it can be heard again from wherever it has got to.
void Main_Screen::toggle_sound() {
  pw::Audio& audio = pw::Audio::shared();
  bool on = sound != 1;
  sound = on ? 1 : 0;
  for (pw::ParticleSystem* notes : note_particles) notes->set_visible(on);
  audio.set_effects_volume(on ? 1.0f : 0.0f);
  audio.set_music_volume(on ? 0.3f : 0.0f);
}

void Main_Screen::touches_began(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  take_touch(touches);
  // title_ready drops repeated taps until title_sound sets it again. The wobble takes 3 * 0.1 =
  // 0.3 s and ends upright.
  if (title_picture->bounding_box().contains(touch_location) && title_ready) {
    title_ready = false;
    title_picture->run_action(pw::repeat(pw::sequence({pw::rotate_to(0.05f, 5), pw::rotate_to(0.05f, 0)}), 3));
    pw::Audio::shared().play_effect("pommelwick.mp3");
    schedule_once(&Main_Screen::title_sound, 1.5f);
  }
  // Tested independently of the title, so a touch inside both boxes triggers both.
  if (radio_picture->bounding_box().contains(touch_location)) toggle_sound();
}

void Main_Screen::touches_moved(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  take_touch(touches);
  debug_title->set_position(touch_location);
}

void Main_Screen::touches_ended(const std::vector<pw::Touch>& touches) { take_touch(touches); }

// With a popup open the key does what the close button does to the flags and the host, but removes
// the popup from the screen instead of parking it. The parent test ensures that only a child of
// this screen is removed, and the handle is cleared because it must not outlive the node.
void Main_Screen::back_key_pressed() {
  if (isMultiOpened) {
    isMultiOpened = false;
    isMultiFromHomeScreen = false;
    demoClass::VuskPromotion_ShowMoreButton();
    demoClass::VuskPromotion_ShowHomeScreenPopup(true);
    if (language && language->parent() == this) remove_child(language);
    language = nullptr;
    return;
  }
  pw::log("Back Key Click in else");
  demoClass::getInstance();
}
