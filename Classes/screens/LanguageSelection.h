#pragma once
// The language popup: a dimmed backdrop, a box, a close button and eleven language buttons, laid
// over the main, character and level screens. The opening screen adds it as a child at z 2000 and
// keeps a plain pointer to it (language, language_CharacterScreen, language_LevelScreen); it sets
// isMultiOpened itself before adding it. Choosing a language stores it, tells the host and rebuilds
// the main screen; the close button parks the popup far outside the window, where it replaces the
// popup parked before it (a screen keeps one closed popup, not one per opening).
#include "pw/layer.h"
#include "pw/menu.h"

#include <memory>
#include <vector>

class ScreenFrame;

class LanguageSelection : public pw::Layer {
 public:
  // Tags of the buttons; a language button's tag is the LanguageID it selects (0..10).
  static constexpr int kBackdropTag = 1000;
  static constexpr int kCloseTag = 1001;
  static constexpr int kLanguageCount = 11;

  // Null when the popup cannot be built.
  static std::shared_ptr<LanguageSelection> create();
  // Decodes the popup's pictures: the screens that open it call this while they are built.
  static void preload();
  bool init();

  // What a screen's language button does, unless a popup is open already: marks one open, hides
  // the host's more-games button, gives `button` the press feedback (the click, a bounce to
  // `press_factor`) and adds a popup over `screen` at z 2000, its handle in `slot`. A popup that
  // cannot be built leaves a warning and none counted as open. Returns whether one opened.
  static bool open_over(ScreenFrame& screen, pw::Node* button, float press_factor, pw::Layer*& slot);

  // The callback of every button, by its tag.
  void Button_TouchMethod(pw::MenuItem* item);

  void touches_began(const std::vector<pw::Touch>& touches) override;
  void touches_moved(const std::vector<pw::Touch>& touches) override;
  void touches_ended(const std::vector<pw::Touch>& touches) override;

  // The last touch: in the layer's own space after began / moved, in engine coordinates after ended.
  pw::Vec2 touch_location;
  pw::Size win_size;
  float factor_x = 1, factor_y = 1;

  pw::MenuItem* backdrop_button = nullptr;
  pw::Menu* backdrop_menu = nullptr;
  pw::MenuItem* close_button = nullptr;
  pw::Menu* close_menu = nullptr;
  std::vector<pw::MenuItem*> language_buttons;  // by LanguageID
  std::vector<pw::Menu*> language_menus;

 private:
  void park();
  void record_in_node_space(const std::vector<pw::Touch>& touches);
};
