#pragma once
// The wardrobe as data: the five categories with their buttons, boards, item pictures, sparkles and
// spoken lines. Positions are design units of the 768 x 1024 grid.
#include "pw/geometry.h"

#include <array>
#include <cstddef>
#include <string>

namespace wardrobe {

enum class Category { top, trousers, hat, goggles, shoes };
constexpr std::size_t kCategoryCount = 5;
constexpr std::array<Category, kCategoryCount> kCategories = {Category::top, Category::trousers, Category::hat,
                                                              Category::goggles, Category::shoes};
constexpr std::size_t index_of(Category c) { return static_cast<std::size_t>(c); }

// The button of a category and the board it hangs on.
struct CategoryButton {
  const char* image;
  float board_y;    // the board drops from (695, 1100) to (695, board_y)
  float drop_time;  // seconds
  float button_y;   // the button slides in from (900, button_y) to (693, button_y)
};

constexpr float kBoardX = 695, kBoardStartY = 1100;
constexpr float kButtonStartX = 900, kButtonX = 693;

constexpr std::array<CategoryButton, kCategoryCount> kButtons = {{
    {"shart.png", 860, 0.8f, 860},
    {"pant.png", 708, 1.2f, 707},
    {"Hat.png", 550, 1.4f, 550},
    {"goggle.png", 398, 1.6f, 398},
    {"Shoes_small.png", 238, 1.8f, 236},
}};

// A finger's touch hits a button when the button's box holds the touch lowered by this many design
// units (times scale_y); a mouse pointer's touch is taken where it is.
constexpr float kHitLowering = 44;

// The spoken line for a draw modulo 10, by category; outcomes 4 to 9 (and empty entries) say nothing.
constexpr std::array<std::array<const char*, 4>, kCategoryCount> kSpokenLines = {{
    {"can i have some cool trousers.mp3", "i need a colourful top.mp3", "i need a colourful t-shirt.mp3", "lovely.mp3"},
    {"can i have a matching bottom.mp3", "can i have a matching bottom.mp3", "can i have a matching bottom.mp3",
     "so different.mp3"},
    {"can i have a smart cap.mp3", "i need a nice hat.mp3", "can i have a smart cap.mp3", "i look so cool.mp3"},
    {"i need some cool glares.mp3", "wonderful.mp3", nullptr, nullptr},
    {"i want to look smart today.mp3", "i am ready.mp3", nullptr, nullptr},
}};
// The line for an outcome (0 to 9), or null.
inline const char* spoken_line_for(Category c, unsigned outcome) {
  return outcome < 4 ? kSpokenLines[index_of(c)][outcome] : nullptr;
}

// Where the sparkles of a category go. The button sparkle sits at the buttons' starting x, right
// of the screen edge; the item sparkle is two particle files at the item.
struct CategorySparkles {
  pw::Vec2 button;
  pw::Vec2 item;
  bool item_scaled;  // the item sparkle takes the mean scale (the hat's does not)
};
constexpr const char* kButtonSparkleFile = "mainMenuSelectingSceneBehindButton.plist";
constexpr std::array<const char*, 2> kItemSparkleFiles = {"Dressup_Particle.plist", "curedParticles.plist"};

constexpr std::array<CategorySparkles, kCategoryCount> kSparkles = {{
    {{900, 860}, {400, 500}, true},
    {{900, 707}, {397, 337}, true},
    {{900, 550}, {380, 875}, false},
    {{900, 398}, {393, 735}, true},
    {{900, 236}, {407, 175}, true},
}};

// An outfit sprite: its picture pattern (item number after a literal 0: "Frock_09.png",
// "Frock_010.png"), how many items it has, where it hangs and how it is scaled.
struct OutfitPiece {
  const char* pattern;
  int items;
  bool on_head;  // in head_layer, else body_layer
  int z;
  bool mean_scale;       // a uniform scale of the factors' mean, else the two factors below
  float fx = 1, fy = 1;  // times scale_x and scale_y
  pw::Vec2 at;
};

constexpr OutfitPiece kFrock{.pattern = "Frock_0%d.png", .items = 10, .on_head = false, .z = 3,
                             .mean_scale = false, .fx = 1.0f, .fy = 1.1f, .at = {384, 384}};
constexpr OutfitPiece kGirlPants{.pattern = "Pant_0%d.png", .items = 2, .on_head = false, .z = 2,
                                 .mean_scale = true, .at = {389, 297}};
constexpr OutfitPiece kBoyShirt{.pattern = "Boy_Shart_0%d.png", .items = 10, .on_head = false, .z = 3,
                                .mean_scale = false, .fx = 1.1f, .fy = 1.1f, .at = {383, 484}};
constexpr OutfitPiece kBoyPants{.pattern = "Boy_Pants_0%d.png", .items = 10, .on_head = false, .z = 2,
                                .mean_scale = false, .fx = 0.9f, .fy = 1.0f, .at = {417, 384}};
constexpr OutfitPiece kGoggles{.pattern = "goggle_0%d.png", .items = 10, .on_head = true, .z = 0,
                               .mean_scale = true, .at = {400, 720}};
constexpr OutfitPiece kHat{.pattern = "changes_Hat_0%d.png", .items = 10, .on_head = true, .z = 0,
                           .mean_scale = true, .at = {379, 867}};
constexpr OutfitPiece kShoes{.pattern = "Shose_image_0%d.png", .items = 10, .on_head = false, .z = 1,
                             .mean_scale = true, .at = {407, 175}};

// The piece a category puts on a girl or a boy.
inline const OutfitPiece& outfit_piece(Category c, bool girl) {
  switch (c) {
    case Category::top: return girl ? kFrock : kBoyShirt;
    case Category::trousers: return girl ? kGirlPants : kBoyPants;
    case Category::hat: return kHat;
    case Category::goggles: return kGoggles;
    case Category::shoes: break;
  }
  return kShoes;
}

// The picture of item n of a piece.
std::string item_picture(const OutfitPiece& piece, int item);

}  // namespace wardrobe
