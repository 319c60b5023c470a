/*
 * Holds the coordinates for three kinds of rig: a table of base positions for each and, for two of
 * them, a table of per-character corrections. Small constexpr helpers build the correction rows.
 * Each accessor at the end joins its tables into one RigPlacementSet whose spans point into static
 * storage, so nothing is copied and the references stay valid. Looking up a part reads the base
 * positions only; the corrections are separate data that the lookup does not apply.
 */
#include "rig/RigPlacement.h"

#include <array>

namespace {

using K = CorrectionKind;
using O = CorrectionOp;
using P = RigPart;

// Takes design coordinates, not offsets: dress-up places eyebrow_L at (466, 767), and character
// 3's build row names (462, 774), which is 4 to the left and 7 up.
constexpr RigCorrection at(int c, K k, P p, float x, float y) { return {c, k, p, O::position, x, y}; }
// Kind and op are both home, so neither is a parameter. A part meant to stand and rest on the same
// spot needs an at() row as well, as character 4's dress-up nose has with (395, 685).
constexpr RigCorrection home(int c, P p, float x, float y) { return {c, K::home, p, O::home, x, y}; }
// The factor travels in x and y stays 0, so op must be checked before the pair is read as a point.
constexpr RigCorrection sx(int c, K k, P p, float f) { return {c, k, p, O::scale_x, f, 0}; }
// The factor sits in x here too, although it is for the vertical axis.
constexpr RigCorrection sy(int c, K k, P p, float f) { return {c, k, p, O::scale_y, f, 0}; }

constexpr K build = K::construction;
constexpr K setup = K::setup;

// ---------------------------------------------------------------- dress-up

constexpr std::array<PartPlace, 16> kDressupPlaces{{
    {P::hair_back, {391, 778}},
    {P::face, {400, 774}},
    {P::body, {362, 392}},
    {P::eye_white_L, {340, 723}},
    {P::eye_white_R, {466, 725}},
    {P::ear_L, {274, 716}},
    {P::ear_R, {524, 719}},
    {P::hair, {401, 793}},
    {P::lips, {405, 655}},
    {P::eyeball_L, {340, 720}},
    {P::eyeball_R, {466, 726}},
    {P::eyelid_L, {340, 726}},
    {P::eyelid_R, {466, 732}},
    {P::nose, {405, 684}},
    {P::eyebrow_R, {335, 764}},
    {P::eyebrow_L, {466, 767}},
}};

// Character 1 stands as placed.
constexpr RigCorrection kDressupCorrections[] = {
    sx(2, build, P::hair, 1.0f),

    at(3, build, P::eyebrow_L, 462, 774),
    at(3, build, P::eyebrow_R, 338, 768),
    home(3, P::ear_L, 276, 719),
    home(3, P::ear_R, 515, 719),
    home(3, P::face, 395, 777),
    home(3, P::nose, 401, 691),
    home(3, P::eyebrow_L, 462, 774),
    home(3, P::eyebrow_R, 338, 768),
    sx(3, setup, P::hair, 1.0f),
    sy(3, setup, P::hair, 1.0f),
    at(3, setup, P::face, 395, 777),
    at(3, setup, P::hair, 402, 835),
    at(3, setup, P::nose, 401, 691),
    at(3, setup, P::eyebrow_L, 475, 773),  // its home stays at 462: it slides there at the first reset

    at(4, build, P::eyebrow_L, 455, 769),
    at(4, build, P::eyebrow_R, 338, 770),
    at(4, build, P::eye_white_R, 445, 725),
    at(4, build, P::eyeball_R, 445, 720),
    at(4, build, P::eyelid_R, 445, 725),
    home(4, P::hair_back, 391, 778),
    home(4, P::ear_L, 282, 719),
    home(4, P::ear_R, 500, 719),
    home(4, P::eyelid_R, 445, 725),
    home(4, P::eye_white_R, 445, 725),
    home(4, P::eyeball_R, 445, 720),
    home(4, P::eyebrow_L, 455, 769),
    home(4, P::eyebrow_R, 338, 770),
    home(4, P::nose, 395, 685),
    home(4, P::lips, 395, 650),
    home(4, P::face, 394, 757),
    at(4, setup, P::face, 394, 757),
    sx(4, setup, P::face, 1.1f),
    sx(4, setup, P::hair, 1.02f),
    sy(4, setup, P::hair, 1.02f),
    at(4, setup, P::hair, 394, 768),
    at(4, setup, P::nose, 395, 685),
    at(4, setup, P::lips, 395, 650),
    at(4, setup, P::ear_L, 282, 719),
    at(4, setup, P::ear_R, 500, 719),
};

// ---------------------------------------------------------------- makeover

constexpr std::array<PartPlace, 16> kMakeoverPlaces{{
    {P::hair_back, {295, 824}},
    {P::face, {303, 812}},
    {P::body, {263, 429}},
    {P::eye_white_L, {247, 765}},
    {P::eye_white_R, {358, 761}},
    {P::ear_L, {172, 756}},
    {P::ear_R, {423, 757}},
    {P::hair, {306, 827}},
    {P::lips, {300, 699}},
    {P::eyeball_L, {243, 761}},
    {P::eyeball_R, {357, 761}},
    {P::eyelid_L, {244, 765}},
    {P::eyelid_R, {356, 766}},
    {P::nose, {301, 725}},
    {P::eyebrow_R, {229, 807}},
    {P::eyebrow_L, {359, 805}},
}};

// One part may have rows under several kinds, so check them together when changing a number:
// character 2's face has the x factor 0.96 under build and 0.95 under setup. Character 3's ear_R
// repeats (411, 756) as home and setup, while its eyebrow_L has a setup row and no home row.
constexpr RigCorrection kMakeoverCorrections[] = {
    at(1, setup, P::hair, 302, 846),

    sx(2, build, P::face, 0.96f),
    at(2, build, P::face, 298, 812),
    at(2, build, P::hair, 312, 827),
    sx(2, setup, P::face, 0.95f),
    sx(2, setup, P::hair, 1.0f),
    sy(2, setup, P::hair, 1.01f),
    at(2, setup, P::hair, 300, 850),

    home(3, P::ear_R, 411, 756),
    home(3, P::face, 291, 817),
    at(3, setup, P::face, 291, 817),
    sx(3, setup, P::hair, 1.0f),
    sy(3, setup, P::hair, 1.01f),
    at(3, setup, P::hair, 295, 886),
    at(3, setup, P::ear_R, 411, 756),
    at(3, setup, P::eyebrow_L, 366, 815),

    at(4, build, P::ear_L, 175, 760),
    at(4, build, P::ear_R, 400, 760),
    at(4, build, P::eyelid_R, 350, 766),
    at(4, build, P::eye_white_R, 352, 761),
    at(4, build, P::eyeball_R, 351, 761),
    home(4, P::hair_back, 295, 824),
    home(4, P::ear_L, 185, 760),  // set-up leaves the ear at 175: it slides to 185 at the first reset
    home(4, P::ear_R, 400, 760),
    home(4, P::face, 291, 817),
    home(4, P::eye_white_R, 352, 761),
    home(4, P::eyeball_R, 351, 761),
    home(4, P::eyelid_R, 350, 766),
    at(4, setup, P::face, 291, 817),
    sx(4, setup, P::face, 1.1f),
    at(4, setup, P::hair, 295, 815),
    at(4, setup, P::ear_L, 175, 760),
    at(4, setup, P::ear_R, 400, 760),
    at(4, setup, P::eyelid_R, 350, 766),
    at(4, setup, P::eye_white_R, 352, 761),
    at(4, setup, P::eyeball_R, 351, 761),
};

// ---------------------------------------------------------------- the dog (makeover only)

constexpr std::array<PartPlace, 14> kDogPlaces{{
    {P::tail, {155, 400}},
    {P::face, {361, 446}},
    {P::body, {294, 293}},
    {P::ear_L, {219, 519}},
    {P::ear_R, {407, 577}},
    {P::eye_white_L, {413, 504}},
    {P::eye_white_R, {338, 460}},
    {P::eyeball_L, {338, 460}},
    {P::eyeball_R, {410, 504}},
    {P::eyelid_L, {341, 451}},
    {P::eyelid_R, {411, 506}},
    {P::eyebrow_R, {318, 516}},
    {P::eyebrow_L, {392, 548}},
    {P::lips, {414, 428}},
}};

}  // namespace

// The first matching row wins, so a second row for the same part would be ignored. The result is
// the same for every character: eyebrow_L in the makeover set gives (359, 805), even though
// character 3 has a setup row at (366, 815).
std::optional<pw::Vec2> RigPlacementSet::at(RigPart part) const {
  for (const PartPlace& p : places)
    if (p.part == part) return p.at;
  // The dog set ends here for hair, hair_back and nose, and the other two sets for tail, so test
  // the result before using it.
  return std::nullopt;
}

const RigPlacementSet& dressup_placements() {
  static const RigPlacementSet set{"dress-up", kDressupPlaces, kDressupCorrections, true, 1.0f};
  return set;
}

const RigPlacementSet& makeover_placements() {
  // With the mean switched off, the share applies to each back hair factor: 1.1 would become 1.1 *
  // 0.98 = 1.078.
  static const RigPlacementSet set{"makeover", kMakeoverPlaces, kMakeoverCorrections, false, 0.98f};
  return set;
}

const RigPlacementSet& dog_placements() {
  // The empty braces give a span of length zero, so a loop over the corrections runs no rounds.
  // The last two values concern back hair, which this set does not place.
  static const RigPlacementSet set{"dog", kDogPlaces, {}, false, 1.0f};
  return set;
}
