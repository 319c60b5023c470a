// The expressions: where each leaves the parts (offsets from their homes, scales, pictures), how
// the two scenes' copies differ, the head tilt that starts from a full reset, a pending return to
// normal that lands in the middle of a later expression, and the dog's own mouths. All on a
// window that is not 3:4, so every offset and scale shows which factor it used.
#include "rig_support.h"

#include <cstdio>

using namespace rig_test;

namespace {

using P = RigPart;
using Op = void (CharacterRig::*)();
const RigProfile* D = &RigProfile::dressup();
const RigProfile* M = &RigProfile::makeover();

enum class What { at, scale, image };
// One expectation about one part. The value of what decides which fields verify reads: a and b for
// at and scale, image for image. The other fields keep their defaults and are ignored.
struct Check {
  What what;
  P part;
  float a = 0, b = 0;         // design offset from home, or scale factors of scale_x and scale_y
  const char* image = nullptr;  // printf pattern with the character number
};
// An offset of 0, 0 is a real check too: the part has to be at its home.
Check at(P p, float dx, float dy) { return {What::at, p, dx, dy, nullptr}; }
Check sc(P p, float fx, float fy) { return {What::scale, p, fx, fy, nullptr}; }
Check img(P p, const char* pattern) { return {What::image, p, 0, 0, pattern}; }

// The pattern is the snprintf format with a single int behind it, so it has to hold exactly one
// %d. The buffer cuts a name off after 95 characters; kLid14L with character 1 needs 30.
std::string named(const char* pattern, int character) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, character);
  return buf;
}

// ASSERT_NE returns from verify alone, so a part the character lacks fails its own check without
// being dereferenced, and the caller's loop goes on with the next one. Expected values are built
// from the rig's own homes, scales and character number, which lets the same kind of row serve
// both scenes and all characters.
void verify(RigRun& r, const Check& c) {
  CharacterRig& rig = r.rig();
  SCOPED_TRACE(rig_part_name(c.part));
  pw::Sprite* s = rig.sprite(c.part);
  ASSERT_NE(s, nullptr);
  switch (c.what) {
    case What::at: EXPECT_TRUE(near(s->position(), *rig.home(c.part) + r.d(c.a, c.b))); break;
    // The factors are relative to the normal scale, one per axis: sc(P::face, 1, 1.02f) expects
    // the width unchanged and the height 2 % greater.
    case What::scale: EXPECT_TRUE(scaled(s, c.a * rig.scale_x(), c.b * rig.scale_y())); break;
    case What::image: EXPECT_EQ(s->image_name(), named(c.image, rig.character_no())); break;
  }
}

// One row becomes one test: op is called once on a fresh rig of this profile and character, and
// all the checks are made together, wait seconds later. GoogleTest uses the name as part of the
// test's name, so it has to be unique and made of letters, digits and underscores.
struct EndCase {
  const char* name;
  const RigProfile* profile;
  int character;
  Op op;
  double wait;
  std::vector<Check> checks;
};

const char* kLid14L = "changes_char%d_eye_ani_L_14.png";
const char* kLid14R = "changes_char%d_eye_ani_R_14.png";

// The rows copy D, M and the eyelid patterns, so those have to stay defined above the table:
// objects in one file are initialised in order of definition. The waits belong to the
// expectations. The tired eyelid shows picture 9 at 2.0 s but picture 1 at 3.5 s, and the nack
// rows are read at 4.0 s, ahead of the 5 s at which PendingReturn expects NackExpression_L to go
// back to normal.
const std::vector<EndCase> kEndCases = {
    {"happy",
     D,
     1,
     &CharacterRig::HappyExpression,
     2.0,
     {sc(P::face, 1, 1.02f), at(P::lips, 0, 0), sc(P::lips, 0.9f, 0.9f), img(P::lips, "char%d_lips_15.png"),
      at(P::ear_L, 0, 5), at(P::ear_R, 0, 5), at(P::nose, 0, 3), at(P::eye_white_L, 0, 5), sc(P::eye_white_R, 1, 1),
      at(P::eyelid_L, 0, 5), at(P::eyelid_R, 0, 5), img(P::eyelid_L, kLid14L), img(P::eyelid_R, kLid14R),
      at(P::eyeball_L, 0, 5), at(P::eyeball_R, 0, 5), sc(P::eyeball_L, 1, 1), at(P::eyebrow_R, 0, 5),
      at(P::eyebrow_L, 0, 5), img(P::eyebrow_R, "char%d_eyebrow_R_5.png")}},
    {"happy_dog",
     M,
     5,
     &CharacterRig::HappyExpression,
     2.0,
     {img(P::lips, "char%d_lips_12.png"), sc(P::lips, 0.9f, 0.9f), at(P::ear_L, 0, 5), at(P::eyeball_R, 0, 5),
      img(P::eyebrow_R, "char%d_eyebrow_R_5.png"), sc(P::face, 1, 1.02f)}},
    {"tired",
     M,
     4,
     &CharacterRig::tiredExpression,
     2.0,
     {sc(P::face, 1, 0.995f), img(P::lips, "char%d_lips_6.png"), at(P::lips, 0, 0), at(P::ear_L, 0, -5),
      at(P::ear_R, 0, -5), at(P::nose, 0, 0), at(P::hair_back, 0, 0), at(P::eye_white_L, 0, 0), at(P::eyelid_R, 0, 0),
      img(P::eyelid_L, "changes_char%d_eye_ani_L_9.png"), at(P::eyeball_L, 0, 0), sc(P::eyeball_R, 1, 1)}},
    {"tired_late", M, 2, &CharacterRig::tiredExpression, 3.5,
     {img(P::lips, "char%d_lips_6.png"), img(P::eyelid_L, "changes_char%d_eye_ani_L_1.png")}},
    {"tired_dog", M, 5, &CharacterRig::tiredExpression, 2.0,
     {img(P::lips, "char%d_lips_6.png"), at(P::ear_R, 0, -5), sc(P::face, 1, 0.995f)}},
    {"left_eye",
     D,
     2,
     &CharacterRig::LeftEyeExpression,
     2.0,
     {at(P::eyeball_L, -5, 3), at(P::eyeball_R, -5, 3), sc(P::eyeball_L, 1, 1), at(P::eye_white_L, 0, 2),
      at(P::eye_white_R, 0, 2), at(P::eyelid_L, 0, 0), at(P::lips, 0, 0), img(P::lips, "char%d_lips_15.png"),
      at(P::eyebrow_L, 0, 0), at(P::eyebrow_R, 0, 0), at(P::ear_L, 0, 2), at(P::ear_R, 0, 2),
      img(P::eyelid_L, kLid14L), img(P::eyelid_R, kLid14R)}},
    {"right_eye",
     M,
     3,
     &CharacterRig::RightEyeExpression,
     2.0,
     {at(P::eyeball_L, 5, 4), at(P::eyeball_R, 5, 3), sc(P::eyeball_L, 0.9f, 0.9f), sc(P::eyeball_R, 0.9f, 0.9f),
      at(P::eye_white_L, 0, -2), at(P::eye_white_R, 0, -2), at(P::lips, 0, -2), img(P::lips, "char%d_lips_15.png"),
      at(P::eyebrow_R, 0, -5), at(P::eyebrow_L, 0, -5), at(P::ear_L, 0, 2), img(P::eyelid_R, kLid14R)}},
    {"right_eye_dog", M, 5, &CharacterRig::RightEyeExpression, 2.0,
     {img(P::lips, "char%d_lips_13.png"), at(P::lips, 0, -2), at(P::eyeball_L, 5, 4)}},
    {"nack_left_dressup", D, 1, &CharacterRig::NackExpression_L, 4.0, {img(P::lips, "char%d_lips_15.png")}},
    {"nack_right_dressup", D, 1, &CharacterRig::NackExpression_R, 4.0, {img(P::lips, "char%d_lips_12.png")}},
    {"nack_right_makeover", M, 1, &CharacterRig::NackExpression_R, 4.0, {img(P::lips, "char%d_lips_15.png")}},
    {"nack_right_dog", M, 5, &CharacterRig::NackExpression_R, 4.0, {img(P::lips, "char%d_lips_13.png")}},
    {"happy_left_dog", M, 5, &CharacterRig::Happy_Expression_Left, 1.0, {img(P::lips, "char%d_lips_13.png")}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase. A failing row is then reported by its name instead of a dump of its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndState : public ::testing::TestWithParam<EndCase> {};

// Nothing is looked at on the way: the parts are compared once, after the wait, so a row whose
// animation gets longer needs a longer wait as well.
TEST_P(EndState, PartsEndWhereTheExpressionPutsThem) {
  const EndCase& c = GetParam();
  RigRun r({c.profile, c.character});
  (r.rig().*c.op)();
  r.seconds(c.wait);
  for (const Check& check : c.checks) verify(r, check);
  EXPECT_EQ(pw::warning_count(), 0);
}

// The generator returns the row's name, so the first row runs as
// Expressions/EndState.PartsEndWhereTheExpressionPutsThem/happy and can be picked out with a
// filter.
INSTANTIATE_TEST_SUITE_P(Expressions, EndState, ::testing::ValuesIn(kEndCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The body layer hops in both scenes. The head layer follows by the same 2 units in the makeover
// and has to stay at 0 in dress-up. The later check, 2.25 s after the call, proves that the hops
// leave no offset behind on either layer.
TEST(SceneCopies, GlancesBounceTheHeadOnlyInTheMakeover) {
  for (const RigProfile* profile : {D, M}) {
    SCOPED_TRACE(profile->name);
    RigRun r({profile, 1});
    r.rig().LeftEyeExpression();
    r.seconds(0.25);  // the top of the first hop: 2 units
    EXPECT_NEAR(r.rig().body_layer->position().y, 2 * r.rig().scale_y(), 0.01);
    EXPECT_NEAR(r.rig().head_layer->position().y, profile == M ? 2 * r.rig().scale_y() : 0, 0.01);
    r.seconds(2);
    EXPECT_TRUE(near(r.rig().body_layer->position(), {0, 0}));
    EXPECT_TRUE(near(r.rig().head_layer->position(), {0, 0}));
  }
}

TEST(SceneCopies, RightGlanceEyelidsAreSlowerInDressup) {
  for (const RigProfile* profile : {D, M}) {
    SCOPED_TRACE(profile->name);
    RigRun r({profile, 1});
    r.rig().RightEyeExpression();
    r.seconds(2.0);  // the makeover reached frame 14 after 11 frames of 0.15 s; dress-up is at 10 of 0.2 s
    EXPECT_EQ(r.rig().eyelid_L->image_name(),
              profile == M ? named(kLid14L, 1) : named("changes_char%d_eye_ani_L_1.png", 1));
    // Eleven frames of 0.2 s end at 2.2 s, so by 2.5 s dress-up has caught up and both scenes rest
    // on picture 14. Picture numbers do not follow the order of the run: dress-up still showed
    // picture 1 late in it.
    r.seconds(0.5);
    EXPECT_EQ(r.rig().eyelid_L->image_name(), named(kLid14L, 1));
  }
}

// Each of the four pairs of scene and side gets its own rig, so no rock starts from another's
// leftovers. Only the rotation changes sign with the side; the layers shift by the same negative
// amounts for left and right. Those shifts are compared as plain numbers, without r.d, so they do
// not grow with the window.
TEST(SceneCopies, NackRocksTheBodyDifferently) {
  for (const RigProfile* profile : {D, M}) {
    SCOPED_TRACE(profile->name);
    for (bool left : {true, false}) {
      SCOPED_TRACE(left ? "left" : "right");
      RigRun r({profile, 1});
      float side = left ? -1.0f : 1.0f;
      // As the random pick does, end the build's blink loop first.
      r.rig().eyelid_L->stop_all_actions();
      left ? r.rig().NackExpression_L() : r.rig().NackExpression_R();
      r.seconds(0.5);  // the far end of the first rock
      CharacterRig& rig = r.rig();
      EXPECT_NEAR(rig.head_layer->rotation(), 2.5f * side, 0.01);
      EXPECT_TRUE(near(rig.head_layer->position(), {-2, -2}, 0.01f));
      if (profile == D) {
        EXPECT_NEAR(rig.body_layer->rotation(), 1.0f * side, 0.01);
        EXPECT_TRUE(near(rig.body_layer->position(), {-1, -1}, 0.01f));
        EXPECT_TRUE(scaled(rig.body_layer, 1.015f, 1.015f));
      } else {
        EXPECT_NEAR(rig.body_layer->rotation(), 2.5f * side, 0.01);
        EXPECT_TRUE(near(rig.body_layer->position(), {-2, -2}, 0.01f));
        EXPECT_TRUE(scaled(rig.body_layer, 1, 1));
      }
      // Eyelids at 0.06 s a frame in dress-up, 0.15 s in the makeover: 0.65 s in, frame 11 or 5.
      r.seconds(0.15);
      // 0.65 / 0.06 is 10.8, so ten frames are over and the eleventh is showing; 0.65 / 0.15 is
      // 4.3, so it is the fifth. Both moments lie well inside a frame, which keeps rounding of the
      // step times from changing the picture.
      EXPECT_EQ(rig.eyelid_L->image_name(),
                named(profile == D ? "changes_char%d_eye_ani_L_11.png" : "changes_char%d_eye_ani_L_5.png", 1));
      r.seconds(0.35);  // the rock has swung back
      EXPECT_NEAR(rig.head_layer->rotation(), 0, 0.01);
      EXPECT_NEAR(rig.body_layer->rotation(), 0, 0.01);
    }
  }
}

// One timeline per side, with every wait added to the ones before: the reset is checked at the
// call itself, then the tilt at 0.1, 0.3, 1.0, 2.1 and 3.5 s, and the return to normal on both
// sides of 5 s. Changing one wait moves all the later checks.
TEST(HeadTilt, StartsWithAFullResetTiltsAndReturnsToNormalAfterFiveSeconds) {
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "Happy_Expression_Left" : "Happy_Expression_Right");
    RigRun r({D, 1});
    CharacterRig& rig = r.rig();
    float side = left ? -1.0f : 1.0f;
    // A glance half played: eyes aside, eye whites up, mouth running.
    rig.LeftEyeExpression();
    r.seconds(0.35);
    // These two are preconditions. If the glance had not moved the parts, finding them at home
    // after the next call would prove nothing about the reset.
    ASSERT_TRUE(near(rig.eye_white_L->position(), rig.eye_white_L_home + r.d(0, 2)));
    ASSERT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home + r.d(-5, 3)));
    left ? rig.Happy_Expression_Left() : rig.Happy_Expression_Right();
    // The reset happened before the tilt began.
    EXPECT_TRUE(near(rig.eye_white_L->position(), rig.eye_white_L_home));
    // No frame has run since the call, so the reset has to set positions and pictures directly; an
    // action that moved the parts home would still be at its start here.
    EXPECT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home));
    EXPECT_TRUE(near(rig.lips->position(), rig.lips_home));
    EXPECT_TRUE(near(rig.eyebrow_L->position(), rig.eyebrow_L_home));
    // The reset's eyelid pictures come from the char1_ names, not from the changes_char1_ names
    // that the expressions' eyelid runs use.
    EXPECT_EQ(rig.eyelid_L->image_name(), "char1_eye_ani_L_2.png");
    EXPECT_EQ(rig.eyelid_R->image_name(), "char1_eye_ani_R_2.png");
    EXPECT_EQ(rig.lips->image_name(), "char1_lips_12.png");
    EXPECT_TRUE(rig.normal_return_pending());

    // The eyes shrink to 0.9 of the mean scale and look aside, the head and body tilt.
    r.seconds(0.1);
    // The tilt scales the eyeballs evenly by the mean of the two factors. On this window scale_x
    // and scale_y differ, so the check can tell this from the usual one factor per axis.
    EXPECT_TRUE(scaled(rig.eyeball_L, 0.9f * rig.mean_scale(), 0.9f * rig.mean_scale()));
    r.seconds(0.2);
    // The eyes go against the tilt: with side at -1 the offset is 6, -1.5, and with side at 1 it
    // is -6, -1.5. The vertical part is the same for both.
    EXPECT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home + r.d(-6 * side, -1.5f)));
    EXPECT_TRUE(near(rig.eyeball_R->position(), rig.eyeball_R_home + r.d(-6 * side, -1.5f)));
    r.seconds(0.7);
    EXPECT_NEAR(rig.head_layer->rotation(), 4 * side, 0.01);
    EXPECT_NEAR(rig.body_layer->rotation(), 3 * side, 0.01);
    EXPECT_EQ(rig.lips->image_name(), "char1_lips_15.png");
    r.seconds(1.1);  // 2.1 s: the eyes are back at the mean scale
    EXPECT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home));
    EXPECT_TRUE(scaled(rig.eyeball_L, rig.mean_scale(), rig.mean_scale()));
    r.seconds(1.4);  // 3.5 s: tilted back
    EXPECT_NEAR(rig.head_layer->rotation(), 0, 0.01);
    EXPECT_NEAR(rig.body_layer->rotation(), 0, 0.01);

    // The return to normal, 5 s after the call: the eyeballs take the two factors again.
    r.seconds(1.45);
    // The waits add up to 4.95 s here and to 5.05 s after the next one, so the return is pinned to
    // within a twentieth of a second of 5 s.
    EXPECT_TRUE(rig.normal_return_pending());
    r.seconds(0.1);
    EXPECT_FALSE(rig.normal_return_pending());
    EXPECT_TRUE(scaled(rig.eyeball_L, rig.scale_x(), rig.scale_y()));
    EXPECT_TRUE(scaled(rig.eyeball_R, rig.scale_x(), rig.scale_y()));
    EXPECT_GT(rig.eyelid_L->running_action_count(), 0u) << "blinking again";
    EXPECT_GT(rig.body_layer->running_action_count(), 0u) << "breathing again";
  }
}

// The return is not cancelled by a newer expression. It comes 0.05 s into HappyExpression and cuts
// most of it short, while actions it does not stop play to their end.
TEST(PendingReturn, ResetsOnlyWhatItStopsInTheMiddleOfALaterExpression) {
  RigRun r({M, 2});
  CharacterRig& rig = r.rig();
  rig.Happy_Expression_Left();  // its return to normal is due at 5.0 s
  r.frames(297);                // 4.95 s
  rig.HappyExpression();
  EXPECT_TRUE(rig.normal_return_pending());
  // This is 0.95 s after the return was due. Left alone, the happy rows of kEndCases have the ears
  // and eye whites 5 units up and the mouth at 0.9, so finding them at home and at full scale
  // shows that their actions were stopped as well as reset.
  r.seconds(1.0);
  EXPECT_FALSE(rig.normal_return_pending());
  // Stopped and reset by the return: the eye whites, eyeballs, ears and mouth.
  EXPECT_TRUE(near(rig.eye_white_L->position(), rig.eye_white_L_home));
  EXPECT_TRUE(near(rig.eyeball_R->position(), rig.eyeball_R_home));
  EXPECT_TRUE(near(rig.ear_L->position(), rig.ear_L_home));
  EXPECT_EQ(rig.lips->image_name(), "char2_lips_12.png");
  EXPECT_TRUE(scaled(rig.lips, rig.scale_x(), rig.scale_y()));
  // Not stopped: the face's stretch plays on over the reset's default scale.
  EXPECT_TRUE(scaled(rig.face, rig.scale_x(), 1.02f * rig.scale_y()));
}

// While a return is pending, a second request is dropped and not queued: the first keeps its time
// at 5.0 s, and none follows 5 s after the second call, at 8.5 s.
TEST(PendingReturn, ALaterExpressionDoesNotPostponeIt) {
  RigRun r({D, 3});
  CharacterRig& rig = r.rig();
  rig.NackExpression_L();  // return due at 5.0 s
  r.seconds(3.5);
  rig.Happy_Expression_Left();  // asks again while the first is pending
  r.seconds(1.4);
  // The tilt is 1.4 s old here, and HeadTilt shows it back at 0 by 3.5 s of its own time. A zero
  // at 5.1 s can therefore come only from the reset.
  EXPECT_NE(rig.head_layer->rotation(), 0.0f) << "still tilting at 4.9 s";
  r.seconds(0.2);
  EXPECT_FALSE(rig.normal_return_pending());
  EXPECT_EQ(rig.head_layer->rotation(), 0.0f) << "reset at 5.0 s, not 8.5 s";
  r.seconds(2.9);  // 8.0 s
  rig.LeftEyeExpression();
  // The glance is 0.8 s old at 8.8 s. A return at 8.5 s would have put the eye whites back home,
  // so their 2 units of lift show that none came.
  r.seconds(0.8);  // past 8.5 s: no second return
  EXPECT_TRUE(near(rig.eye_white_L->position(), rig.eye_white_L_home + r.d(0, 2)));
}

TEST(EyeballScale, KeepsBothFactorsAfterEveryResetOnANarrowWindow) {
  // The second value is the eyeball factor expected 0.5 s into the expression; the right glance is
  // the one that shrinks them. The head tilts are not listed, since HeadTilt expects the mean
  // scale from them.
  const std::vector<std::pair<Op, float>> ops = {
      {&CharacterRig::NormalExpression, 1.0f},   {&CharacterRig::HappyExpression, 1.0f},
      {&CharacterRig::tiredExpression, 1.0f},    {&CharacterRig::LeftEyeExpression, 1.0f},
      {&CharacterRig::RightEyeExpression, 0.9f},
  };
  RigRun r({M, 1}, {600, 1024});
  CharacterRig& rig = r.rig();
  // With equal factors the test could not tell one factor per axis from a single one, so it stops
  // here if the window ever makes them equal.
  ASSERT_NE(rig.scale_x(), rig.scale_y());
  for (auto [op, factor] : ops) {
    // A scale of 3 is far from any expected value, so an expression that leaves the eyeballs'
    // scale alone fails, whatever the one before it did.
    rig.eyeball_L->set_scale(3);
    rig.eyeball_R->set_scale(3);
    (rig.*op)();
    r.seconds(0.5);
    EXPECT_TRUE(scaled(rig.eyeball_L, factor * rig.scale_x(), factor * rig.scale_y()));
    EXPECT_TRUE(scaled(rig.eyeball_R, factor * rig.scale_x(), factor * rig.scale_y()));
  }
}

TEST(Dog, MouthFramesTenToThirteenAndNoNoseAnywhere) {
  const std::vector<std::pair<const char*, Op>> happy_mouths = {
      {"left eye", &CharacterRig::LeftEyeExpression},       {"right eye", &CharacterRig::RightEyeExpression},
      {"happy left", &CharacterRig::Happy_Expression_Left}, {"happy right", &CharacterRig::Happy_Expression_Right},
      {"nack left", &CharacterRig::NackExpression_L},       {"nack right", &CharacterRig::NackExpression_R},
  };
  for (auto [name, op] : happy_mouths) {
    SCOPED_TRACE(name);
    RigRun r({M, 5});
    CharacterRig& rig = r.rig();
    (rig.*op)();
    EXPECT_EQ(rig.lips->image_name(), "char5_lips_10.png") << "the dog's resting mouth, at once";
    std::vector<std::string> seen{rig.lips->image_name()};
    // One frame at a time for a second, noting a mouth only when it differs from the last one
    // noted. Even a picture shown for a single frame is caught, and held pictures are listed once.
    for (int i = 0; i < 60; ++i) {
      r.frames(1);
      if (rig.lips->image_name() != seen.back()) seen.push_back(rig.lips->image_name());
    }
    // (The head tilts' reset shows its one-frame mouth 12 over the 10 until the run begins.)
    ASSERT_GE(seen.size(), 4u);
    // Only the end of the list is compared, because the head tilts begin with an extra picture.
    // The size check above also keeps end() - 3 inside the vector.
    std::vector<std::string> last(seen.end() - 3, seen.end());
    EXPECT_EQ(last, (std::vector<std::string>{"char5_lips_11.png", "char5_lips_12.png", "char5_lips_13.png"}));
    for (const std::string& mouth : seen) EXPECT_NE(mouth, "char5_lips_14.png");
  }
}

TEST(Dog, TheTailTakesPartInNoExpression) {
  RigRun r({M, 5});
  CharacterRig& rig = r.rig();
  const pw::Vec2 tail_at = rig.tail->position();
  for (Op op :
       {&CharacterRig::NormalExpression, &CharacterRig::HappyExpression, &CharacterRig::tiredExpression,
        &CharacterRig::LeftEyeExpression, &CharacterRig::RightEyeExpression, &CharacterRig::Happy_Expression_Left,
        &CharacterRig::Happy_Expression_Right, &CharacterRig::NackExpression_L, &CharacterRig::NackExpression_R}) {
    (rig.*op)();
    r.seconds(1);
    // The position is relative to the tail's parent, so hops and rocks of a whole layer do not
    // count. What is ruled out is an expression that moves the tail itself.
    EXPECT_TRUE(near(rig.tail->position(), tail_at));
    EXPECT_EQ(rig.tail->rotation(), 0.0f);
    EXPECT_EQ(rig.tail->running_action_count(), 0u);
  }
  EXPECT_EQ(pw::warning_count(), 0);
  // The cast gives null for nodes that are not sprites, and the predicate skips them. A null
  // result from find means that no sprite in the scene shows a nose picture.
  EXPECT_EQ(r.run().find([](pw::Node* n) {
    auto* s = dynamic_cast<pw::Sprite*>(n);
    return s && s->image_name().find("nose") != std::string::npos;
  }), nullptr);
}

TEST(Dog, TheTailBreathesWithTheBody) {
  // The body layer rises 5 units and widens 1 % about the bottom centre, tail and all.
  RigRun fresh({M, 5});
  CharacterRig& dog = fresh.rig();
  // A fixed point inside the tail, converted to world space before and after. The tail's own
  // position does not change while its layer breathes, so the movement can be seen only in world
  // coordinates.
  pw::Vec2 anchor_local{0.85f * dog.tail->content_size().width, 0.2f * dog.tail->content_size().height};
  pw::Vec2 before = dog.tail->convert_to_world_space(anchor_local);
  dog.Character_Breathing();
  fresh.seconds(2);
  pw::Vec2 after = dog.tail->convert_to_world_space(anchor_local);
  float mid = kTall.width / 2;
  // Two seconds in, the breath is at its top. Scaling about the bottom edge multiplies the height
  // by 1.01 and the rise is added to that: a point at 200 goes to 202 plus 5 * scale_y.
  EXPECT_NEAR(after.y, 1.01f * before.y + 5 * dog.scale_y(), 0.05);
  // Sideways the scaling is about the middle of the window, so only the distance from mid grows: a
  // point 100 to the right of it ends 101 to the right.
  EXPECT_NEAR(after.x, mid + 1.01f * (before.x - mid), 0.05);
}

}  // namespace
