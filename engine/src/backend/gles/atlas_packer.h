#pragma once
// Places pictures on square atlas pages, shelf by shelf, as they arrive: a picture goes on the
// shelf whose height fits it with the least waste, else on a new shelf below, else on a new page.
// Pictures never move and are never removed (the texture cache keeps every picture for the run).
#include <optional>
#include <vector>

namespace pw {

class AtlasPacker {
 public:
  struct Spot {
    int page, x, y;
  };
  explicit AtlasPacker(int page_side) : side_(page_side) {}

  // Where a w x h picture goes; none when it is larger than a page.
  std::optional<Spot> place(int w, int h);
  int pages() const { return static_cast<int>(pages_.size()); }
  int page_side() const { return side_; }

 private:
  struct Shelf {
    int y, height, next_x;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int next_y = 0;
  };
  std::optional<Spot> place_on(int page, int w, int h);

  int side_;
  std::vector<Page> pages_;
};

}  // namespace pw
