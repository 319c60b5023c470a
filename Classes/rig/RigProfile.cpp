#include "rig/RigProfile.h"

const RigProfile& RigProfile::dressup() {
  static const RigProfile p{
      "dress-up",
      &dressup_placements(),
      0,
      0.1f,
      "1..11,11..1",
      "1..11,14,11..1",
      0.2f,
      0.06f,
      false,
      false,
      false,
      true,
      {"right eye", "happy", "left eye", "nack L", "nack R", "happy left", "happy right"},
  };
  return p;
}

const RigProfile& RigProfile::makeover() {
  static const RigProfile p{
      "makeover",
      &makeover_placements(),
      1,
      0.15f,
      "1..11,11..1",
      "1..11,11..1",
      0.15f,
      0.15f,
      true,
      true,
      true,
      false,
      {"right eye", "happy", "left eye", "nack left", "nack right", "happy left", "happy right"},
  };
  return p;
}

const MouthFrames& mouth_frames_for(int character) {
  static const MouthFrames kid{12, "13..15", 15, "1..6"};
  static const MouthFrames dog{10, "11..13", 12, "1..6"};
  return character == 5 ? dog : kid;
}
