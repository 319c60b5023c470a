#pragma once
// The animated sprite rig of a character: a body layer and a head layer of separate sprites that
// breathe, blink, change expression and follow the finger with their eyes.
//
// A play scene owns one rig and drives it. The rig adds its two container layers to the scene
// layer it is given, schedules its timers (the one-shot return to normal, the random expression
// timer) on an owner node (the scene layer unless another is given), and takes everything that
// differs between the scenes from a RigProfile. Node handles are non-owning: the scene graph owns
// the nodes, so a rig lives exactly as long as the scene it was built into.
#include "rig/RigPart.h"
#include "rig/RigProfile.h"
#include "rig/RigSprites.h"

#include "pw/action.h"
#include "pw/layer.h"
#include "pw/sprite.h"

#include <string>
#include <vector>

class CharacterRig {
 public:
  // `scale_x` and `scale_y` are the scene's design factors (window width / 768, height / 1024).
  CharacterRig(const RigProfile& profile, pw::Layer* scene, int character_no, float scale_x, float scale_y,
               pw::Node* timer_owner = nullptr);
  // Timers and actions call back into the rig by address.
  CharacterRig(const CharacterRig&) = delete;
  CharacterRig& operator=(const CharacterRig&) = delete;

  // --- building (once, before any other operation) ---
  // A child (1 to 4), placed with the profile's placement set; starts both blink loops.
  void Character_Create1();
  // The dog (character 5).
  void Character_create5();
  // The per-character corrections the scene applies right after building, before the first frame.
  void apply_setup_corrections();
  // Loads every picture the expressions and blinks can show (all mouths, eyelid frames, the normal
  // eyebrows and half-closed eyelids) through the texture cache, so that none is decoded in play.
  void preload_expression_pictures() const;
  // Every picture a rig of `character` (1 to 4 a child, 5 the dog) built with `profile` loads, the
  // expressions' included: what a scene about to come names for decoding ahead.
  static std::vector<std::string> pictures(const RigProfile& profile, int character);

  // --- expressions ---
  void NormalExpression();
  void HappyExpression();
  void tiredExpression();
  void LeftEyeExpression();
  void RightEyeExpression();
  void Happy_Expression_Left();
  void Happy_Expression_Right();
  void NackExpression_L();
  void NackExpression_R();

  // --- idle behaviour ---
  void Character_Breathing();
  // Stops the eyelids and both layers and plays one of seven expressions (the game's random
  // generator, modulo 7).
  void RandomExpression();
  // RandomExpression every `interval` seconds on the timer owner (3.5 s in both scenes).
  void start_random_timer(float interval = 3.5f);
  void stop_random_timer();
  bool random_timer_running() const;
  // Whether a one-shot return to normal is pending.
  bool normal_return_pending() const;

  // --- gaze: touch_point in screen points, origin bottom left ---
  void fun_eyeRotateStart(pw::Vec2 touch_point);
  void fun_faceRotateStart(pw::Vec2 touch_point);
  void fun_eyeRotateStop();
  void fun_faceRotateStop();

  // The share of the distance to the touch by which an eyeball is pulled.
  float gaze_factor = 0.02f;
  static constexpr float kFaceTurnFactor = 0.005f;

  // --- handles (empty until built; hair_back only for character 4; no hair, back hair or nose
  // for the dog, which alone has a tail) ---
  pw::Layer* body_layer = nullptr;
  pw::Layer* head_layer = nullptr;
  pw::Sprite* hair_back = nullptr;
  pw::Sprite* face = nullptr;
  pw::Sprite* body = nullptr;
  pw::Sprite* eye_white_L = nullptr;
  pw::Sprite* eye_white_R = nullptr;
  pw::Sprite* ear_L = nullptr;
  pw::Sprite* ear_R = nullptr;
  pw::Sprite* hair = nullptr;
  pw::Sprite* lips = nullptr;
  pw::Sprite* eyeball_L = nullptr;
  pw::Sprite* eyeball_R = nullptr;
  pw::Sprite* eyelid_L = nullptr;
  pw::Sprite* eyelid_R = nullptr;
  pw::Sprite* nose = nullptr;
  pw::Sprite* eyebrow_R = nullptr;
  pw::Sprite* eyebrow_L = nullptr;
  pw::Sprite* tail = nullptr;

  // Home positions, in the coordinates of each part's layer. `hair` and `tail` have none.
  pw::Vec2 body_layer_home, head_layer_home;
  pw::Vec2 hair_back_home, body_home, ear_L_home, ear_R_home, face_home, eye_white_L_home, eye_white_R_home,
      eyeball_L_home, eyeball_R_home, eyelid_L_home, eyelid_R_home, nose_home, lips_home, eyebrow_R_home,
      eyebrow_L_home;

  pw::Animation blink_anim_L, blink_anim_R;

  // --- lookups ---
  pw::Sprite* sprite(RigPart part) const;
  // The home of a part; null for parts without one.
  const pw::Vec2* home(RigPart part) const;
  int character_no() const { return character_no_; }
  bool is_dog() const { return character_no_ == 5; }
  bool built() const { return built_; }
  const RigProfile& profile() const { return profile_; }
  float scale_x() const { return sx_; }
  float scale_y() const { return sy_; }
  float mean_scale() const { return (sx_ + sy_) / 2; }
  pw::Layer* scene() const { return scene_; }
  pw::Node* timer_owner() const { return owner_; }

 private:
  pw::Sprite*& slot(RigPart part);
  pw::Vec2* home_slot(RigPart part);
  // Design units to screen points.
  pw::Vec2 design(pw::Vec2 p) const { return {p.x * sx_, p.y * sy_}; }
  pw::Vec2 design(float x, float y) const { return {x * sx_, y * sy_}; }
  void set_default_scale(pw::Node* node, float factor = 1.0f) const;
  bool ready(const char* operation) const;

  void make_layers();
  void add_part(const RigSpriteRow& row, pw::Vec2 design_at);
  void apply_corrections(CorrectionKind kind, bool (*filter)(RigPart));
  void apply_correction(const RigCorrection& c);
  void start_blink_loops(const char* runs, float delay);
  // Decodes every picture the expressions can swap in, so that none is decoded during play.
  void preload_expressions();
  void record_homes();

  // Shared steps of the expressions.
  void show_happy_mouth();
  void set_normal_eyebrows();
  void play_eyelids(const char* runs, float delay);
  void glance(bool right);
  void happy_tilt(float direction);
  void nack(float direction, bool mouth);
  void schedule_normal_return();

  const RigProfile& profile_;
  pw::Layer* scene_;
  pw::Node* owner_;
  int character_no_;
  float sx_, sy_;
  bool built_ = false;
};
