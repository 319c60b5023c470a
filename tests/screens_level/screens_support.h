#pragma once
// The level-screen tests' own helpers, beside the world they play in (game_support.h): the
// screen's buttons found and tapped by tag, the first trace event of a kind, the pictures a
// layer draws.
#include "game_support.h"

#include "pw/menu.h"
#include "pw/sprite.h"

#include <optional>
#include <string>
#include <vector>

namespace screens_test {

constexpr double kFrame = 1.0 / 60;

class Screens : public game_test::Game {
 public:
  explicit Screens(pw::Size window = {768, 1024}) : Game(window) {}

  // The menu item of the running screen with this tag (the screen's own, not the popup's).
  pw::MenuItem* item(int tag) const {
    pw::Layer* screen = layer();
    if (!screen) return nullptr;
    for (const auto& menu : screen->children())
      if (menu->kind() == pw::NodeKind::menu)
        for (const auto& c : menu->children())
          if (c->kind() == pw::NodeKind::item && c->tag() == tag) return static_cast<pw::MenuItem*>(c.get());
    return nullptr;
  }
  void tap_item(int tag) {
    pw::MenuItem* it = item(tag);
    if (!it) {
      ADD_FAILURE() << "no button with tag " << tag << " on " << screen();
      return;
    }
    tap(it);
  }
};

// The first of `events` whose field `key` is `value`.
inline std::optional<pw::TraceEvent> first(const std::vector<pw::TraceEvent>& events, const std::string& key,
                                           const std::string& value) {
  for (const auto& e : events)
    if (e.str(key) == value) return e;
  return std::nullopt;
}

// The pictures of the sprites and menu items under `layer`, in drawing order.
inline std::vector<std::string> drawn_pictures(pw::Node* layer) {
  std::vector<std::string> out;
  pw::for_each_in_draw_order(layer, [&](pw::Node* n) {
    if (n->kind() == pw::NodeKind::sprite) out.push_back(static_cast<pw::Sprite*>(n)->image_name());
    if (n->kind() == pw::NodeKind::item) out.push_back(static_cast<pw::MenuItem*>(n)->image_name());
  });
  return out;
}

}  // namespace screens_test
