/*
 * Builds the actions that move, scale, rotate, fade, blink and animate nodes over time, and the
 * combinators that nest them. The factory functions at the end wrap a concrete class in a shared
 * ActionPtr; combinators hold clones of the actions they are given. An action is driven by
 * start(target), then update(t) with 1 as the end, then stop(), and combinators pass the same
 * calls on to their parts. start() captures the node's state that update() works from, so it has
 * to come first. RepeatForever has no end and takes elapsed time through step_forever() instead.
 */
#include "pw/action.h"

#include "pw/log.h"
#include "pw/node.h"
#include "pw/sprite.h"

#include <algorithm>
#include <cmath>

namespace pw {

// The fallback for actions with no reverse of their own, such as MoveTo, whose starting point is
// known only once it runs. The caller still gets an action it can run.
std::unique_ptr<Action> Action::reversed() const {
  log_warning("action: this action cannot be reversed; running it forwards");
  return clone();
}

namespace {

template <class T>
ActionPtr make(T action) { return std::make_shared<T>(std::move(action)); }

// The copy also takes over running state such as start_ or count_; start() sets it afresh.
#define PW_CLONE(T) \
  std::unique_ptr<Action> clone() const override { return std::make_unique<T>(*this); }

// ---------------------------------------------------------------- movement

// Relative moves stack: whatever else moved the node since the last update is kept, so a move
// and a jump running together add up.
class MoveBy : public Action {
 public:
  MoveBy(double d, Vec2 delta) : Action(d), delta_(delta) {}
  PW_CLONE(MoveBy)
  std::unique_ptr<Action> reversed() const override { return std::make_unique<MoveBy>(duration_, -delta_); }
  void start(Node* target) override {
    Action::start(target);
    // previous_ is moved along by update(), while begin_ keeps this position for the landing test
    // in MoveTo and JumpTo.
    start_ = previous_ = target->position();
    begin_ = start_;
  }
  void update(float t) override {
    Vec2 cur = target_->position();
    // Takes in movement by others. With delta (100, 0) from (0, 0), t = 0.5 puts the node at x =
    // 50; if something else shifts it to 55, start_ becomes 5 and t = 0.6 gives 65.
    start_ += cur - previous_;
    Vec2 next = start_ + offset(t);
    target_->set_position(next);
    // Without this the action's own step would count as someone else's movement at the next
    // update.
    previous_ = next;
  }

 protected:
  // Distance from start_ at progress t; JumpBy overrides it to add the arc, and update() stays the
  // same.
  virtual Vec2 offset(float t) const { return delta_ * t; }
  Vec2 delta_;
  Vec2 start_, previous_, begin_;
};

class MoveTo : public MoveBy {
 public:
  MoveTo(double d, Vec2 end) : MoveBy(d, {}), end_(end) {}
  PW_CLONE(MoveTo)
  std::unique_ptr<Action> reversed() const override { return Action::reversed(); }
  void start(Node* target) override {
    MoveBy::start(target);
    // Only now is the starting point known. MoveBy::start() must run first, because it sets
    // start_.
    delta_ = end_ - start_;
  }
  // Progress is exactly 1 at the end only: an eased progress (back, elastic) passes beyond 1 on its
  // way and must carry the node past its end too.
  void update(float t) override {
    MoveBy::update(t);
    // Land exactly on the end point when nothing else moved the node.
    if (t == 1.0f && start_ == begin_) {
      target_->set_position(end_);
      // Keeps the correction from being taken for outside movement if update() is called again.
      previous_ = end_;
    }
  }

 private:
  Vec2 end_;
};

// A straight move with jumps_ equal hops on top of it.
class JumpBy : public MoveBy {
 public:
  JumpBy(double d, Vec2 delta, float height, int jumps) : MoveBy(d, delta), height_(height), jumps_(std::max(1, jumps)) {}
  PW_CLONE(JumpBy)
  std::unique_ptr<Action> reversed() const override {
    // The height keeps its sign, so the way back hops in the same direction as the way there.
    return std::make_unique<JumpBy>(duration_, -delta_, height_, jumps_);
  }

 protected:
  Vec2 offset(float t) const override {
    // The fraction within the current hop: with 2 jumps, t = 0.25 gives 0.5, the top of the first
    // hop.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (t == 1.0f) frac = 0;
    // A parabola that is 0 at both ends of a hop and height_ in the middle, since 4 * 0.5 * 0.5 is
    // 1.
    float y = height_ * 4 * frac * (1 - frac);
    return Vec2{delta_.x * t, delta_.y * t + y};
  }
  float height_;
  int jumps_;
};

class JumpTo : public JumpBy {
 public:
  JumpTo(double d, Vec2 end, float height, int jumps) : JumpBy(d, {}, height, jumps), end_(end) {}
  PW_CLONE(JumpTo)
  std::unique_ptr<Action> reversed() const override { return Action::reversed(); }
  void start(Node* target) override {
    JumpBy::start(target);
    // As in MoveTo, the delta has to wait for the real starting point.
    delta_ = end_ - start_;
  }
  void update(float t) override {
    JumpBy::update(t);
    // start_ differs from begin_ when something else moved the node; that shift is then kept
    // instead of snapping to end_.
    if (t == 1.0f && start_ == begin_) {
      target_->set_position(end_);
      previous_ = end_;
    }
  }

 private:
  Vec2 end_;
};

// ---------------------------------------------------------------- scale, rotation, opacity

class ScaleTo : public Action {
 public:
  // With by set, sx and sy are factors on the scale found at start; otherwise they are the final
  // scale.
  ScaleTo(double d, float sx, float sy, bool by) : Action(d), sx_(sx), sy_(sy), by_(by) {}
  PW_CLONE(ScaleTo)
  std::unique_ptr<Action> reversed() const override {
    if (!by_) return Action::reversed();
    // The inverse factor undoes the scaling: 2 becomes 0.5. A factor of 0 has no inverse and stays
    // 0.
    return std::make_unique<ScaleTo>(duration_, sx_ != 0 ? 1 / sx_ : 0, sy_ != 0 ? 1 / sy_ : 0, true);
  }
  void start(Node* target) override {
    Action::start(target);
    x0_ = target->scale_x();
    y0_ = target->scale_y();
    // From a scale of 2, scaling by 1.5 ends at 3, scaling to 1.5 ends at 1.5.
    x1_ = by_ ? x0_ * sx_ : sx_;
    y1_ = by_ ? y0_ * sy_ : sy_;
  }
  void update(float t) override {
    // The end values are set directly, free of rounding; an eased t beyond 1 goes through the
    // other branch and overshoots.
    if (t == 1.0f)
      target_->set_scale(x1_, y1_);
    else
      target_->set_scale(x0_ + (x1_ - x0_) * t, y0_ + (y1_ - y0_) * t);
  }

 private:
  float sx_, sy_;
  bool by_;
  float x0_ = 1, y0_ = 1, x1_ = 1, y1_ = 1;
};

class RotateTo : public Action {
 public:
  RotateTo(double d, float degrees, bool by) : Action(d), angle_(degrees), by_(by) {}
  PW_CLONE(RotateTo)
  std::unique_ptr<Action> reversed() const override {
    if (!by_) return Action::reversed();
    return std::make_unique<RotateTo>(duration_, -angle_, true);
  }
  void start(Node* target) override {
    Action::start(target);
    r0_ = target->rotation();
    if (by_) {
      diff_ = angle_;
    } else {
      // The shorter way round; exactly half a turn goes clockwise.
      diff_ = std::fmod(angle_ - r0_, 360.0f);
      // fmod leaves less than a full turn either way, so one correction is enough: from 350 to 10
      // degrees gives -340, then 20.
      if (diff_ > 180) diff_ -= 360;
      if (diff_ < -180) diff_ += 360;
    }
  }
  void update(float t) override {
    // An absolute rotation ends on the angle asked for: from 350 to 10 it climbs towards 370, then
    // is set to 10.
    if (t == 1.0f)
      target_->set_rotation(by_ ? r0_ + diff_ : angle_);
    else
      target_->set_rotation(r0_ + diff_ * t);
  }

 private:
  float angle_;
  bool by_;
  float r0_ = 0, diff_ = 0;
};

class FadeTo : public Action {
 public:
  // Kind matters only to reversed(): in and out turn into each other, while to has no known way
  // back.
  enum class Kind { in, out, to };
  FadeTo(double d, int opacity, Kind kind) : Action(d), to_(std::clamp(opacity, 0, 255)), kind_(kind) {}
  PW_CLONE(FadeTo)
  std::unique_ptr<Action> reversed() const override {
    if (kind_ == Kind::in) return std::make_unique<FadeTo>(duration_, 0, Kind::out);
    if (kind_ == Kind::out) return std::make_unique<FadeTo>(duration_, 255, Kind::in);
    return Action::reversed();
  }
  void start(Node* target) override {
    Action::start(target);
    // A fade in also begins at the current opacity, so a node already at 255 shows no change.
    from_ = target->opacity();
  }
  void update(float t) override {
    float v = static_cast<float>(from_) + static_cast<float>(to_ - from_) * t;
    target_->set_opacity(t == 1.0f ? to_ : static_cast<int>(std::lround(v)));
  }

 private:
  int to_;
  Kind kind_;
  int from_ = 255;
};

class Blink : public Action {
 public:
  Blink(double d, int toggles) : Action(d), toggles_(std::max(1, toggles)) {}
  PW_CLONE(Blink)
  std::unique_ptr<Action> reversed() const override { return clone(); }
  void start(Node* target) override {
    Action::start(target);
    original_ = target->visible();
  }
  void update(float t) override {
    if (t >= 1) {
      target_->set_visible(original_);
      return;
    }
    // Each slice shows the opposite state first, then the original. With 2 toggles a slice is 0.5:
    // t = 0.1 is inverted, t = 0.3 is back to the original.
    float slice = 1.0f / static_cast<float>(toggles_);
    float m = std::fmod(t, slice);
    target_->set_visible(m > slice / 2 ? original_ : !original_);
  }
  void stop() override {
    // A blink stopped halfway must not leave the node in the inverted state.
    if (target_) target_->set_visible(original_);
  }

 private:
  int toggles_;
  bool original_ = true;
};

// ---------------------------------------------------------------- instant actions

class Instant : public Action {
 public:
  explicit Instant(std::function<void(Node*)> fn, std::function<void(Node*)> undo = {})
      : Action(0), fn_(std::move(fn)), undo_(std::move(undo)) {}
  PW_CLONE(Instant)
  std::unique_ptr<Action> reversed() const override {
    if (!undo_) return Action::reversed();
    // Swapping the two functions means that reversing twice gives the first action back.
    return std::make_unique<Instant>(undo_, fn_);
  }
  void start(Node* target) override {
    Action::start(target);
    // Lets a repeated action call its function again in each round.
    done_ = false;
  }
  void update(float t) override {
    if (t < 1 && duration_ > 0) return;
    if (done_) return;
    // Set before the call, so that a callback leading back into update() does not run fn_ twice.
    done_ = true;
    fn_(target_);
  }

 private:
  std::function<void(Node*)> fn_, undo_;
  bool done_ = false;
};

class Delay : public Action {
 public:
  explicit Delay(double d) : Action(d) {}
  PW_CLONE(Delay)
  std::unique_ptr<Action> reversed() const override { return clone(); }
  void update(float) override {}
};

// ---------------------------------------------------------------- combinators

class Composite : public Action {
 public:
  // Parts are owned by one composite, so a copy clones them. Declaring this constructor also
  // leaves Composite without a move constructor, so the move in make() clones the parts too.
  Composite(const Composite& o) : Action(o) {
    for (const auto& p : o.parts_) parts_.push_back(p->clone());
  }

 protected:
  explicit Composite(double d) : Action(d) {}
  std::vector<std::unique_ptr<Action>> parts_;
};

class Sequence : public Composite {
 public:
  explicit Sequence(std::vector<std::unique_ptr<Action>> parts) : Composite(0) {
    parts_ = std::move(parts);
    for (const auto& p : parts_) duration_ += p->duration();
  }
  PW_CLONE(Sequence)
  std::unique_ptr<Action> reversed() const override {
    std::vector<std::unique_ptr<Action>> r;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) r.push_back((*it)->reversed());
    return std::make_unique<Sequence>(std::move(r));
  }
  void start(Node* target) override {
    Action::start(target);
    state_.assign(parts_.size(), 0);
  }
  void update(float t) override {
    double local = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    double begin = 0;
    // One update can pass several parts. With parts of 1, 0 and 1 seconds, t = 0.75 is 1.5
    // seconds: the first finishes, the instant one runs, and the third gets 0.5.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      double d = parts_[i]->duration();
      double end = begin + d;
      // The tolerance keeps rounding in the summed durations from holding a part open for another
      // update.
      bool finished = t >= 1 || local >= end - 1e-9;
      if (local + 1e-9 < begin && !(t >= 1)) break;
      if (state_[i] == 0) {
        state_[i] = 1;
        // Started only when its turn comes, so the part captures the node as the earlier parts
        // left it.
        parts_[i]->start(target_);
      }
      if (finished) {
        if (state_[i] == 1) {
          parts_[i]->update(1);
          parts_[i]->stop();
          state_[i] = 2;
        }
      } else {
        // A part of zero length counts as finished above, so d is greater than 0 here.
        parts_[i]->update(static_cast<float>((local - begin) / d));
        break;
      }
      begin = end;
    }
  }
  void stop() override {
    // Only a part still running needs stopping; state_ is empty if start() was not called.
    for (std::size_t i = 0; i < parts_.size(); ++i)
      if (state_.size() > i && state_[i] == 1) parts_[i]->stop();
  }

 private:
  std::vector<int> state_;  // 0 waiting, 1 running, 2 done
};

class Spawn : public Composite {
 public:
  explicit Spawn(std::vector<std::unique_ptr<Action>> parts) : Composite(0) {
    parts_ = std::move(parts);
    for (const auto& p : parts_) duration_ = std::max(duration_, p->duration());
  }
  PW_CLONE(Spawn)
  std::unique_ptr<Action> reversed() const override {
    std::vector<std::unique_ptr<Action>> r;
    // The reversed parts again begin together, so a shorter part runs at the beginning of the
    // whole, not at its end.
    for (const auto& p : parts_) r.push_back(p->reversed());
    return std::make_unique<Spawn>(std::move(r));
  }
  void start(Node* target) override {
    Action::start(target);
    done_.assign(parts_.size(), false);
    for (auto& p : parts_) p->start(target);
  }
  void update(float t) override {
    double local = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (done_[i]) continue;
      double d = parts_[i]->duration();
      // With parts of 1 and 2 seconds, t = 0.5 finishes the first and gives the second 0.5.
      if (t >= 1 || local >= d - 1e-9) {
        parts_[i]->update(1);
        parts_[i]->stop();
        done_[i] = true;
      } else {
        parts_[i]->update(static_cast<float>(local / d));
      }
    }
  }
  void stop() override {
    for (std::size_t i = 0; i < parts_.size(); ++i)
      if (done_.size() > i && !done_[i]) parts_[i]->stop();
  }

 private:
  std::vector<bool> done_;
};

class Repeat : public Composite {
 public:
  Repeat(std::unique_ptr<Action> inner, int times) : Composite(0), times_(std::max(1, times)) {
    duration_ = inner->duration() * times_;
    parts_.push_back(std::move(inner));
  }
  PW_CLONE(Repeat)
  std::unique_ptr<Action> reversed() const override { return std::make_unique<Repeat>(parts_[0]->reversed(), times_); }
  void start(Node* target) override {
    Action::start(target);
    count_ = 0;
    parts_[0]->start(target);
  }
  void update(float t) override {
    // Time counted in rounds: with 3 times, t = 0.5 gives 1.5, so one round is over and the second
    // is at 0.5.
    double local = t >= 1 ? times_ : static_cast<double>(t) * times_;
    Action& inner = *parts_[0];
    // A long step closes every round it passed, each with its full update(1), so relative moves
    // lose no distance.
    while (count_ < times_ && local >= count_ + 1 - 1e-9) {
      inner.update(1);
      inner.stop();
      ++count_;
      if (count_ < times_) inner.start(target_);
    }
    if (count_ < times_) inner.update(static_cast<float>(local - count_));
  }
  void stop() override {
    if (count_ < times_) parts_[0]->stop();
  }

 private:
  int times_;
  int count_ = 0;
};

class RepeatForever : public Composite {
 public:
  explicit RepeatForever(std::unique_ptr<Action> inner) : Composite(0) {
    forever_ = true;
    parts_.push_back(std::move(inner));
  }
  PW_CLONE(RepeatForever)
  std::unique_ptr<Action> reversed() const override { return std::make_unique<RepeatForever>(parts_[0]->reversed()); }
  void start(Node* target) override {
    Action::start(target);
    elapsed_ = 0;
    parts_[0]->start(target);
  }
  // Progress has no meaning without an end. The combinators here call update() and not
  // step_forever(), so nested in one of them this action does not advance.
  void update(float) override {}
  void step_forever(double dt) override {
    Action& inner = *parts_[0];
    double d = inner.duration();
    elapsed_ += dt;
    // This branch also guards the loop below, which would not end with a duration of 0.
    if (d <= 0) {  // an instant part runs once a frame
      inner.update(1);
      inner.stop();
      inner.start(target_);
      elapsed_ = 0;
      return;
    }
    // With a part of 0.5 seconds and 1.2 elapsed, two rounds end and 0.2 remains, a progress of
    // 0.4.
    while (elapsed_ >= d - 1e-9) {
      inner.update(1);
      inner.stop();
      elapsed_ -= d;
      // The tolerance can end a round a hair early and leave a tiny negative rest.
      if (elapsed_ < 0) elapsed_ = 0;
      inner.start(target_);
    }
    inner.update(static_cast<float>(elapsed_ / d));
  }
  void stop() override { parts_[0]->stop(); }

 private:
  double elapsed_ = 0;
};

class Eased : public Composite {
 public:
  Eased(std::unique_ptr<Action> inner, Easing curve, float param) : Composite(inner->duration()), curve_(curve), param_(param) {
    parts_.push_back(std::move(inner));
  }
  PW_CLONE(Eased)
  std::unique_ptr<Action> reversed() const override {
    // Both the action and its curve are turned round, so the timing runs backwards as well.
    return std::make_unique<Eased>(parts_[0]->reversed(), mirrored(curve_), param_);
  }
  void start(Node* target) override {
    Action::start(target);
    parts_[0]->start(target);
  }
  // The end bypasses the curve, so the inner action gets exactly 1 and lands on its end values.
  void update(float t) override { parts_[0]->update(t >= 1 ? 1.0f : ease(curve_, t, param_)); }
  void stop() override { parts_[0]->stop(); }

 private:
  Easing curve_;
  float param_;
};

class Animate : public Action {
 public:
  // The base is initialised before animation_, so the frame count is read before the frames are
  // moved away.
  explicit Animate(Animation a)
      : Action(a.delay_per_frame * static_cast<float>(a.frames.size())), animation_(std::move(a)) {}
  PW_CLONE(Animate)
  std::unique_ptr<Action> reversed() const override {
    Animation r = animation_;
    std::reverse(r.frames.begin(), r.frames.end());
    return std::make_unique<Animate>(std::move(r));
  }
  void start(Node* target) override {
    Action::start(target);
    // No frame has this index, so the first update after each start sets one.
    shown_ = -1;
  }
  void update(float t) override {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || animation_.frames.empty()) return;
    auto n = static_cast<int>(animation_.frames.size());
    // With 4 frames, t = 0.6 gives 2.4 and so frame 2; the limit keeps a product rounded up to 4
    // in range.
    int index = t >= 1 ? n - 1 : std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
    if (index != shown_) {
      shown_ = index;
      sprite->set_frame(animation_.frames[static_cast<std::size_t>(index)]);
    }
  }

 private:
  Animation animation_;
  int shown_ = -1;
};

// A null action becomes a delay of zero length, so combinators need no null checks on their parts.
std::unique_ptr<Action> copy_of(const ActionPtr& a) { return a ? a->clone() : std::make_unique<Delay>(0); }

}  // namespace

Animation Animation::from_files(const std::vector<std::string>& files, float delay_per_frame) {
  Animation a;
  a.delay_per_frame = delay_per_frame;
  for (const auto& f : files) a.frames.push_back(TextureCache::shared().get(f));
  return a;
}

ActionPtr move_to(float d, Vec2 p) { return make(MoveTo(d, p)); }
ActionPtr move_by(float d, Vec2 delta) { return make(MoveBy(d, delta)); }
ActionPtr jump_to(float d, Vec2 p, float h, int n) { return make(JumpTo(d, p, h, n)); }
ActionPtr jump_by(float d, Vec2 delta, float h, int n) { return make(JumpBy(d, delta, h, n)); }
ActionPtr scale_to(float d, float s) { return make(ScaleTo(d, s, s, false)); }
ActionPtr scale_to(float d, float sx, float sy) { return make(ScaleTo(d, sx, sy, false)); }
ActionPtr scale_by(float d, float s) { return make(ScaleTo(d, s, s, true)); }
ActionPtr scale_by(float d, float sx, float sy) { return make(ScaleTo(d, sx, sy, true)); }
ActionPtr rotate_to(float d, float deg) { return make(RotateTo(d, deg, false)); }
ActionPtr rotate_by(float d, float deg) { return make(RotateTo(d, deg, true)); }
ActionPtr fade_in(float d) { return make(FadeTo(d, 255, FadeTo::Kind::in)); }
ActionPtr fade_out(float d) { return make(FadeTo(d, 0, FadeTo::Kind::out)); }
ActionPtr fade_to(float d, int o) { return make(FadeTo(d, o, FadeTo::Kind::to)); }
ActionPtr blink(float d, int n) { return make(Blink(d, n)); }

ActionPtr flip_x(bool f) {
  auto set = [](bool v) {
    return [v](Node* n) {
      if (auto* s = dynamic_cast<Sprite*>(n)) s->set_flip_x(v);
    };
  };
  // The reverse sets the opposite value, not the one the sprite had before.
  return make(Instant(set(f), set(!f)));
}
ActionPtr flip_y(bool f) {
  auto set = [](bool v) {
    return [v](Node* n) {
      if (auto* s = dynamic_cast<Sprite*>(n)) s->set_flip_y(v);
    };
  };
  return make(Instant(set(f), set(!f)));
}
ActionPtr show() {
  return make(Instant([](Node* n) { n->set_visible(true); }, [](Node* n) { n->set_visible(false); }));
}
ActionPtr hide() {
  return make(Instant([](Node* n) { n->set_visible(false); }, [](Node* n) { n->set_visible(true); }));
}
// No undo is given, so reversing it logs a warning and places the node at p again.
ActionPtr place(Vec2 p) { return make(Instant([p](Node* n) { n->set_position(p); })); }
ActionPtr call(std::function<void()> fn) {
  return make(Instant([fn = std::move(fn)](Node*) { if (fn) fn(); }));
}
ActionPtr delay(float d) { return make(Delay(d)); }

ActionPtr sequence(const std::vector<ActionPtr>& actions) {
  std::vector<std::unique_ptr<Action>> parts;
  for (const auto& a : actions) parts.push_back(copy_of(a));
  return make(Sequence(std::move(parts)));
}
ActionPtr sequence(std::initializer_list<ActionPtr> actions) { return sequence(std::vector<ActionPtr>(actions)); }
ActionPtr spawn(const std::vector<ActionPtr>& actions) {
  std::vector<std::unique_ptr<Action>> parts;
  for (const auto& a : actions) parts.push_back(copy_of(a));
  return make(Spawn(std::move(parts)));
}
ActionPtr spawn(std::initializer_list<ActionPtr> actions) { return spawn(std::vector<ActionPtr>(actions)); }
ActionPtr repeat(const ActionPtr& a, int times) { return make(Repeat(copy_of(a), times)); }
ActionPtr repeat_forever(const ActionPtr& a) { return make(RepeatForever(copy_of(a))); }
ActionPtr animate(const Animation& animation) { return make(Animate(animation)); }
// Unlike the combinators, this passes null through.
ActionPtr reverse(const ActionPtr& a) { return a ? ActionPtr(a->reversed()) : nullptr; }
ActionPtr eased(const ActionPtr& a, Easing curve, float param) {
  // A negative parameter asks for the curve's default.
  if (param < 0) param = default_easing_param(curve);
  return make(Eased(copy_of(a), curve, param));
}
ActionPtr tagged(const ActionPtr& a, int tag) {
  auto c = copy_of(a);
  // The tag goes on the clone; the action passed in is left as it was.
  c->set_tag(tag);
  return ActionPtr(std::move(c));
}

}  // namespace pw
