#pragma once
// The characters: how each looks (colours, boy or girl, hair style) and where the game places each rig
// sprite in the two play scenes. The picture modules draw every part around those positions, and the
// previews composite the finished pictures with the same numbers.
#include "canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

enum class RigScene { dressup, makeover };

struct RigSprite {
  std::string role;   // "face", "eyelid_L", ...
  std::string image;  // file name
  double x = 0, y = 0;
  double sx = 1, sy = 1;  // beyond the window factors
  double ax = 0.5, ay = 0.5;
};

// The rig of a character (1-4 children, 5 the dog) in drawing order (body layer first, then the head
// layer), at the positions the scene gives it right after set-up. The dog exists in the makeover only.
std::vector<RigSprite> rig_layout(int character, RigScene scene);
// One sprite of that layout by role; throws if the role is not part of the rig.
RigSprite rig_sprite(int character, RigScene scene, const std::string& role);

struct Look {
  bool girl = false;
  Color skin, hair, eyes, shirt, shirt_trim, shorts, accent;
};
const Look& look(int character);

// The outline colour used for a fill.
Color outline_of(Color fill);

// Draws a whole rig, with its real pictures, into a y-up design context at its scene positions.
void draw_rig(cairo_t* cr, int character, RigScene scene);
// Only the parts whose role `pick` takes (the hair, to keep what lies on it to it).
void draw_rig_parts(cairo_t* cr, int character, RigScene scene, const std::function<bool(const std::string& role)>& pick);

}  // namespace assetgen
