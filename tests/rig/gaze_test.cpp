// Gaze, driven by real touches on the test scene: the eyeballs are pulled towards the finger by
// 2 % of the distance with no limit, the face and left ear shift away by 0.5 %, and a lifted
// finger glides them home, whether or not it moved.
#include "rig_support.h"

using namespace rig_test;

namespace {

class Gaze : public ::testing::TestWithParam<int> {};

// A finger that goes down somewhere and moves to `to` (engine coordinates).
void drag_to(RigRun& r, pw::Vec2 to) {
  r.run().down(r.run().to_view({10, 10}));
  r.frames(1);
  r.run().move(r.run().to_view(to));
  r.frames(1);
}

TEST_P(Gaze, ATouchOnAnEyeballsHomeLeavesItThere) {
  RigRun r({&RigProfile::makeover(), GetParam()});
  CharacterRig& rig = r.rig();
  drag_to(r, rig.eyeball_L_home);
  EXPECT_TRUE(near(r.layer().touch_point, rig.eyeball_L_home, 0.5f));
  pw::Vec2 touch = r.layer().touch_point;
  EXPECT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home + (touch - rig.eyeball_L_home) * 0.02f));
  EXPECT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home, 0.02f));
  EXPECT_TRUE(near(rig.eyeball_R->position(), rig.eyeball_R_home + (touch - rig.eyeball_R_home) * 0.02f));
}

TEST_P(Gaze, FarTouchesPullProportionallyWithoutLimitAndTurnTheFaceAway) {
  struct Far {
    pw::Vec2 offset;  // from eyeball_L's home, screen points
    pw::Vec2 pull;    // eyeball_L's move
  };
  const std::vector<Far> cases = {{{400, 0}, {8, 0}},      {{0, -400}, {0, -8}},
                                  {{-150, 250}, {-3, 5}},  {{5000, -3000}, {100, -60}},
                                  {{-40000, 0}, {-800, 0}}};
  RigRun r({&RigProfile::makeover(), GetParam()});
  CharacterRig& rig = r.rig();
  const pw::Vec2 ear_R_at = rig.ear_R->position(), nose_at = rig.nose ? rig.nose->position() : pw::Vec2{};
  for (const Far& c : cases) {
    SCOPED_TRACE(c.offset.x);
    pw::Vec2 touch = rig.eyeball_L_home + c.offset;
    rig.fun_eyeRotateStart(touch);
    rig.fun_faceRotateStart(touch);
    EXPECT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home + c.pull, 0.01f));
    EXPECT_TRUE(near(rig.eyeball_R->position(), rig.eyeball_R_home + (touch - rig.eyeball_R_home) * 0.02f, 0.01f));
    EXPECT_TRUE(near(rig.face->position(), rig.face_home - (touch - rig.face_home) * 0.005f, 0.01f));
    EXPECT_TRUE(near(rig.ear_L->position(), rig.ear_L_home - (touch - rig.ear_L_home) * 0.005f, 0.01f));
    EXPECT_TRUE(near(rig.ear_R->position(), ear_R_at));
    if (rig.nose) {
      EXPECT_TRUE(near(rig.nose->position(), nose_at));
    }
  }
  // The same through a finger at a window corner.
  drag_to(r, {0, 0});
  EXPECT_TRUE(near(rig.eyeball_R->position(), rig.eyeball_R_home * 0.98f, 0.05f));
}

TEST_P(Gaze, ALiftedFingerGlidesEyesFaceAndLeftEarHomeEvenWithoutAMove) {
  RigRun r({&RigProfile::makeover(), GetParam()});
  CharacterRig& rig = r.rig();
  const pw::Vec2 away{5000, 5000};
  rig.fun_eyeRotateStart(away);
  rig.fun_faceRotateStart(away);
  pw::Vec2 eye_from = rig.eyeball_L->position(), face_from = rig.face->position(), ear_from = rig.ear_L->position();
  // A tap: down and up at the same place, no move in between.
  r.run().down(r.run().to_view({50, 50}));
  r.frames(1);
  r.run().up(r.run().to_view({50, 50}));
  r.frames(1);  // the touch end arrives; the glides take their first step in this frame
  EXPECT_TRUE(near(r.layer().touch_point, {50, 50}, 0.5f));
  r.seconds(0.1 - 1.0 / 60);
  EXPECT_TRUE(near(rig.eyeball_L->position(), (eye_from + rig.eyeball_L_home) * 0.5f, 0.01f)) << "linear, 0.2 s";
  r.seconds(0.1);
  EXPECT_TRUE(near(rig.eyeball_L->position(), rig.eyeball_L_home));
  EXPECT_TRUE(near(rig.eyeball_R->position(), rig.eyeball_R_home));
  r.seconds(0.3);
  EXPECT_TRUE(near(rig.face->position(), (face_from + rig.face_home) * 0.5f, 0.01f)) << "linear, 1 s";
  EXPECT_TRUE(near(rig.ear_L->position(), (ear_from + rig.ear_L_home) * 0.5f, 0.01f));
  r.seconds(0.5);
  EXPECT_TRUE(near(rig.face->position(), rig.face_home));
  EXPECT_TRUE(near(rig.ear_L->position(), rig.ear_L_home));
}

TEST_P(Gaze, AMoveDuringTheGlideHomeTakesTheFaceOver) {
  RigRun r({&RigProfile::makeover(), GetParam()});
  CharacterRig& rig = r.rig();
  rig.fun_eyeRotateStart({5000, 0});
  rig.fun_faceRotateStart({5000, 0});
  rig.fun_eyeRotateStop();
  rig.fun_faceRotateStop();
  r.seconds(0.05);
  rig.fun_faceRotateStart(rig.face_home);
  EXPECT_EQ(rig.face->running_action_count(), 0u);
  EXPECT_TRUE(near(rig.face->position(), rig.face_home));
  r.seconds(1);
  EXPECT_TRUE(near(rig.face->position(), rig.face_home));
}

INSTANTIATE_TEST_SUITE_P(KidAndDog, Gaze, ::testing::Values(1, 4, 5),
                         [](const auto& param_info) { return "character" + std::to_string(param_info.param); });

}  // namespace
