#pragma once
// Where the foam bubbles and the water drops sit on each character, in design units of the
// 768 x 1024 grid. The set-up places one sprite at each point. The foam is laid out from the art
// by `assetgen --foam-layout`, which keeps the hand-placed rows (Makeover_FoamRows.h).
#include "pw/geometry.h"

#include <array>

namespace makeover {

// The children: the shampoo over hair, body and legs; the soap over the whole character.
const std::array<pw::Vec2, 101>& shampoo_bubble_points();
const std::array<pw::Vec2, 400>& soap_bubble_points();
// Drops 1 to 12 of the shower.
const std::array<pw::Vec2, 12>& shower_drop_points();

// The dog: the shampoo over the head, the soap over the whole dog, 13 drops (the last off screen).
const std::array<pw::Vec2, 100>& dog_shampoo_bubble_points();
const std::array<pw::Vec2, 150>& dog_soap_bubble_points();
const std::array<pw::Vec2, 13>& dog_shower_drop_points();

}  // namespace makeover
