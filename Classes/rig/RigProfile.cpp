/*
 * Supplies the timings, frame runs and switches that set the two play scenes' rigs apart, and the
 * mouth numbers, which depend on the character instead. Each function returns a reference to a
 * static built on its first call and shared afterwards.
 */
#include "rig/RigProfile.h"

const RigProfile& RigProfile::dressup() {
  // Designated initializers must keep the struct's field order. The entries of random_lines follow
  // the case numbers in RandomExpression(), so reorder both together.
  static const RigProfile p{
      .name = "dress-up",
      .placements = &dressup_placements(),
      .head_layer_z = 0,
      .build_blink_delay = 0.1f,
      .build_blink = "1..11,11..1",
      .normal_blink = "1..11,14,11..1",
      .right_eye_eyelid_delay = 0.2f,
      .nack_eyelid_delay = 0.06f,
      .head_jumps_with_body = false,
      .nack_body_like_head = false,
      .nack_right_mouth = false,
      .random_resets_layers = true,
      .random_lines = {"right eye", "happy", "left eye", "nack L", "nack R", "happy left", "happy right"},
  };
  return p;
}

const RigProfile& RigProfile::makeover() {
  static const RigProfile p{
      .name = "makeover",
      .placements = &makeover_placements(),
      .head_layer_z = 1,
      .build_blink_delay = 0.15f,
      .build_blink = "1..11,11..1",
      .normal_blink = "1..11,11..1",
      .right_eye_eyelid_delay = 0.15f,
      .nack_eyelid_delay = 0.15f,
      .head_jumps_with_body = true,
      .nack_body_like_head = true,
      .nack_right_mouth = true,
      .random_resets_layers = false,
      .random_lines = {"right eye", "happy", "left eye", "nack left", "nack right", "happy left", "happy right"},
  };
  return p;
}

const MouthFrames& mouth_frames_for(int character) {
  static const MouthFrames kid{.rest = 12, .happy = "13..15", .happy_single = 15, .tired = "1..6"};
  static const MouthFrames dog{.rest = 10, .happy = "11..13", .happy_single = 12, .tired = "1..6"};
  // Only 5 selects the dog; any other number, even an unused one, gets the kid's frames.
  return character == 5 ? dog : kid;
}
