// What the rig does on its own and under the finger: breathing, the random expression every few
// seconds, and the eyes and face following a touch.
#include "rig/CharacterRig.h"

#include "pw/log.h"
#include "pw/random.h"

namespace {
constexpr const char* kRandomTimer = "RandomExpression";
}

void CharacterRig::Character_Breathing() {
  if (!ready("Character_Breathing")) return;
  // The layers pivot at the bottom centre: the character rises 5 units and widens 1 % over 2 s,
  // then settles over 2 s. The loop starts from wherever the layer is now.
  for (pw::Layer* layer : {body_layer, head_layer}) {
    layer->stop_all_actions();
    auto in = pw::spawn({pw::move_to(2.0f, {0, 5 * sy_}), pw::scale_to(2.0f, 1.01f)});
    auto out = pw::spawn({pw::move_to(2.0f, {0, 0}), pw::scale_to(2.0f, 1.0f)});
    layer->run_action(pw::repeat_forever(pw::sequence({in, out})));
  }
}

void CharacterRig::RandomExpression() {
  if (!ready("RandomExpression")) return;
  // This ends the blink loop and the breathing: only an expression that returns to normal
  // brings them back.
  for (pw::Node* n : {static_cast<pw::Node*>(eyelid_L), static_cast<pw::Node*>(eyelid_R),
                      static_cast<pw::Node*>(body_layer), static_cast<pw::Node*>(head_layer)})
    n->stop_all_actions();
  if (profile_.random_resets_layers) {
    body_layer->set_position(body_layer_home);
    head_layer->set_position(head_layer_home);
  }
  unsigned outcome = pw::game_random().next_u32() % 7;
  pw::log("%s", profile_.random_lines[outcome]);
  switch (outcome) {
    case 0: RightEyeExpression(); break;
    case 1: HappyExpression(); break;
    case 2: LeftEyeExpression(); break;
    case 3: NackExpression_L(); break;
    case 4: NackExpression_R(); break;
    case 5: Happy_Expression_Left(); break;
    default: Happy_Expression_Right(); break;
  }
}

void CharacterRig::start_random_timer(float interval) {
  if (!owner_) {
    pw::log_warning("CharacterRig: no timer owner; the random expression timer does not run");
    return;
  }
  owner_->schedule_named(kRandomTimer, [this] { RandomExpression(); }, interval, 0, -1);
}

void CharacterRig::stop_random_timer() {
  if (owner_) owner_->unschedule_named(kRandomTimer);
}

bool CharacterRig::random_timer_running() const { return owner_ && owner_->is_scheduled_named(kRandomTimer); }

void CharacterRig::fun_eyeRotateStart(pw::Vec2 touch_point) {
  if (!ready("fun_eyeRotateStart")) return;
  // No clamp: a touch far away pulls the eyeballs proportionally further.
  eyeball_L->set_position(eyeball_L_home + (touch_point - eyeball_L_home) * gaze_factor);
  eyeball_R->set_position(eyeball_R_home + (touch_point - eyeball_R_home) * gaze_factor);
}

void CharacterRig::fun_faceRotateStart(pw::Vec2 touch_point) {
  if (!ready("fun_faceRotateStart")) return;
  // The face and the left ear shift a little away from the finger, so the head seems to turn.
  face->stop_all_actions();
  face->set_position(face_home - (touch_point - face_home) * kFaceTurnFactor);
  ear_L->stop_all_actions();
  ear_L->set_position(ear_L_home - (touch_point - ear_L_home) * kFaceTurnFactor);
}

void CharacterRig::fun_eyeRotateStop() {
  if (!ready("fun_eyeRotateStop")) return;
  eyeball_L->stop_all_actions();
  eyeball_L->run_action(pw::move_to(0.2f, eyeball_L_home));
  eyeball_R->stop_all_actions();
  eyeball_R->run_action(pw::move_to(0.2f, eyeball_R_home));
}

void CharacterRig::fun_faceRotateStop() {
  if (!ready("fun_faceRotateStop")) return;
  face->stop_all_actions();
  face->run_action(pw::move_to(1.0f, face_home));
  ear_L->stop_all_actions();
  ear_L->run_action(pw::move_to(1.0f, ear_L_home));
}
