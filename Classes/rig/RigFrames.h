#pragma once
// The pictures the rig's expressions swap in after the build: their frame runs and file names.
// The expressions play these; the build preloads every picture of them.
namespace rig_frames {

constexpr const char* kGlanceEyelids = "11..1,14";  // happy and glance expressions
constexpr const char* kTiredEyelids = "1..11,11..1";
constexpr const char* kNackEyelids = "1..11,14,11..1,1..11,14,11..1";
constexpr const char* kNormalMouth = "12";
// printf patterns of the character number.
constexpr const char* kRestingMouth = "char%d_lips_%d.png";  // and the mouth number
constexpr const char* kNormalEyebrowR = "char%d_eyebrow_R_5.png";
constexpr const char* kNormalEyebrowL = "char%d_eyebrow_L_5.png";
constexpr const char* kHalfClosedEyelidL = "char%d_eye_ani_L_2.png";
constexpr const char* kHalfClosedEyelidR = "char%d_eye_ani_R_2.png";

}  // namespace rig_frames
