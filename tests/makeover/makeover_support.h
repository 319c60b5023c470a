#pragma once
// The makeover tests' own helpers, beside the world they play in (game_support.h): the scene booted
// for a chosen character, the design grid of the test's window, and walks over the scene's nodes.
#include "game_support.h"

#include "makeover/Makeover_Playarea.h"

#include "pw/particles.h"
#include "pw/sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace makeover_test {

using game_test::expect_near;

class MakeoverScene : public game_test::Game {
 public:
  explicit MakeoverScene(pw::Size window = {768, 1024}) : Game(window) {}

  // The scene for `character` (set before the build, as the level and character screens do), one
  // frame run.
  Makeover_Playarea* enter(int character = 1) {
    makeover_character_no = character;
    boot(Makeover_Playarea::scene());
    return scene();
  }
  Makeover_Playarea* scene() const { return layer<Makeover_Playarea>(); }

  // Runs frames until `t` seconds of game time have passed since the run began (the boot).
  void until(double t) {
    while (pw::Director::shared().game_time() + 1e-6 < t) run.frames(1);
  }

  pw::Vec2 design(float x, float y) const { return {x * window().width / 768, y * window().height / 1024}; }
  pw::Vec2 design(pw::Vec2 p) const { return design(p.x, p.y); }
  float U() const { return (window().width / 768 + window().height / 1024) / 2; }
};

// Every node under `root`, itself included, in drawing order.
inline void each_node(pw::Node* root, const std::function<void(pw::Node*)>& fn) {
  pw::for_each_in_draw_order(root, fn);
}

inline std::size_t count_kind(pw::Node* root, pw::NodeKind kind) {
  std::size_t n = 0;
  each_node(root, [&](pw::Node* node) { n += node->kind() == kind; });
  return n;
}

// The children of `parent` that show `image`.
inline std::vector<pw::Sprite*> children_showing(const pw::Node* parent, const std::string& image) {
  std::vector<pw::Sprite*> out;
  for (const auto& c : parent->children())
    if (c->kind() == pw::NodeKind::sprite && static_cast<pw::Sprite*>(c.get())->image_name() == image)
      out.push_back(static_cast<pw::Sprite*>(c.get()));
  return out;
}

inline std::vector<pw::ParticleSystem*> particle_systems(const pw::Node* parent) {
  std::vector<pw::ParticleSystem*> out;
  for (const auto& c : parent->children())
    if (c->kind() == pw::NodeKind::particles) out.push_back(static_cast<pw::ParticleSystem*>(c.get()));
  return out;
}

}  // namespace makeover_test
