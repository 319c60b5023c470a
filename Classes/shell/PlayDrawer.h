#pragma once
// The drawer of the two play scenes: a settings button, a home button and a sound switch stacked at
// the top left. Settings folds home and sound out below it (or back) in two seconds, during which
// further taps only click; the sound switch rests a second after each switch. Its state lives in
// the globals menu_close, menu_close_flag, sound and sound_flag, so it outlasts the scene.
//
// The scene keeps the drawer and hands the drawer's tags to `menuaction`; what differs between the
// scenes (where home leads, the dress-up's one automatic fold-out) is given by the scene.
#include "pw/layer.h"
#include "pw/menu.h"

#include <functional>

// The drawer's buttons and their menus, under the names the play scenes know them by. A scene holds
// them (as a base) and the drawer fills them in as it builds them.
struct DrawerButtons {
  pw::MenuItem* setting_item = nullptr;
  pw::MenuItem* home_item = nullptr;
  pw::MenuItem* sound_item = nullptr;
  pw::Menu* setting_menu = nullptr;
  pw::Menu* home_menu = nullptr;
  pw::Menu* sound_menu = nullptr;
};

class PlayDrawer {
 public:
  static constexpr int kSettingTag = 501, kHomeTag = 502, kSoundTag = 503;
  // Design units: all three at rest closed; home and sound folded out.
  static constexpr pw::Vec2 kClosedAt{50, 960}, kHomeOpenAt{50, 870}, kSoundOpenAt{50, 770};
  static constexpr float kFoldTime = 2.0f, kSoundRest = 1.0f;
  static constexpr int kZ = 10;
  // Every picture the drawer shows.
  static constexpr const char* kPictures[] = {"menu.png", "sound-on.png", "sound-off.png", "setting.png"};

  // Adds the three menus to `scene` at z 10, home first and settings last (on top), the items
  // scaled by `scale` and pressing into `on_press` (the scene's menuaction). `go_home` leaves the
  // scene. The sound switch starts settled to `sound`. The nodes go into `buttons` (the scene's).
  PlayDrawer(pw::Layer* scene, DrawerButtons& buttons, float scale, std::function<void(pw::MenuItem*)> on_press,
             std::function<void()> go_home);
  PlayDrawer(const PlayDrawer&) = delete;
  PlayDrawer& operator=(const PlayDrawer&) = delete;

  // Handles a drawer tag; false, doing nothing, for any other tag.
  bool menuaction(pw::MenuItem* item);
  // Folds home and sound out without a click; `settle` seconds later the drawer counts as open
  // and at rest and its buttons stop moving.
  void fold_out_quietly(float settle);

  // The sound button pressed (by a tap, or the desktop's M key): switches when the last switch
  // has settled.
  void sound_pressed();

  // The settle timers (scheduled on the scene by these names).
  static void main_menu_open();
  static void main_menu_close();
  static void sound_open();
  static void sound_close();

 private:
  void settings_pressed();
  // The switch itself: its image, `sound`, both volumes, and the settle timer.
  void switch_sound(bool on);
  void fold(pw::Vec2 home_at, pw::Vec2 sound_at);
  void stop_actions_method();
  pw::Vec2 design(pw::Vec2 p) const;

  pw::Layer* scene_;
  DrawerButtons& b_;
  float scale_;
  std::function<void()> go_home_;
};
