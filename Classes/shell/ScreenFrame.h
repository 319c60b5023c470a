#pragma once
// The frame every screen is built on: a layer with touch and back-key input, the 768 x 1024 design
// grid, the host's vertical shrink (ScaleMyView), the shared button-press feedback, and the
// factory / scene builder pair.
#include "shell/DesignGrid.h"

#include "pw/layer.h"
#include "pw/menu.h"
#include "pw/particles.h"
#include "pw/sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A button that flies in from outside the window and then pulses (the level and character
// screens): where it starts and ends (design units), its picture, and the item's scales as factors
// of the element scale.
struct EnteringButton {
  int tag;
  const char* picture;
  pw::Vec2 start, end;
  float scale;     // the item's scale
  float pulse[3];  // the three steps of its endless pulse
};

class ScreenFrame : public pw::Layer {
 public:
  // The engine's last touch, in its bottom-left coordinates.
  pw::Vec2 touch_location;

  // The desktop's M key: the screen's own sound switch, pressed. A screen without one switches
  // `sound` and both volumes as the play scenes' button does (music at 0.2).
  virtual void sound_key();

  // The button-press feedback: the effect, the double bounce of `button` to s * factor and back.
  static void press_feedback(pw::Node* button, const std::string& effect, float factor);

  // Anchors the layer at its top centre and shows it at ScalePixels / 100 at once.
  void ScaleMyView_Init();
  // Per frame: animates a new ScalePixels from the host, over 0.5 s.
  void ScaleMyView(float dt);

  // The design grid of the current window.
  static float win_w();
  static float win_h();
  static float factor_x() { return win_w() / kDesignWidth; }
  static float factor_y() { return win_h() / kDesignHeight; }
  // (X, Y) on the design grid, in pixels.
  static pw::Vec2 design(float x, float y) { return {factor_x() * x, factor_y() * y}; }
  // The element scale: the mean of the two factors.
  static float element_scale() { return (factor_x() + factor_y()) / 2; }

 protected:
  // Runs the frame's initialisation around `build_content` (the screen's own content): input on,
  // content, ScaleMyView_Init, then the per-frame hook. Returns false when the content fails.
  template <class Build>
  bool init_frame(Build&& build_content) {
    set_touch_enabled(true);
    set_back_key_enabled(true);
    if (!build_content()) return false;
    ScaleMyView_Init();
    schedule_every_frame(&ScreenFrame::ScaleMyView);
    return true;
  }

  // Stores any one touch of the set in touch_location and logs it.
  void take_touch(const std::vector<pw::Touch>& touches);
  // What most screens do with touches: remember and log where they are.
  void touches_began(const std::vector<pw::Touch>& touches) override { take_touch(touches); }
  void touches_moved(const std::vector<pw::Touch>& touches) override { take_touch(touches); }
  void touches_ended(const std::vector<pw::Touch>& touches) override { take_touch(touches); }
  // The back key while this screen's language popup is open: closes only the popup (and shows the
  // host's more-games button again). Returns false, doing nothing, when no popup is open.
  static bool close_language_popup(pw::Layer*& popup);

  // A sprite filling the window (stretched to it when the window is not 3:4).
  pw::Sprite* add_background(const std::string& file, int z = 0);
  // A sprite at a design position with the element scale times `factor`.
  pw::Sprite* add_sprite(const std::string& file, float x, float y, float factor = 1.0f, int z = 0);

  // Adds `b` in a menu of its own: the menu enters after 1 s with an elastic move of 2 s, the item
  // pulses forever after 2 s. A press calls `on_press`.
  pw::MenuItem* add_entering_button(const EnteringButton& b, std::function<void(pw::MenuItem*)> on_press);

  // The burst that marks a choice (the play button, a character, a mode) at a design position, at
  // the element scale, over the buttons.
  pw::ParticleSystem* add_choice_burst(pw::Vec2 at);
};

// The factory and scene builder every screen class offers.
template <class T>
std::shared_ptr<T> make_screen() {
  auto screen = std::make_shared<T>();
  if (!screen->init()) return nullptr;
  return screen;
}

template <class T>
std::shared_ptr<pw::Scene> make_screen_scene(const char* class_name) {
  auto scene = pw::Scene::create();
  auto layer = T::create();
  if (layer) scene->add_child(layer, 0, -1, class_name);
  return scene;
}
