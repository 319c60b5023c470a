// The rig's build loads every picture its expressions can show later: the eyelid frames of every
// blink and glance, the mouth frames of every expression, the normal eyebrows and half-closed lids.
#include "rig/CharacterRig.h"
#include "rig/FrameRuns.h"
#include "rig/RigFrames.h"

#include "pw/texture.h"

#include <cstdio>
#include <string>

void CharacterRig::preload_expressions() {
  auto& cache = pw::TextureCache::shared();
  for (const char* runs : {profile_.build_blink, profile_.normal_blink, rig_frames::kGlanceEyelids,
                           rig_frames::kTiredEyelids, rig_frames::kNackEyelids})
    for (char side : {'L', 'R'}) cache.preload(eyelid_frame_files(character_no_, side, runs));
  const MouthFrames& m = mouth_frames_for(character_no_);
  for (const std::string& runs : {std::string(m.happy), std::string(m.tired), std::to_string(m.happy_single),
                                  std::string(rig_frames::kNormalMouth)})
    cache.preload(mouth_frame_files(character_no_, runs));
  for (const char* pattern : {rig_frames::kNormalEyebrowR, rig_frames::kNormalEyebrowL,
                              rig_frames::kHalfClosedEyelidL, rig_frames::kHalfClosedEyelidR}) {
    char file[64];
    std::snprintf(file, sizeof file, pattern, character_no_);
    cache.get(file);
  }
  char rest[64];
  std::snprintf(rest, sizeof rest, rig_frames::kRestingMouth, character_no_, m.rest);
  cache.get(rest);
}
