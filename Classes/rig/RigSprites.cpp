/*
 * Lists the sprites a rig is made of, each row tying a part to the printf pattern of its picture.
 * CharacterRig::pictures() fills the character number into these patterns to name the files to
 * decode ahead. Positions live in the placement sets and are matched by RigPart, so a part added
 * here needs a place there too. The accessors hand out views of static tables, which callers do
 * not own.
 */
#include "rig/RigSprites.h"

#include <array>

namespace {

using P = RigPart;
constexpr pw::Vec2 kCentre{0.5f, 0.5f};

// Each pattern takes one int: for character 2 the lips become char2_lips_12.png. The 12 is fixed
// text that equals the kid's resting mouth in mouth_frames_for(), so change both together. Keep
// names under 64 characters, since pictures() formats into a 64-byte buffer and longer ones are
// cut.
constexpr std::array<RigSpriteRow, 15> kKid{{
    {P::face, "char%d_face.png", false, 1, false, kCentre},
    {P::body, "char%d_body.png", true, 1, false, kCentre},
    {P::eye_white_L, "char%d_white_part_L.png", false, 1, false, kCentre},
    {P::eye_white_R, "char%d_white_part_R.png", false, 1, false, kCentre},
    {P::ear_L, "char%d_ear_L.png", false, 1, false, kCentre},
    {P::ear_R, "char%d_ear_R.png", false, 1, false, kCentre},
    {P::hair, "char%d_hair.png", false, 0.92f, false, kCentre},
    {P::lips, "char%d_lips_12.png", false, 1, false, kCentre},
    {P::eyeball_L, "char%d_eyeball_L.png", false, 1, false, kCentre},
    {P::eyeball_R, "char%d_eyeball_R.png", false, 1, false, kCentre},
    {P::eyelid_L, "changes_char%d_eye_ani_L_1.png", false, 1, false, kCentre},
    {P::eyelid_R, "changes_char%d_eye_ani_R_1.png", false, 1, false, kCentre},
    {P::nose, "char%d_nose.png", false, 1, false, kCentre},
    {P::eyebrow_R, "char%d_eyebrow_R_5.png", false, 1, false, kCentre},
    {P::eyebrow_L, "char%d_eyebrow_L_5.png", false, 1, false, kCentre},
}};

// Its scale depends on the placement set; the rig sets it.
constexpr RigSpriteRow kHairBack{P::hair_back, "char%d_hair_back.png", false, 1, false, kCentre};

// The dog looks a little to one side: the picture named white_part_L lies under eyeball_R.
constexpr std::array<RigSpriteRow, 14> kDog{{
    {P::tail, "char%d_tell.png", true, 1, true, {0.85f, 0.2f}},
    {P::face, "char%d_face.png", false, 1, false, kCentre},
    {P::body, "char%d_body.png", true, 1, false, kCentre},
    {P::ear_L, "char%d_ear_L.png", false, 1, false, kCentre},
    {P::ear_R, "char%d_ear_R.png", false, 1, false, kCentre},
    {P::eye_white_L, "char%d_white_part_L.png", false, 1, false, kCentre},
    {P::eye_white_R, "char%d_white_part_R.png", false, 1, false, kCentre},
    {P::eyeball_L, "char%d_eyeball_L.png", false, 1, false, kCentre},
    {P::eyeball_R, "char%d_eyeball_R.png", false, 1, false, kCentre},
    {P::eyelid_L, "changes_char%d_eye_ani_L_1.png", false, 1, false, kCentre},
    {P::eyelid_R, "changes_char%d_eye_ani_R_1.png", false, 1, false, kCentre},
    {P::eyebrow_R, "char%d_eyebrow_R_6.png", false, 1, false, kCentre},
    {P::eyebrow_L, "char%d_eyebrow_L_5.png", false, 1, false, kCentre},
    {P::lips, "char%d_lips_12.png", false, 1, false, kCentre},
}};

}  // namespace

std::span<const RigSpriteRow> kid_sprites() { return kKid; }
// Kept out of the kid table because pictures() adds it for character 4 alone, ahead of the other
// rows.
const RigSpriteRow& kid_hair_back() { return kHairBack; }
// Replaces the kid rows for character 5.
std::span<const RigSpriteRow> dog_sprites() { return kDog; }
