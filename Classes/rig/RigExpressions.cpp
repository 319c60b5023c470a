// The nine facial expressions. Each stops only the actions of the nodes it names, so an earlier
// expression's actions on other nodes play on; offsets marked as design units are scaled by the
// two factors, the head and body tilts move by plain screen points.
#include "rig/CharacterRig.h"

#include "rig/FrameRuns.h"
#include "rig/RigFrames.h"

#include "pw/easing.h"
#include "pw/texture.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kExpressionBlinkDelay = 0.15f;
// Long enough for the motions that end in this return: a tilt takes 3.5 s, the five rocks of nack
// 5 s.
constexpr float kNormalReturnDelay = 5.0f;
constexpr const char* kNormalReturnTimer = "NormalExpression";

template <class F>
void each(std::initializer_list<pw::Node*> nodes, F f) {
  for (pw::Node* n : nodes)
    if (n) f(n);
}

}  // namespace

// Plays the run once on top of whatever the eyelids do, so callers stop them first. Blinking then
// rests until NormalExpression starts the loops again.
void CharacterRig::play_eyelids(const char* runs, float delay) {
  eyelid_L->run_action(pw::animate(eyelid_animation(character_no_, 'L', runs, delay)));
  eyelid_R->run_action(pw::animate(eyelid_animation(character_no_, 'R', runs, delay)));
}

// Does not stop the lips, so a caller that wants an older mouth run gone has to stop them before
// this call.
void CharacterRig::show_happy_mouth() {
  // The resting mouth at once, then the happy run.
  const MouthFrames& m = mouth_frames_for(character_no_);
  char file[64];
  std::snprintf(file, sizeof file, rig_frames::kRestingMouth, character_no_, m.rest);
  lips->set_image(file);
  lips->run_action(pw::sequence({pw::delay(0.2f), pw::animate(mouth_animation(character_no_, m.happy, 0.1f))}));
}

void CharacterRig::set_normal_eyebrows() {
  char file[64];
  std::snprintf(file, sizeof file, rig_frames::kNormalEyebrowR, character_no_);
  eyebrow_R->set_image(file);
  std::snprintf(file, sizeof file, rig_frames::kNormalEyebrowL, character_no_);
  eyebrow_L->set_image(file);
}

void CharacterRig::schedule_normal_return() {
  // Keyed by name on the owner: while one return is pending, asking again keeps the first.
  owner_->schedule_once_named(kNormalReturnTimer, [this] { NormalExpression(); }, kNormalReturnDelay);
}

bool CharacterRig::normal_return_pending() const { return owner_ && owner_->is_scheduled_named(kNormalReturnTimer); }

// The common way back to rest. It aims at the recorded homes, not at offsets, so a motion cut off
// halfway leaves no shift in the parts it places, and it ends by starting the blink loops and the
// breathing again.
void CharacterRig::NormalExpression() {
  if (!ready("NormalExpression")) return;
  scene_->set_touch_enabled(true);
  each({body_layer, head_layer}, [](pw::Node* n) {
    n->stop_all_actions();
    n->set_rotation(0);
  });

  lips->stop_all_actions();
  lips->set_flip_x(false);
  set_default_scale(lips);
  lips->set_position(lips_home);
  lips->run_action(pw::animate(mouth_animation(character_no_, rig_frames::kNormalMouth, 0.1f)));

  head_layer->stop_all_actions();
  head_layer->run_action(pw::move_to(0.1f, head_layer_home));
  set_default_scale(face);

  for (auto [ear, h] : {std::pair{ear_L, ear_L_home}, std::pair{ear_R, ear_R_home}}) {
    ear->stop_all_actions();
    ear->run_action(pw::eased(pw::move_to(0.2f, h), pw::Easing::back_in_out));
  }
  if (nose && !is_dog()) {
    nose->stop_all_actions();
    nose->run_action(pw::move_to(0.1f, nose_home));
  }
  for (auto [white, h] : {std::pair{eye_white_L, eye_white_L_home}, std::pair{eye_white_R, eye_white_R_home}}) {
    white->stop_all_actions();
    white->run_action(pw::scale_to(0.1f, sx_, sy_));
    white->set_position(h);
  }
  for (auto [lid, h] : {std::pair{eyelid_L, eyelid_L_home}, std::pair{eyelid_R, eyelid_R_home}}) {
    // Ends the old blink loop; otherwise start_blink_loops below would leave two loops changing
    // the same eyelid.
    lid->stop_all_actions();
    lid->set_position(h);
  }
  for (auto [ball, h] : {std::pair{eyeball_L, eyeball_L_home}, std::pair{eyeball_R, eyeball_R_home}}) {
    ball->stop_all_actions();
    set_default_scale(ball);
    ball->set_position(h);
  }
  eyebrow_R->set_position(eyebrow_R_home);
  eyebrow_L->set_position(eyebrow_L_home);
  set_normal_eyebrows();

  start_blink_loops(profile_.normal_blink, kExpressionBlinkDelay);
  Character_Breathing();
}

// Lifts the features by 3 to 5 design units counted from home, so repeating it does not raise them
// further. It schedules no return to normal; that is up to the caller.
void CharacterRig::HappyExpression() {
  if (!ready("HappyExpression")) return;
  face->run_action(pw::scale_to(0.1f, sx_, 1.02f * sy_));

  const MouthFrames& m = mouth_frames_for(character_no_);
  set_default_scale(lips, 0.9f);
  lips->run_action(pw::animate(mouth_animation(character_no_, std::to_string(m.happy_single), 0.3f)));
  lips->set_position(lips_home);

  ear_L->run_action(pw::eased(pw::move_to(0.2f, ear_L_home + design(0, 5)), pw::Easing::back_in_out));
  ear_R->run_action(pw::eased(pw::move_to(0.2f, ear_R_home + design(0, 5)), pw::Easing::back_in_out));
  if (nose && !is_dog()) nose->run_action(pw::move_to(0.1f, nose_home + design(0, 3)));

  for (auto [white, h] : {std::pair{eye_white_L, eye_white_L_home}, std::pair{eye_white_R, eye_white_R_home}}) {
    white->stop_all_actions();
    white->run_action(pw::scale_to(0.1f, sx_, sy_));
    white->set_position(h + design(0, 5));
  }
  // Stopping the lids ends the endless blink, which would otherwise keep changing the picture
  // during the expression's own run.
  eyelid_L->stop_all_actions();
  eyelid_R->stop_all_actions();
  eyelid_L->set_position(eyelid_L_home + design(0, 5));
  eyelid_R->set_position(eyelid_R_home + design(0, 5));
  play_eyelids(rig_frames::kGlanceEyelids, kExpressionBlinkDelay);

  set_default_scale(eyeball_L);
  set_default_scale(eyeball_R);
  eyeball_L->set_position(eyeball_L_home + design(0, 5));
  eyeball_R->set_position(eyeball_R_home + design(0, 5));

  set_normal_eyebrows();
  eyebrow_R->run_action(pw::jump_to(0.05f, eyebrow_R_home + design(0, 5), 5 * sy_, 1));
  eyebrow_L->run_action(pw::jump_to(0.05f, eyebrow_L_home + design(0, 5), 5 * sy_, 1));
}

// Lets the ears sag by 5 design units and the face shrink by 0.5 % while the eyes go home. The
// layers and eyebrows are left as they are, so a tilt in progress goes on.
void CharacterRig::tiredExpression() {
  if (!ready("tiredExpression")) return;
  face->stop_all_actions();
  face->run_action(pw::scale_to(0.1f, sx_, 0.995f * sy_));

  lips->stop_all_actions();
  lips->set_flip_x(false);
  set_default_scale(lips);
  lips->set_position(lips_home);
  lips->run_action(pw::animate(mouth_animation(character_no_, mouth_frames_for(character_no_).tired, 0.3f)));

  if (hair_back) {
    hair_back->stop_all_actions();
    hair_back->run_action(pw::move_to(0.1f, hair_back_home));
  }
  for (auto [ear, h] : {std::pair{ear_L, ear_L_home}, std::pair{ear_R, ear_R_home}}) {
    ear->stop_all_actions();
    ear->run_action(pw::eased(pw::move_to(0.2f, h + design(0, -5)), pw::Easing::back_in_out));
  }
  if (nose && !is_dog()) {
    nose->stop_all_actions();
    nose->run_action(pw::move_to(0.1f, nose_home));
  }
  for (auto [white, h] : {std::pair{eye_white_L, eye_white_L_home}, std::pair{eye_white_R, eye_white_R_home}}) {
    white->stop_all_actions();
    white->run_action(pw::scale_to(0.1f, sx_, sy_));
    white->set_position(h);
  }
  eyelid_L->stop_all_actions();
  eyelid_R->stop_all_actions();
  eyelid_L->set_position(eyelid_L_home);
  eyelid_R->set_position(eyelid_R_home);
  play_eyelids(rig_frames::kTiredEyelids, kExpressionBlinkDelay);

  for (auto [ball, h] : {std::pair{eyeball_L, eyeball_L_home}, std::pair{eyeball_R, eyeball_R_home}}) {
    ball->stop_all_actions();
    set_default_scale(ball);
    ball->set_position(h);
  }
}

// Both glances share this code, but the right one is no plain mirror image: it has smaller
// eyeballs, lowered whites and brows, and its own eyelid delay.
void CharacterRig::glance(bool right) {
  // The eyes glance to one side while the body bounces twice in place.
  face->stop_all_actions();
  // A hop without travel lands where it started. Hop and reverse last 1 s, so the two rounds take
  // 2 s and leave the layer in place.
  auto hop = pw::jump_by(0.5f, {0, 0}, 2 * sy_, 1);
  auto bounce = pw::repeat(pw::sequence({hop, pw::reverse(hop)}), 2);
  body_layer->run_action(bounce);
  if (profile_.head_jumps_with_body) head_layer->run_action(bounce);

  if (hair_back) {
    hair_back->stop_all_actions();
    hair_back->run_action(pw::move_to(0.2f, hair_back_home + design(0, right ? 2.0f : 0.0f)));
  }
  ear_L->stop_all_actions();
  ear_R->stop_all_actions();
  ear_L->run_action(pw::eased(pw::move_to(0.2f, ear_L_home + design(0, 2)), pw::Easing::back_in_out));
  ear_R->run_action(pw::eased(pw::move_to(0.2f, ear_R_home + design(0, 2)), pw::Easing::back_in_out));

  float white_dy = right ? -2.0f : 2.0f;
  for (auto [white, h] : {std::pair{eye_white_L, eye_white_L_home}, std::pair{eye_white_R, eye_white_R_home}}) {
    white->stop_all_actions();
    white->run_action(pw::scale_to(0.1f, sx_, sy_));
    white->set_position(h + design(0, white_dy));
  }
  eyelid_L->stop_all_actions();
  eyelid_R->stop_all_actions();
  eyelid_L->set_position(eyelid_L_home);
  eyelid_R->set_position(eyelid_R_home);

  // The stop has to come before show_happy_mouth, or it would cut off the run which that call
  // starts.
  lips->stop_all_actions();
  set_default_scale(lips);
  lips->set_position(lips_home + design(0, right ? -2.0f : 0.0f));
  show_happy_mouth();

  play_eyelids(rig_frames::kGlanceEyelids, right ? profile_.right_eye_eyelid_delay : kExpressionBlinkDelay);

  eyeball_L->stop_all_actions();
  eyeball_R->stop_all_actions();
  set_default_scale(eyeball_L, right ? 0.9f : 1.0f);
  set_default_scale(eyeball_R, right ? 0.9f : 1.0f);

  set_normal_eyebrows();
  pw::Vec2 brow = design(0, right ? -5.0f : 0.0f);
  // Two jumps of 2 design units within 0.3 s, ending 5 below home for a right glance and at home
  // for a left one.
  eyebrow_R->run_action(pw::jump_to(0.3f, eyebrow_R_home + brow, 2 * sy_, 2));
  eyebrow_L->run_action(pw::jump_to(0.3f, eyebrow_L_home + brow, 2 * sy_, 2));

  // The targets are counted from home, so one glance after another does not push the eyeballs
  // further out. With a width factor of 0.5 the 5 units become 2.5 screen points.
  if (right) {
    eyeball_L->run_action(pw::move_to(0.1f, eyeball_L_home + design(5, 4)));
    eyeball_R->run_action(pw::move_to(0.1f, eyeball_R_home + design(5, 3)));
  } else {
    eyeball_L->run_action(pw::move_to(0.1f, eyeball_L_home + design(-5, 3)));
    eyeball_R->run_action(pw::move_to(0.1f, eyeball_R_home + design(-5, 3)));
  }
}

void CharacterRig::LeftEyeExpression() {
  if (ready("LeftEyeExpression")) glance(false);
}

void CharacterRig::RightEyeExpression() {
  if (ready("RightEyeExpression")) glance(true);
}

// Begins with NormalExpression because the tilts below are relative turns and moves; added to
// another unfinished tilt they would leave the head crooked.
void CharacterRig::happy_tilt(float direction) {
  // direction -1 tilts the head towards the left hand side (Happy_Expression_Left), +1 the other way.
  NormalExpression();

  // One swing out and back takes 1.4 s and two take 2.8 s; the reverse brings the ear back to
  // where it started.
  auto ear_swing = [](float degrees, pw::Vec2 by) {
    auto out = pw::spawn({pw::eased(pw::rotate_by(0.7f, degrees), pw::Easing::back_in_out), pw::move_by(0.7f, by)});
    return pw::repeat(pw::sequence({out, pw::reverse(out)}), 2);
  };
  ear_L->run_action(ear_swing(-3.5f, design(3, -3)));
  ear_R->run_action(ear_swing(3.5f, design(-3, -3)));

  // Each tilt undoes itself: 1 s out, 1.5 s held, 1 s back, 3.5 s in all. A spawn lasts as long as
  // its longest part, so the hold starts after the 1 s turn, not after the 0.5 s drop.
  auto tilt = [](float degrees, float drop) {
    return pw::sequence({
        pw::spawn(
            {pw::eased(pw::rotate_by(1.0f, degrees), pw::Easing::exponential_out), pw::move_by(0.5f, {0, -drop})}),
        pw::delay(1.5f),
        pw::spawn(
            {pw::eased(pw::rotate_by(1.0f, -degrees), pw::Easing::exponential_out), pw::move_by(1.0f, {0, drop})}),
    });
  };
  // A left tilt turns the head by -4 degrees and the body by -3; the drops of 4 and 2 points are
  // the same for both directions.
  head_layer->run_action(tilt(4.0f * direction, 4.0f));
  body_layer->run_action(tilt(3.0f * direction, 2.0f));

  show_happy_mouth();

  float mean = mean_scale();
  // The sideways shift has the opposite sign to the tilt: direction -1 gives +6 design units.
  auto look = pw::move_by(0.2f, design(-6.0f * direction, -1.5f));
  // Lasts 0.1 + 0.2 + 1.5 + 0.2 + 0.1 = 2.1 s, so the gaze is back while the head is still held
  // over. The eyeballs stay at the mean scale until a later expression sets the two axes apart.
  auto eyes = pw::sequence({pw::scale_to(0.1f, 0.9f * mean), look, pw::delay(1.5f), pw::reverse(look),
                            pw::scale_to(0.1f, mean)});
  eyeball_L->run_action(eyes);
  eyeball_R->run_action(eyes);

  char file[64];
  std::snprintf(file, sizeof file, rig_frames::kHalfClosedEyelidL, character_no_);
  eyelid_L->set_image(file);
  std::snprintf(file, sizeof file, rig_frames::kHalfClosedEyelidR, character_no_);
  eyelid_R->set_image(file);

  schedule_normal_return();
}

void CharacterRig::Happy_Expression_Left() {
  if (ready("Happy_Expression_Left")) happy_tilt(-1.0f);
}

void CharacterRig::Happy_Expression_Right() {
  if (ready("Happy_Expression_Right")) happy_tilt(1.0f);
}

// Unlike happy_tilt it does not reset first, so it plays on top of the actions already running.
void CharacterRig::nack(float direction, bool mouth) {
  // The neck rocks to one side five times; direction -1 for NackExpression_L.
  const char* runs = rig_frames::kNackEyelids;
  float delay = profile_.nack_eyelid_delay;
  eyelid_L->run_action(pw::repeat(pw::animate(eyelid_animation(character_no_, 'L', runs, delay)), 3));
  eyelid_R->run_action(pw::repeat(pw::animate(eyelid_animation(character_no_, 'R', runs, delay)), 3));

  // Turn and shift are two separate repeats, to run side by side on one layer. Each takes 1 s per
  // rock, 5 s in all, and ends where it began.
  auto rock = [](float degrees, pw::Vec2 by) {
    auto turn = pw::rotate_by(0.5f, degrees);
    auto shift = pw::move_by(0.5f, by);
    return std::pair{pw::repeat(pw::sequence({turn, pw::reverse(turn)}), 5),
                     pw::repeat(pw::sequence({shift, pw::reverse(shift)}), 5)};
  };
  // The direction flips only the turn; the head shifts by (-2, -2) points either way.
  auto [head_turn, head_shift] = rock(2.5f * direction, {-2, -2});
  head_layer->run_action(head_turn);
  head_layer->run_action(head_shift);
  if (profile_.nack_body_like_head) {
    body_layer->run_action(head_turn);
    body_layer->run_action(head_shift);
  } else {
    // The dress-up body swells by 1.5 % during each rock.
    auto swell = pw::scale_to(0, 1.015f);
    // The zero duration makes both scale steps instant, so they add no time and the body's rocks
    // keep pace with the head's.
    auto settle = pw::scale_to(0, 1.0f);
    auto turn = pw::rotate_by(0.5f, 1.0f * direction);
    auto shift = pw::move_by(0.5f, {-1, -1});
    // Both sequences carry the same scale steps at the same moments, so they agree on the body's
    // size while running together.
    body_layer->run_action(pw::repeat(pw::sequence({swell, turn, pw::reverse(turn), settle}), 5));
    body_layer->run_action(pw::repeat(pw::sequence({swell, shift, pw::reverse(shift), settle}), 5));
  }

  if (mouth) show_happy_mouth();
  schedule_normal_return();
}

void CharacterRig::NackExpression_L() {
  if (ready("NackExpression_L")) nack(-1.0f, true);
}

// The profile decides whether the mouth joins in here; on the left it always does.
void CharacterRig::NackExpression_R() {
  if (ready("NackExpression_R")) nack(1.0f, profile_.nack_right_mouth);
}
