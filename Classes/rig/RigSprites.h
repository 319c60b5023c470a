#pragma once
// The sprites a rig is built from, in the order they are added (which is their drawing order:
// every part of a container layer has z-order 0).
#include "rig/RigPart.h"

#include "pw/geometry.h"

#include <span>

struct RigSpriteRow {
  RigPart part;
  const char* image;   // printf pattern with the character number
  bool on_body;        // a child of body_layer, else of head_layer
  float scale_factor;  // times scale_x and scale_y
  bool mean_scale;     // a uniform scale of the factors' mean instead
  pw::Vec2 anchor;
};

// The kid rig after the back hair: face to eyebrow_L.
std::span<const RigSpriteRow> kid_sprites();
// The kid's back hair (character 4 only), added to head_layer before everything else.
const RigSpriteRow& kid_hair_back();
// The dog rig: tail first, lips on top.
std::span<const RigSpriteRow> dog_sprites();
