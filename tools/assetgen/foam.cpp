// The foam layout: where the makeover's shampoo and soap bubbles sit on the character. The game reads
// a committed table (Classes/makeover/Makeover_FoamRows.h, behind Makeover_Foam.h); this mode of the
// generator writes that file from the art, so that the points follow the pictures when the characters
// are redrawn.
//
// Each set keeps its hand-placed rows where they are and spreads the others evenly over its area:
// the opaque pixels of the assembled makeover rig (for the children those of all four at once, so one
// table serves each of them), shrunk by a margin so that no point sits on an outline. The spreading is
// deterministic: the farthest free pixel first, then a few rounds of moving each point to the middle
// of the pixels nearest to it.
#include "pictures.h"
#include "recipes.h"
#include "rig.h"

#include "files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen {
namespace {

constexpr int kW = 768, kH = 1024;

struct Pt {
  double x, y;
};

// Opaque design pixels, row 0 at the bottom (design y = row + 0.5).
struct Mask {
  std::vector<unsigned char> on = std::vector<unsigned char>(static_cast<std::size_t>(kW * kH), 0);
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < kW && y < kH && on[static_cast<std::size_t>(y * kW + x)]; }
  void set(int x, int y, bool v) { on[static_cast<std::size_t>(y * kW + x)] = v ? 1 : 0; }
};

// The rig sprites for which `pick` holds, drawn at their makeover places; a pixel counts when it is
// (nearly) fully opaque.
Mask rig_mask(int character, const std::function<bool(const RigSprite&)>& pick) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  cairo_t* cr = design_context(surface, kW, kH);
  for (const auto& s : rig_layout(character, RigScene::makeover)) {
    if (!pick(s)) continue;
    const Recipe* recipe = find_recipe(s.image);
    if (!recipe) {
      warn("foam layout: no picture " + s.image);
      continue;
    }
    cairo_surface_t* picture = render_recipe(*recipe);
    SpriteDraw how;
    how.x = s.x, how.y = s.y, how.sx = s.sx, how.sy = s.sy, how.ax = s.ax, how.ay = s.ay;
    paint_sprite(cr, picture, how);
    cairo_surface_destroy(picture);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Mask m;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < kH; ++row) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(data + row * stride);
    for (int x = 0; x < kW; ++x) m.set(x, kH - 1 - row, (line[x] >> 24) >= 250);
  }
  cairo_surface_destroy(surface);
  return m;
}

bool any_part(const RigSprite&) { return true; }
bool head_part(const RigSprite& s) { return s.role != "body" && s.role != "tail"; }

Mask both(const Mask& a, const Mask& b) {
  Mask m;
  for (std::size_t i = 0; i < m.on.size(); ++i) m.on[i] = a.on[i] && b.on[i];
  return m;
}
// The pixels whose whole disc of `radius` is in the mask and that lie inside the box.
Mask inner(const Mask& a, int radius, int x0 = 0, int y0 = 0, int x1 = kW - 1, int y1 = kH - 1) {
  Mask m;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      bool all = a.at(x, y);
      for (int dy = -radius; all && dy <= radius; ++dy)
        for (int dx = -radius; all && dx <= radius; ++dx)
          if (dx * dx + dy * dy <= radius * radius && !a.at(x + dx, y + dy)) all = false;
      m.set(x, y, all);
    }
  return m;
}

double d2(Pt a, Pt b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// `count` points: the fixed ones first (their indices given), the rest spread over the area.
struct FoamSet {
  const char* field;
  const char* doc;
  int count;
  std::vector<std::pair<int, Pt>> fixed;  // index, point
  Mask area;                              // where the free points go
  const Mask* character;                  // what the hand-placed ones should lie on
};

std::vector<Pt> lay_out(const FoamSet& set) {
  // Candidate pixels on a 2-unit grid.
  std::vector<Pt> cand;
  for (int y = 0; y < kH; y += 2)
    for (int x = 0; x < kW; x += 2)
      if (set.area.at(x, y)) cand.push_back({static_cast<double>(x), static_cast<double>(y)});
  std::vector<Pt> pts;
  for (const auto& f : set.fixed) pts.push_back(f.second);
  const std::size_t n_fixed = pts.size();
  const std::size_t want = static_cast<std::size_t>(set.count);
  if (cand.empty()) return pts;

  // Farthest point first.
  std::vector<double> nearest(cand.size(), std::numeric_limits<double>::max());
  auto account = [&](Pt p) {
    for (std::size_t i = 0; i < cand.size(); ++i) nearest[i] = std::min(nearest[i], d2(cand[i], p));
  };
  for (const Pt& p : pts) account(p);
  if (pts.empty()) {
    pts.push_back(cand[cand.size() / 2]);
    account(pts.back());
  }
  while (pts.size() < want) {
    const auto far = static_cast<std::size_t>(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
    pts.push_back(cand[far]);
    account(cand[far]);
  }

  // Relaxation: each free point to the middle of its nearest pixels (snapped back onto the area).
  for (int round = 0; round < 40; ++round) {
    std::vector<double> sx(pts.size(), 0), sy(pts.size(), 0), sn(pts.size(), 0);
    for (const Pt& c : cand) {
      std::size_t best = 0;
      double bd = std::numeric_limits<double>::max();
      for (std::size_t k = 0; k < pts.size(); ++k) {
        const double d = d2(c, pts[k]);
        if (d < bd) bd = d, best = k;
      }
      sx[best] += c.x, sy[best] += c.y, sn[best] += 1;
    }
    for (std::size_t k = n_fixed; k < pts.size(); ++k) {
      if (sn[k] == 0) continue;
      Pt mid{std::round(sx[k] / sn[k]), std::round(sy[k] / sn[k])};
      if (!set.area.at(static_cast<int>(mid.x), static_cast<int>(mid.y))) {
        Pt best = cand.front();
        for (const Pt& c : cand)
          if (d2(c, mid) < d2(best, mid)) best = c;
        mid = best;
      }
      pts[k] = mid;
    }
  }
  return pts;
}

// The table in index order: the fixed rows at their indices, the free points between them from the
// top of the character down.
std::vector<Pt> table_of(const FoamSet& set) {
  std::vector<Pt> pts = lay_out(set);
  std::vector<Pt> free(pts.begin() + static_cast<long>(set.fixed.size()), pts.end());
  std::sort(free.begin(), free.end(), [](Pt a, Pt b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
  std::vector<Pt> table(static_cast<std::size_t>(set.count));
  std::vector<bool> taken(table.size(), false);
  for (const auto& [index, p] : set.fixed) {
    table[static_cast<std::size_t>(index)] = p;
    taken[static_cast<std::size_t>(index)] = true;
  }
  std::size_t next = 0;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (!taken[i] && next < free.size()) table[i] = free[next++];
  return table;
}

std::string rows_of(const std::vector<Pt>& table) {
  std::ostringstream out;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (i % 8 == 0) out << "   ";
    out << " {" << table[i].x << ", " << table[i].y << "},";
    if (i % 8 == 7 || i + 1 == table.size()) out << "\n";
  }
  return out.str();
}

}  // namespace

bool write_foam_layout(const std::string& path) {
  Mask kids = rig_mask(1, any_part);
  for (int c = 2; c <= 4; ++c) kids = both(kids, rig_mask(c, any_part));
  const Mask dog_head = rig_mask(5, head_part);
  const Mask dog = rig_mask(5, any_part);
  constexpr int kMargin = 6;
  auto first = [](std::initializer_list<Pt> rows) {
    std::vector<std::pair<int, Pt>> out;
    int i = 0;
    for (Pt p : rows) out.push_back({i++, p});
    return out;
  };
  auto with_last = [](std::vector<std::pair<int, Pt>> rows, int index, Pt p) {
    rows.push_back({index, p});
    return rows;
  };

  const FoamSet sets[] = {
      {"kShampooBubblePos", "The children's shampoo foam, from the hair down to the legs", 101,
       with_last(first({{230, 927}, {269, 922}, {309, 920}, {343, 903}, {202, 852}, {234, 852}, {275, 840},
                        {310, 795}, {190, 840}, {304, 759}}),
                 100, {245, 631}),
       inner(kids, kMargin, 139, 215, 428, 964), &kids},
      {"kSoapBubblePos", "The children's soap foam, over the whole child", 400,
       with_last(first({{179, 804}, {189, 813}, {194, 815}, {204, 820}, {220, 823}, {220, 815}, {220, 600},
                        {200, 500}}),
                 399, {320, 691}),
       inner(kids, kMargin, 106, 188, 422, 973), &kids},
      {"kDogShampooBubblePos", "The dog's shampoo foam, over the head", 100,
       with_last(first({{178, 568}, {187, 520}, {214, 559}, {207, 488}, {232, 530}}), 99, {496, 486}),
       inner(dog_head, kMargin), &dog},
      // Over the whole dog, head included, as the children's soap: the second rinse lights a drop
      // only where it also clears foam, and drops lie on the head too.
      {"kDogSoapBubblePos", "The dog's soap foam, over the whole dog", 150,
       with_last(first({{292, 368}, {258, 423}, {281, 398}, {213, 406}, {231, 384}}), 149, {499, 491}),
       inner(dog, kMargin), &dog},
  };

  std::ostringstream out;
  out << "#pragma once\n"
         "// Written by `assetgen --foam-layout` from the characters' art; committed, and read by the game\n"
         "// through Makeover_Foam.h. Write it again after redrawing a character. The first rows and the last\n"
         "// row of each table are hand-placed and the tool keeps them.\n"
         "#include \"pw/geometry.h\"\n\n#include <array>\n\nnamespace makeover::foam_rows {\n";
  for (const FoamSet& set : sets) {
    const std::vector<Pt> table = table_of(set);
    out << "\n// " << set.doc << ".\ninline constexpr std::array<pw::Vec2, " << set.count << "> " << set.field << "{{\n"
        << rows_of(table) << "}};\n";
    // The art should carry the hand-placed rows too; say which it does not.
    for (const auto& [index, p] : set.fixed)
      if (!set.character->at(static_cast<int>(p.x), static_cast<int>(p.y)))
        std::printf("assetgen: %s[%d] (%g, %g) lies beside the character\n", set.field, index, p.x, p.y);
  }
  out << "\n}  // namespace makeover::foam_rows\n";
  if (!write_file_atomically(path, out.str())) {
    warn("cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace assetgen
