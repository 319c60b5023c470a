#pragma once
// The title screen: title music and the spoken name, a lively garden with the title picture in the
// current language, the play button (to the character screen), the language button (opens the
// language popup) and the radio that switches all sound on or off.
#include "shell/ScreenFrame.h"

#include "pw/menu.h"
#include "pw/particles.h"
#include "pw/sprite.h"

#include <array>
#include <memory>
#include <vector>

class Main_Screen : public ScreenFrame {
 public:
  // Tags of the two buttons.
  static constexpr int kPlayTag = 101;
  static constexpr int kLanguageTag = 103;

  static std::shared_ptr<Main_Screen> create() { return make_screen<Main_Screen>(); }
  static std::shared_ptr<pw::Scene> scene() { return make_screen_scene<Main_Screen>("Main_Screen"); }
  bool init();

  // Callback of the two buttons, by tag.
  void menuaction(pw::MenuItem* item);
  // Timers.
  void next_button();      // to the character screen
  void title_speak();      // the spoken name
  void title_sound();      // the title may wobble again
  void radio_particles();  // the notes rising from the radio

  void touches_began(const std::vector<pw::Touch>& touches) override;
  void touches_moved(const std::vector<pw::Touch>& touches) override;
  void touches_ended(const std::vector<pw::Touch>& touches) override;
  void back_key_pressed() override;
  // The M key is the radio.
  void sound_key() override { toggle_sound(); }

  // Handles to nodes owned by this layer.
  pw::Sprite* background = nullptr;
  pw::Sprite* sun = nullptr;
  std::array<pw::Sprite*, 3> clouds{};
  pw::Sprite* title_picture = nullptr;
  pw::Sprite* debug_title = nullptr;  // follows the finger, drawn under the background
  pw::Sprite* flower_2 = nullptr;
  pw::Sprite* flower_1 = nullptr;
  pw::Sprite* kid = nullptr;
  pw::Sprite* dog = nullptr;
  pw::Sprite* radio_picture = nullptr;
  pw::Sprite* clothes_picture = nullptr;
  pw::MenuItem* play_button = nullptr;
  pw::Menu* play_menu = nullptr;
  pw::Sprite* play_shadow = nullptr;
  pw::MenuItem* language_button = nullptr;
  pw::Menu* language_menu = nullptr;
  std::vector<pw::ParticleSystem*> note_particles;
  pw::ParticleSystem* play_particles = nullptr;
  // A tap on the title may start its wobble.
  bool title_ready = true;

 private:
  bool build_content();
  void start_music();
  void build_sky();
  void build_title();
  void build_garden();
  void build_buttons();
  void run_title_entry();
  // Sound on or off from the radio.
  void toggle_sound();
};
