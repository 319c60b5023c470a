#pragma once
// The dress-up tests' own helpers, beside the world they play in (game_support.h): the scene
// booted for a chosen child, and fingers that tap the category buttons the way a player does.
#include "game_support.h"

#include "dressup/Dressup_Playarea.h"

#include "pw/menu.h"
#include "pw/particles.h"

#include <string>
#include <vector>

namespace dressup_test {

using game_test::expect_near;
using wardrobe::Category;
using wardrobe::kCategories;

// Seconds after the scene starts until the category buttons have slid in.
constexpr double kButtonsIn = 2.6;

// One test's world, with the dress-up scene booted for a chosen child and fingers on its buttons.
class DressupScene : public game_test::Game {
 public:
  explicit DressupScene(pw::Size window = {768, 1024}) : Game(window) {}

  // The scene for `character` (set before the build, as the character screen does), one frame run.
  Dressup_Playarea* enter(int character = 1) {
    dressup_character_no = character;
    boot(Dressup_Playarea::scene());
    return scene();
  }
  // The same, then on until the buttons are in place.
  Dressup_Playarea* enter_ready(int character = 1) {
    enter(character);
    run.seconds(kButtonsIn);
    return scene();
  }

  // Runs frames until `t` seconds of game time have passed since the run began (the boot).
  void until(double t) {
    while (pw::Director::shared().game_time() + 1e-6 < t) run.frames(1);
  }

  Dressup_Playarea* scene() const { return layer<Dressup_Playarea>(); }
  // A finger on a category button: 44 design units above its centre, so that the lowered point
  // the scene tests is the centre itself.
  pw::Vec2 on_button(Category c) const {
    pw::Vec2 p = centre(scene()->category_icons[wardrobe::index_of(c)]);
    return {p.x, p.y + wardrobe::kHitLowering * window().height / 1024};
  }
  void tap_category(Category c) { run.tap_engine(on_button(c)); }
  // A tap, then the wait until the button takes taps again.
  void tap_category_and_rearm(Category c) {
    tap_category(c);
    run.seconds(0.35);
  }
  // Somewhere no button is: the middle of the room's floor.
  void tap_nothing() { run.tap_engine({window().width * 0.2f, window().height * 0.05f}); }

  pw::Vec2 design(float x, float y) const { return {x * window().width / 768, y * window().height / 1024}; }
  float mean() const { return (window().width / 768 + window().height / 1024) / 2; }
};

// Every node under `root`, itself included.
inline std::size_t count_nodes(const pw::Node* root) {
  std::size_t n = 1;
  for (const auto& c : root->children()) n += count_nodes(c.get());
  return n;
}

inline std::vector<pw::ParticleSystem*> particle_systems(const pw::Node* parent) {
  std::vector<pw::ParticleSystem*> out;
  for (const auto& c : parent->children())
    if (c->kind() == pw::NodeKind::particles) out.push_back(static_cast<pw::ParticleSystem*>(c.get()));
  return out;
}

inline const char* name_of(Category c) {
  static const char* names[] = {"tops", "trousers", "hat", "goggles", "shoes"};
  return names[wardrobe::index_of(c)];
}

}  // namespace dressup_test
