// The desktop program's icon, at the sizes desktops ask for: the first girl's face, as the
// character screen shows her, on a rounded square of the splash's colours. Drawn in a 256-unit
// square at every size.
#include "art.h"
#include "recipes.h"
#include "rig.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr double kUnits = 256;

void icon(cairo_t* cr) {
  const double h = kUnits / 2;
  rounded_rect_path(cr, -h + 8, -h + 8, kUnits - 16, kUnits - 16, 52);
  vertical_gradient(cr, -h, hex(0x7C4DFF), h, hex(0xFF80AB));
  cairo_fill_preserve(cr);
  stroke_line(cr, hex(0x4A148C), 6);
  cairo_save(cr);
  rounded_rect_path(cr, -h + 14, -h + 14, kUnits - 28, kUnits - 28, 46);
  cairo_clip(cr);
  // The face fills the square: her head, pigtails and shoulders, centred on the face.
  const RigSprite face = rig_sprite(1, RigScene::dressup, "face");
  cairo_scale(cr, 0.5, 0.5);
  cairo_translate(cr, -face.x, -face.y + 24);
  draw_rig(cr, 1, RigScene::dressup);
  cairo_restore(cr);
}

}  // namespace

void add_icon_recipes(std::vector<Recipe>& out) {
  for (int size : {48, 64, 128, 256}) {
    const double f = kUnits / size;
    out.push_back(make_recipe("pommelwick-icon-" + std::to_string(size) + ".png", size, size, at_point(0, 0, f, f), icon));
  }
}

}  // namespace assetgen
