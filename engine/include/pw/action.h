#pragma once
// Actions: timed changes of one node. Build them with the functions below (they give shared,
// immutable templates); Node::run_action runs a copy from the next frame's action pass, or from this
// frame's when started while input is delivered (Director::action_birth_frame). Interval actions map their
// time to progress 0..1 through update(); combinators and easings drive their parts by progress, so
// sequences add their durations and easings keep their end points exactly.
#include "pw/easing.h"
#include "pw/geometry.h"
#include "pw/texture.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace pw {

class Node;
class Action;
using ActionPtr = std::shared_ptr<const Action>;

class Action {
 public:
  virtual ~Action() = default;
  virtual std::unique_ptr<Action> clone() const = 0;
  // The action that undoes this one. Absolute actions (move to, fade to ...) cannot be reversed:
  // they log a warning and give a copy of themselves.
  virtual std::unique_ptr<Action> reversed() const;

  double duration() const { return duration_; }
  bool is_forever() const { return forever_; }
  int tag() const { return tag_; }
  void set_tag(int t) { tag_ = t; }
  Node* target() const { return target_; }

  // Called when the action begins on its node (again for each repetition).
  virtual void start(Node* target) { target_ = target; }
  // Progress 0..1.
  virtual void update(float t) = 0;
  // Called when the action ends, finished or stopped.
  virtual void stop() {}
  // Endless actions are driven by time instead of progress.
  virtual void step_forever(double dt) { (void)dt; }

 protected:
  // Durations come as floats; kept to the microsecond so that 0.1f s ten times is exactly a second.
  explicit Action(double duration) : duration_(duration < 0 ? 0 : std::round(duration * 1e6) / 1e6) {}
  double duration_;
  bool forever_ = false;
  int tag_ = -1;
  Node* target_ = nullptr;
};

// A sequence of pictures shown one after another on a sprite, each at its own size.
struct Animation {
  std::vector<TexturePtr> frames;
  float delay_per_frame = 0.1f;
  // Loads every frame through the texture cache.
  static Animation from_files(const std::vector<std::string>& files, float delay_per_frame);
};

ActionPtr move_to(float duration, Vec2 position);
ActionPtr move_by(float duration, Vec2 delta);
ActionPtr jump_to(float duration, Vec2 position, float height, int jumps);
ActionPtr jump_by(float duration, Vec2 delta, float height, int jumps);
ActionPtr scale_to(float duration, float scale);
ActionPtr scale_to(float duration, float sx, float sy);
ActionPtr scale_by(float duration, float scale);
ActionPtr scale_by(float duration, float sx, float sy);
ActionPtr rotate_to(float duration, float degrees);  // the shorter way round
ActionPtr rotate_by(float duration, float degrees);
ActionPtr fade_in(float duration);   // to 255
ActionPtr fade_out(float duration);  // to 0
ActionPtr fade_to(float duration, int opacity);
ActionPtr blink(float duration, int toggles);
ActionPtr flip_x(bool flipped);
ActionPtr flip_y(bool flipped);
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 position);
ActionPtr call(std::function<void()> fn);
ActionPtr delay(float duration);
ActionPtr sequence(std::initializer_list<ActionPtr> actions);
ActionPtr sequence(const std::vector<ActionPtr>& actions);
ActionPtr spawn(std::initializer_list<ActionPtr> actions);
ActionPtr spawn(const std::vector<ActionPtr>& actions);
ActionPtr repeat(const ActionPtr& action, int times);
ActionPtr repeat_forever(const ActionPtr& action);
ActionPtr animate(const Animation& animation);
ActionPtr reverse(const ActionPtr& action);
// Wraps an interval action in an easing curve; `param` as in ease() (NaN: the family's default).
ActionPtr eased(const ActionPtr& action, Easing curve, float param = -1);
ActionPtr tagged(const ActionPtr& action, int tag);

}  // namespace pw
