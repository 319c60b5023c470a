#pragma once
// The parts of a character rig, so that placement and correction tables can name them.
#include <cstddef>

enum class RigPart {
  hair_back,
  face,
  body,
  eye_white_L,
  eye_white_R,
  ear_L,
  ear_R,
  hair,
  lips,
  eyeball_L,
  eyeball_R,
  eyelid_L,
  eyelid_R,
  nose,
  eyebrow_R,
  eyebrow_L,
  tail,
};

constexpr std::size_t kRigPartCount = static_cast<std::size_t>(RigPart::tail) + 1;

// The handle name of a part ("eyeball_L"), for log lines and test output.
const char* rig_part_name(RigPart part);
