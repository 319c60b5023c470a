#pragma once
// The front-screen tests' own helper, beside the world they play in (game_support.h).
#include "game_support.h"

#include "pw/dump.h"

#include <string>
#include <vector>

namespace front {

// The children of a node that show a picture, by the picture's name, in drawing order.
inline std::vector<std::string> pictures_of(const pw::Node* node) {
  std::vector<std::string> out;
  for (const auto& c : node->children()) {
    std::string img = pw::shown_image(*c);
    if (img.empty() && c->kind() == pw::NodeKind::menu && !c->children().empty())
      img = pw::shown_image(*c->children().front());
    if (!img.empty()) out.push_back(img);
  }
  return out;
}

}  // namespace front
