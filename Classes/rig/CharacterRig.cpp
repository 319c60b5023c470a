// Building a rig: the container layers, the sprites in drawing order, the corrections of the
// placement set, the blink loops and the home positions.
#include "rig/CharacterRig.h"

#include "rig/FrameRuns.h"

#include "pw/log.h"

#include <cstdio>

// Only stores its arguments; no node exists until one of the two build methods runs. The profile
// is kept by reference and must outlive the rig, and a null timer owner falls back to the scene
// layer.
CharacterRig::CharacterRig(const RigProfile& profile, pw::Layer* scene, int character_no, float scale_x,
                           float scale_y, pw::Node* timer_owner)
    : profile_(profile), scene_(scene), owner_(timer_owner ? timer_owner : scene), character_no_(character_no),
      sx_(scale_x), sy_(scale_y) {}

// Returns the handle itself by reference, so add_part can fill it and sprite() can read it through
// the same mapping.
pw::Sprite*& CharacterRig::slot(RigPart part) {
  switch (part) {
    case RigPart::hair_back: return hair_back;
    case RigPart::face: return face;
    case RigPart::body: return body;
    case RigPart::eye_white_L: return eye_white_L;
    case RigPart::eye_white_R: return eye_white_R;
    case RigPart::ear_L: return ear_L;
    case RigPart::ear_R: return ear_R;
    case RigPart::hair: return hair;
    case RigPart::lips: return lips;
    case RigPart::eyeball_L: return eyeball_L;
    case RigPart::eyeball_R: return eyeball_R;
    case RigPart::eyelid_L: return eyelid_L;
    case RigPart::eyelid_R: return eyelid_R;
    case RigPart::nose: return nose;
    case RigPart::eyebrow_R: return eyebrow_R;
    case RigPart::eyebrow_L: return eyebrow_L;
    case RigPart::tail: return tail;
  }
  return tail;
}

pw::Vec2* CharacterRig::home_slot(RigPart part) {
  switch (part) {
    case RigPart::hair_back: return &hair_back_home;
    case RigPart::face: return &face_home;
    case RigPart::body: return &body_home;
    case RigPart::eye_white_L: return &eye_white_L_home;
    case RigPart::eye_white_R: return &eye_white_R_home;
    case RigPart::ear_L: return &ear_L_home;
    case RigPart::ear_R: return &ear_R_home;
    case RigPart::lips: return &lips_home;
    case RigPart::eyeball_L: return &eyeball_L_home;
    case RigPart::eyeball_R: return &eyeball_R_home;
    case RigPart::eyelid_L: return &eyelid_L_home;
    case RigPart::eyelid_R: return &eyelid_R_home;
    case RigPart::nose: return &nose_home;
    case RigPart::eyebrow_R: return &eyebrow_R_home;
    case RigPart::eyebrow_L: return &eyebrow_L_home;
    case RigPart::hair:
    case RigPart::tail: return nullptr;
  }
  return nullptr;
}

pw::Sprite* CharacterRig::sprite(RigPart part) const { return const_cast<CharacterRig*>(this)->slot(part); }

// An absent part also gives null, so its untouched home field is never taken for a real position.
const pw::Vec2* CharacterRig::home(RigPart part) const {
  if (!sprite(part)) return nullptr;
  return const_cast<CharacterRig*>(this)->home_slot(part);
}

// The factor multiplies both axis scales: 0.9 on a scene with factors 0.5 and 0.6 gives 0.45 and
// 0.54.
void CharacterRig::set_default_scale(pw::Node* node, float factor) const {
  if (node) node->set_scale(factor * sx_, factor * sy_);
}

// The handles are null until a build method has run, and the expressions use the lips, ears and
// eyelids without a test of their own.
bool CharacterRig::ready(const char* operation) const {
  if (built_) return true;
  pw::log_warning("CharacterRig: %s before the rig is built; ignored", operation);
  return false;
}

void CharacterRig::make_layers() {
  // Anchored at the bottom centre, so that breathing and tilts pivot there.
  auto body_container = pw::Layer::create();
  body_layer = scene_->add_child(body_container, 0);
  body_layer_home = body_layer->position();
  body_layer->set_anchor({0.5f, 0.0f});
  auto head_container = pw::Layer::create();
  head_layer = scene_->add_child(head_container, profile_.head_layer_z);
  head_layer_home = head_layer->position();
  head_layer->set_anchor({0.5f, 0.0f});
}

void CharacterRig::add_part(const RigSpriteRow& row, pw::Vec2 design_at) {
  char file[64];
  std::snprintf(file, sizeof file, row.image, character_no_);
  auto s = pw::Sprite::create(file);
  // The mean of the two factors scales both axes alike and keeps the picture's proportions;
  // otherwise width and height follow the screen separately.
  if (row.mean_scale)
    s->set_scale(mean_scale());
  else
    set_default_scale(s.get(), row.scale_factor);
  s->set_anchor(row.anchor);
  s->set_position(design(design_at));
  pw::Layer* parent = row.on_body ? body_layer : head_layer;
  slot(row.part) = parent->add_child(s, 0);
}

void CharacterRig::apply_correction(const RigCorrection& c) {
  pw::Sprite* s = sprite(c.part);
  if (!s) {
    pw::log_warning("CharacterRig: a correction names %s, which character %d does not have", rig_part_name(c.part),
                    character_no_);
    return;
  }
  // Positions and homes are in design units. A scale row replaces one axis only, so 1.1 with a
  // width factor of 0.5 sets 0.55 and leaves the height alone; a home row changes where
  // expressions return the part to, without moving it now.
  switch (c.op) {
    case CorrectionOp::position: s->set_position(design(c.x, c.y)); break;
    case CorrectionOp::scale_x: s->set_scale_x(c.x * sx_); break;
    case CorrectionOp::scale_y: s->set_scale_y(c.x * sy_); break;
    case CorrectionOp::home: *home_slot(c.part) = design(c.x, c.y); break;
  }
}

// A null filter lets every part through. Rows run in table order, so of two rows setting the same
// value the later one wins.
void CharacterRig::apply_corrections(CorrectionKind kind, bool (*filter)(RigPart)) {
  for (const RigCorrection& c : profile_.placements->corrections)
    if (c.character == character_no_ && c.kind == kind && (!filter || filter(c.part))) apply_correction(c);
}

// Adds a loop without stopping one that already runs, so a caller that restarts blinking must stop
// the eyelids first, as NormalExpression does.
void CharacterRig::start_blink_loops(const char* runs, float delay) {
  // Each eyelid blinks, then keeps its eyes open for 3 s, for ever.
  blink_anim_L = eyelid_animation(character_no_, 'L', runs, delay);
  eyelid_L->run_action(pw::repeat_forever(pw::sequence({pw::animate(blink_anim_L), pw::delay(3.0f)})));
  blink_anim_R = eyelid_animation(character_no_, 'R', runs, delay);
  eyelid_R->run_action(pw::repeat_forever(pw::sequence({pw::animate(blink_anim_R), pw::delay(3.0f)})));
}

// Takes the current positions as homes, so it has to run after the corrections that belong to the
// resting pose.
void CharacterRig::record_homes() {
  for (std::size_t i = 0; i < kRigPartCount; ++i) {
    auto part = static_cast<RigPart>(i);
    pw::Sprite* s = sprite(part);
    pw::Vec2* h = home_slot(part);
    if (s && h) *h = s->position();
  }
}

namespace {
bool face_or_hair(RigPart p) { return p == RigPart::face || p == RigPart::hair; }
// The exact complement of the filter above, so that no construction row is applied both in the
// sprite loop and in the later pass.
bool not_face_or_hair(RigPart p) { return !face_or_hair(p); }
bool is_part(RigPart p, RigPart q) { return p == q; }
}  // namespace

// The order matters: sprites, then construction corrections, then the recorded homes, then the
// home corrections, which record_homes would overwrite if they came earlier.
void CharacterRig::Character_Create1() {
  if (built_) {
    pw::log_warning("CharacterRig: Character_Create1 on a rig that is already built; ignored");
    return;
  }
  if (!scene_) {
    pw::log_warning("CharacterRig: Character_Create1 without a scene layer; nothing built");
    return;
  }
  if (character_no_ < 1 || character_no_ > 4) {
    pw::log_warning("CharacterRig: character %d is not a child; building character 1", character_no_);
    character_no_ = 1;
  }
  const RigPlacementSet& set = *profile_.placements;
  make_layers();
  // Only character 4 has back hair; it is added first so that the later sprites of its layer are
  // drawn over it.
  if (character_no_ == 4) {
    add_part(kid_hair_back(), set.at(RigPart::hair_back).value_or(pw::Vec2{}));
    if (set.hair_back_mean_scale)
      hair_back->set_scale(mean_scale());
    else
      set_default_scale(hair_back, set.hair_back_factor);
  }
  for (const RigSpriteRow& row : kid_sprites()) {
    add_part(row, set.at(row.part).value_or(pw::Vec2{}));
    // The face's and hair's own construction rows follow right after each is added.
    if (face_or_hair(row.part)) {
      for (const RigCorrection& c : set.corrections)
        if (c.character == character_no_ && c.kind == CorrectionKind::construction && is_part(c.part, row.part))
          apply_correction(c);
    }
  }
  apply_corrections(CorrectionKind::construction, not_face_or_hair);
  start_blink_loops(profile_.build_blink, profile_.build_blink_delay);
  record_homes();
  apply_corrections(CorrectionKind::home, nullptr);
  preload_expressions();
  built_ = true;
}

// The dog takes its placements from its own fixed set instead of the profile's and gets no
// corrections, so its homes are simply the placed positions. The blink runs still come from the
// profile.
void CharacterRig::Character_create5() {
  if (built_) {
    pw::log_warning("CharacterRig: Character_create5 on a rig that is already built; ignored");
    return;
  }
  if (!scene_) {
    pw::log_warning("CharacterRig: Character_create5 without a scene layer; nothing built");
    return;
  }
  if (character_no_ != 5) {
    pw::log_warning("CharacterRig: Character_create5 for character %d; building the dog (5)", character_no_);
    character_no_ = 5;
  }
  const RigPlacementSet& set = dog_placements();
  make_layers();
  for (const RigSpriteRow& row : dog_sprites()) add_part(row, set.at(row.part).value_or(pw::Vec2{}));
  start_blink_loops(profile_.build_blink, profile_.build_blink_delay);
  record_homes();
  preload_expressions();
  built_ = true;
}

// Runs after the homes are recorded: a setup row that moves a sprite leaves its home as it was,
// and an expression that returns the part goes to that home unless a home row changed it too.
void CharacterRig::apply_setup_corrections() {
  if (!ready("apply_setup_corrections")) return;
  if (is_dog()) return;
  apply_corrections(CorrectionKind::setup, nullptr);
}
