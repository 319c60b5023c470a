// Every picture the rig's build and its expressions show: the part sprites, the eyelid frames of
// every blink and glance, the mouth frames of every expression, the normal eyebrows and half-closed
// lids. The build loads them all, so nothing is decoded in play; a scene about to come names them
// ahead (pictures()) so they can be decoded before it is built.
#include "rig/CharacterRig.h"
#include "rig/FrameRuns.h"
#include "rig/RigFrames.h"

#include "pw/texture.h"

#include <cstdio>
#include <string>

namespace {

std::string formatted(const char* pattern, int character) {
  char file[64];
  std::snprintf(file, sizeof file, pattern, character);
  return file;
}

void append(std::vector<std::string>& to, std::vector<std::string> more) {
  for (std::string& f : more) to.push_back(std::move(f));
}

// What the build's preload_expressions() loads.
std::vector<std::string> expression_files(const RigProfile& profile, int character) {
  std::vector<std::string> files;
  for (const char* runs : {profile.build_blink, profile.normal_blink, rig_frames::kGlanceEyelids,
                           rig_frames::kTiredEyelids, rig_frames::kNackEyelids})
    for (char side : {'L', 'R'}) append(files, eyelid_frame_files(character, side, runs));
  const MouthFrames& m = mouth_frames_for(character);
  for (const std::string& runs : {std::string(m.happy), std::string(m.tired), std::to_string(m.happy_single),
                                  std::string(rig_frames::kNormalMouth)})
    append(files, mouth_frame_files(character, runs));
  for (const char* pattern : {rig_frames::kNormalEyebrowR, rig_frames::kNormalEyebrowL,
                              rig_frames::kHalfClosedEyelidL, rig_frames::kHalfClosedEyelidR})
    files.push_back(formatted(pattern, character));
  char rest[64];
  std::snprintf(rest, sizeof rest, rig_frames::kRestingMouth, character, m.rest);
  files.push_back(rest);
  return files;
}

// What preload_expression_pictures() loads: every mouth and eyelid frame.
std::vector<std::string> all_expression_files(int character) {
  std::vector<std::string> files = mouth_frame_files(character, "1..15");
  for (char side : {'L', 'R'}) {
    append(files, eyelid_frame_files(character, side, "1..11,14"));
    char file[64];
    std::snprintf(file, sizeof file, "char%d_eyebrow_%c_5.png", character, side);
    files.push_back(file);
    std::snprintf(file, sizeof file, "char%d_eye_ani_%c_2.png", character, side);
    files.push_back(file);
  }
  return files;
}

}  // namespace

void CharacterRig::preload_expressions() {
  pw::TextureCache::shared().preload(expression_files(profile_, character_no_));
}

void CharacterRig::preload_expression_pictures() const {
  pw::TextureCache::shared().preload(all_expression_files(character_no_));
}

std::vector<std::string> CharacterRig::pictures(const RigProfile& profile, int character) {
  std::vector<std::string> files;
  if (character == 5) {
    for (const RigSpriteRow& row : dog_sprites()) files.push_back(formatted(row.image, character));
  } else {
    if (character == 4) files.push_back(formatted(kid_hair_back().image, character));
    for (const RigSpriteRow& row : kid_sprites()) files.push_back(formatted(row.image, character));
  }
  append(files, expression_files(profile, character));
  append(files, all_expression_files(character));
  return files;
}
