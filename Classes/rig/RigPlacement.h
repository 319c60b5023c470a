#pragma once
// Where a rig stands: the design positions of its parts and the per-character corrections, one
// set for each scene that owns a rig (and one for the dog, which has no corrections).
#include "rig/RigPart.h"

#include "pw/geometry.h"

#include <optional>
#include <span>

// When a correction is applied: while the rig is built, over the recorded homes, or by the
// scene right after building.
enum class CorrectionKind { construction, home, setup };
// What it changes: a position, one scale axis (x holds the factor of scale_x or scale_y), a home.
enum class CorrectionOp { position, scale_x, scale_y, home };

struct RigCorrection {
  int character;
  CorrectionKind kind;
  RigPart part;
  CorrectionOp op;
  float x;  // design X, or the factor of a scale
  float y;  // design Y (unused for scales)
};

struct PartPlace {
  RigPart part;
  pw::Vec2 at;  // design units of the 768 x 1024 grid
};

struct RigPlacementSet {
  const char* name;
  std::span<const PartPlace> places;
  std::span<const RigCorrection> corrections;
  // The back hair (character 4) takes the mean of the two factors, or this share of each.
  bool hair_back_mean_scale;
  float hair_back_factor;

  // The design position of a part; empty when the set does not place it.
  std::optional<pw::Vec2> at(RigPart part) const;
};

const RigPlacementSet& dressup_placements();
const RigPlacementSet& makeover_placements();
const RigPlacementSet& dog_placements();
