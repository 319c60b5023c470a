// The desktop program's icon, at the sizes desktops ask for: the splash screen's badge with its
// big P on a rounded square of the splash's colours. Drawn in a 256-unit square at every size.
#include "art.h"
#include "recipes.h"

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
  cairo_arc(cr, 0, 0, 86, 0, 2 * M_PI);
  fill_outline(cr, hex(0xFFD54F), hex(0xE65100), 10);
  TextStyle p;
  p.size = 124;
  p.fill = hex(0xFF4081);
  p.outline = kWhite;
  p.outline_width = 10;
  draw_text(cr, "P", 0, 4, p);
}

}  // namespace

void add_icon_recipes(std::vector<Recipe>& out) {
  for (int size : {48, 64, 128, 256}) {
    const double f = kUnits / size;
    out.push_back(make_recipe("pommelwick-icon-" + std::to_string(size) + ".png", size, size, at_point(0, 0, f, f), icon));
  }
}

}  // namespace assetgen
