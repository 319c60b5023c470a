// The foam and drop points. The foam rows are laid out from the art by the generator
// (Makeover_FoamRows.h); the drops are few and hand-placed here.
#include "makeover/Makeover_Foam.h"

#include "makeover/Makeover_FoamRows.h"

namespace makeover {
namespace {

constexpr std::array<pw::Vec2, 12> kShowerDrops{{
    {261, 831}, {245, 708}, {401, 792}, {325, 691}, {300, 622}, {380, 584},
    {250, 550}, {177, 560}, {306, 498}, {230, 452}, {343, 396}, {256, 304},
}};

// The thirteenth lies off the screen and never takes part.
constexpr std::array<pw::Vec2, 13> kDogShowerDrops{{
    {390, 283}, {277, 323}, {168, 273}, {202, 355}, {318, 258}, {243, 252}, {349, 385},
    {375, 537}, {223, 521}, {271, 433}, {75, 455},  {418, 579}, {-171, -396},
}};

}  // namespace

const std::array<pw::Vec2, 101>& shampoo_bubble_points() { return foam_rows::kShampooBubblePos; }
const std::array<pw::Vec2, 400>& soap_bubble_points() { return foam_rows::kSoapBubblePos; }
const std::array<pw::Vec2, 12>& shower_drop_points() { return kShowerDrops; }
const std::array<pw::Vec2, 100>& dog_shampoo_bubble_points() { return foam_rows::kDogShampooBubblePos; }
const std::array<pw::Vec2, 150>& dog_soap_bubble_points() { return foam_rows::kDogSoapBubblePos; }
const std::array<pw::Vec2, 13>& dog_shower_drop_points() { return kDogShowerDrops; }

}  // namespace makeover
