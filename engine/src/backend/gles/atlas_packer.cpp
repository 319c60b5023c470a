/*
 * Tries pages oldest first and takes the first with room, recording space used by advancing next_x
 * and next_y.
 */
#include "atlas_packer.h"

namespace pw {

namespace {
// A shelf more than this much taller than a picture is left for taller ones.
constexpr int kMaxShelfWasteFactor = 2;
}  // namespace

std::optional<AtlasPacker::Spot> AtlasPacker::place_on(int page, int w, int h) {
  Page& p = pages_[static_cast<std::size_t>(page)];
  Shelf* best = nullptr;
  // A picture 10 high accepts shelves 10 to 20 high; among equal heights the earliest wins.
  for (Shelf& s : p.shelves)
    if (s.height >= h && s.height <= h * kMaxShelfWasteFactor && s.next_x + w <= side_ && (!best || s.height < best->height))
      best = &s;
  if (!best) {
    if (p.next_y + h > side_) return std::nullopt;
    // Width needs no check here: place() has already refused w above side_.
    p.shelves.push_back({p.next_y, h, 0});
    p.next_y += h;
    best = &p.shelves.back();
  }
  Spot spot{page, best->next_x, best->y};
  best->next_x += w;
  return spot;
}

std::optional<AtlasPacker::Spot> AtlasPacker::place(int w, int h) {
  if (w <= 0 || h <= 0 || w > side_ || h > side_) return std::nullopt;
  for (int page = 0; page < pages(); ++page)
    if (auto spot = place_on(page, w, h)) return spot;
  pages_.emplace_back();
  // Cannot fail, since an empty page fits whatever passed the size check.
  return place_on(pages() - 1, w, h);
}

}  // namespace pw
