/*
 * Maps each rig part to a string literal through a switch over the enum, so the returned pointer
 * stays valid and needs no freeing.
 */
#include "rig/RigPart.h"

const char* rig_part_name(RigPart part) {
  switch (part) {
    case RigPart::hair_back: return "hair_back";
    case RigPart::face: return "face";
    case RigPart::body: return "body";
    case RigPart::eye_white_L: return "eye_white_L";
    case RigPart::eye_white_R: return "eye_white_R";
    case RigPart::ear_L: return "ear_L";
    case RigPart::ear_R: return "ear_R";
    case RigPart::hair: return "hair";
    case RigPart::lips: return "lips";
    case RigPart::eyeball_L: return "eyeball_L";
    case RigPart::eyeball_R: return "eyeball_R";
    case RigPart::eyelid_L: return "eyelid_L";
    case RigPart::eyelid_R: return "eyelid_R";
    case RigPart::nose: return "nose";
    case RigPart::eyebrow_R: return "eyebrow_R";
    case RigPart::eyebrow_L: return "eyebrow_L";
    case RigPart::tail: return "tail";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; callers still get a
  // printable string.
  return "?";
}
