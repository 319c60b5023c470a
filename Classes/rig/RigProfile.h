#pragma once
// What differs between the rigs of the two play scenes. The rig's code is one; each scene hands
// it one of these.
#include "rig/RigPlacement.h"

#include <array>

struct RigProfile {
  const char* name;
  const RigPlacementSet* placements;
  int head_layer_z;              // 0 dress-up; 1 makeover: the head above the scene's z-0 children
  float build_blink_delay;       // frame delay of the blink loops started by the build
  const char* build_blink;       // their frames
  const char* normal_blink;      // frames of the loops NormalExpression restarts (always at 0.15 s)
  float right_eye_eyelid_delay;  // RightEyeExpression's eyelid frames
  float nack_eyelid_delay;       // the nack expressions' eyelid frames
  bool head_jumps_with_body;     // the glance expressions bounce the head layer too
  bool nack_body_like_head;      // else the body rocks 1 degree and (-1, -1) with a 1.5 % swell
  bool nack_right_mouth;         // NackExpression_R changes the mouth too
  bool random_resets_layers;     // RandomExpression puts both layers back home before a pick
  std::array<const char*, 7> random_lines;  // the debug line of each outcome 0..6

  static const RigProfile& dressup();
  static const RigProfile& makeover();
};

// The mouth numbers of one character: the dog's mouths are numbered two lower than a child's.
struct MouthFrames {
  int rest;             // the resting mouth (12; dog 10)
  const char* happy;    // the happy run after a glance or tilt (13..15; dog 11..13)
  int happy_single;     // HappyExpression's mouth (15; dog 12)
  const char* tired;    // tiredExpression's run
};
const MouthFrames& mouth_frames_for(int character);
