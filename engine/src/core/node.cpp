/*
 * Keeps a tree of nodes and runs what each one carries: transforms, draw order, actions, timers
 * and frame hooks. A parent owns its children through shared pointers while they point back with a
 * raw parent_, so both sides must change together. Sorting is lazy: changes clear
 * children_sorted_, and children() sorts before handing out the list. Callbacks may alter the very
 * list being walked, so removal during a walk only marks an entry dead, and the entry is erased
 * when the walk ends.
 */
#include "pw/node.h"

#include "pw/action.h"
#include "pw/director.h"
#include "pw/log.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {
std::uint64_t next_arrival = 1;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

const char* kind_name(NodeKind kind) {
  switch (kind) {
    case NodeKind::node: return "node";
    case NodeKind::scene: return "scene";
    case NodeKind::layer: return "layer";
    case NodeKind::sprite: return "sprite";
    case NodeKind::menu: return "menu";
    case NodeKind::item: return "item";
    case NodeKind::particles: return "particles";
  }
  return "node";
}

Node::Node() : arrival_(next_arrival++) {}

Node::~Node() {
  // Others may still hold a child, and its raw parent_ would dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

bool Node::placed_by_origin() const {
  NodeKind k = kind();
  return k == NodeKind::layer || k == NodeKind::scene || k == NodeKind::menu;
}

void Node::use_window_as_content() { content_ = Director::shared().window_size(); }

// Rotation and scale act about the anchor point. A plain node puts that point at position_:
// content 100 by 50, anchor (0.5, 0.5) and position (200, 100) put the unscaled, unrotated corner
// at (150, 75). Nodes placed by origin add the anchor offset back, so there the corner itself
// lands on position_.
Affine Node::node_to_parent() const {
  Vec2 a{anchor_.x * content_.width, anchor_.y * content_.height};
  Affine rs = Affine::rotation(rotation_) * Affine::scaling(scale_x_, scale_y_);
  Vec2 t = placed_by_origin() ? position_ + a : position_;
  return Affine::translation(t) * rs * Affine::translation(-a);
}

Affine Node::node_to_world() const {
  Affine m = node_to_parent();
  for (const Node* p = parent_; p; p = p->parent_) m = p->node_to_parent() * m;
  return m;
}

Rect Node::bounding_box() const { return node_to_parent().apply(Rect{0, 0, content_.width, content_.height}); }

Rect Node::world_box() const { return node_to_world().apply(Rect{0, 0, content_.width, content_.height}); }

void Node::set_opacity(int o) { opacity_ = static_cast<std::uint8_t>(std::clamp(o, 0, 255)); }

void Node::set_z_order(int z) {
  z_ = z;
  // A fresh arrival number moves the node behind its siblings of equal z in the order, even when z
  // did not change.
  arrival_ = next_arrival++;
  if (parent_) parent_->children_sorted_ = false;
}

// ---------------------------------------------------------------- tree

void Node::attach(NodePtr child, int z, int tag) {
  if (!child || child.get() == this) return;
  if (child->parent_) {
    NodePtr keep = child;  // the old parent's reference may be the last one
    child->parent_->detach(child.get());
  }
  child->parent_ = this;
  child->z_ = z;
  // A tag of -1 means the child keeps the tag it already has.
  if (tag != -1) child->tag_ = tag;
  child->arrival_ = next_arrival++;
  children_.push_back(std::move(child));
  children_sorted_ = false;
}

void Node::detach(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  child->parent_ = nullptr;
  // A callback of the node (or of one inside it) may be what removed it: keep it to the frame's end.
  Director::shared().keep_until_frame_end(*it);
  children_.erase(it);
}

void Node::sort_children() const {
  if (children_sorted_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& l, const NodePtr& r) {
    if (l->z_ != r->z_) return l->z_ < r->z_;
    return l->arrival_ < r->arrival_;
  });
  children_sorted_ = true;
}

const std::vector<NodePtr>& Node::children() const {
  sort_children();
  return children_;
}

// Searches the list in its current order without sorting it first, so with duplicate tags the
// match can depend on whether a sort has happened.
Node* Node::child_by_tag(int tag) const {
  for (const auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

void Node::remove_child(Node* child) {
  if (child && child->parent_ == this) detach(child);
}

void Node::remove_from_parent() {
  if (parent_) parent_->detach(this);
}

void Node::remove_all_children() {
  // The list is emptied before any child is released, so the node already has no children while
  // the old ones are handed over.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) {
    c->parent_ = nullptr;
    Director::shared().keep_until_frame_end(c);
  }
}

const Node* Node::root() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// ---------------------------------------------------------------- actions

Action* Node::run_action(const ActionPtr& action) {
  if (!action) return nullptr;
  // The node runs a clone, so one action can be given to several nodes. The returned pointer is
  // the clone, which is what stop_action() compares against; it is valid only while this node
  // keeps the entry.
  RunningAction ra{action->clone(), Director::shared().action_birth_frame()};
  Action* raw = ra.action.get();
  actions_.push_back(std::move(ra));
  return raw;
}

void Node::stop_all_actions() {
  for (auto& ra : actions_) {
    if (!ra.dead && ra.started) ra.action->stop();
    ra.dead = true;
  }
  // During step_actions() the entries must stay, because erasing would shift the indexes and free
  // the action being run. That loop erases the dead ones itself.
  if (!stepping_actions_) actions_.clear();
}

void Node::stop_action(const Action* running) {
  for (auto& ra : actions_) {
    if (ra.action.get() == running && !ra.dead) {
      if (ra.started) ra.action->stop();
      ra.dead = true;
    }
  }
  if (!stepping_actions_) std::erase_if(actions_, [](const RunningAction& r) { return r.dead; });
}

void Node::stop_actions_by_tag(int tag) {
  for (auto& ra : actions_) {
    if (ra.action->tag() == tag && !ra.dead) {
      if (ra.started) ra.action->stop();
      ra.dead = true;
    }
  }
  if (!stepping_actions_) std::erase_if(actions_, [](const RunningAction& r) { return r.dead; });
}

std::size_t Node::running_action_count() const {
  return static_cast<std::size_t>(std::count_if(actions_.begin(), actions_.end(), [](const RunningAction& r) { return !r.dead; }));
}

void Node::step_actions(double dt, std::uint64_t frame) {
  if (actions_.empty()) return;
  // Keeps the node alive even if an action's callback removes it from the tree.
  auto self = shared_from_this();
  stepping_actions_ = true;
  // Index loop: callbacks may run new actions on this node (stamped with this frame, they start next frame).
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].dead || actions_[i].added_frame >= frame) continue;
    Action* a = actions_[i].action.get();
    if (!actions_[i].started) {
      // Set before start(), so that a stop requested from inside it still reaches the action's
      // stop().
      actions_[i].started = true;
      a->start(this);
    }
    if (a->is_forever()) {
      a->step_forever(dt);
      continue;
    }
    actions_[i].elapsed += dt;
    double d = a->duration();
    // A zero duration counts as done at once, which also avoids dividing by zero below. With a
    // duration of 0.5 and steps of 0.25, t is 0.5 and then 1.
    bool done = actions_[i].elapsed >= d - kTimeEpsilon;
    float t = done ? 1.0f : static_cast<float>(actions_[i].elapsed / d);
    a->update(t);
    // The update may have stopped this action already. Marking it dead before stop() keeps a
    // nested stop call from stopping it twice.
    if (done && !actions_[i].dead) {
      actions_[i].dead = true;
      a->stop();
    }
  }
  stepping_actions_ = false;
  std::erase_if(actions_, [](const RunningAction& r) { return r.dead; });
}

// ---------------------------------------------------------------- timers

void Node::add_timer(TimerKey key, std::function<void()> fire, double interval, double delay, int firings) {
  // For a pending key, the callback, delay and firing count passed in are dropped, and the time
  // already elapsed is kept.
  for (auto& t : timers_) {
    if (!t.dead && t.key == key) {
      // Already pending: it stays as it is and takes the new interval.
      t.interval = std::round(interval * 1e6) / 1e6;
      return;
    }
  }
  Timer t;
  t.key = std::move(key);
  t.fire = std::move(fire);
  // Rounding to microseconds removes the error of values that came in as float: 0.1f widens to
  // 0.10000000149 and becomes 0.1 again.
  t.interval = std::round(interval * 1e6) / 1e6;
  t.delay = std::round(delay * 1e6) / 1e6;
  t.remaining = firings;
  t.armed_frame = Director::shared().frame();
  timers_.push_back(std::move(t));
}

void Node::remove_timer(const TimerKey& key) {
  for (auto& t : timers_)
    if (t.key == key) t.dead = true;
  if (!firing_timers_) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

bool Node::has_timer(const TimerKey& key) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.dead && t.key == key; });
}

void Node::schedule_named(std::string_view name, std::function<void()> fn, float interval, float delay, int firings) {
  add_timer(TimerKey::named(name), std::move(fn), interval, delay, firings);
}

void Node::add_frame_hook(TimerKey key, std::function<void(float)> hook) {
  for (auto& h : frame_hooks_)
    if (!h.dead && h.key == key) return;
  frame_hooks_.push_back({std::move(key), std::move(hook), false});
}

// Only marks the hook; run_frame_hooks() erases it later. A dead entry does not block adding the
// same key again.
void Node::remove_frame_hook(const TimerKey& key) {
  for (auto& h : frame_hooks_)
    if (h.key == key) h.dead = true;
}

void Node::unschedule_all() {
  for (auto& t : timers_) t.dead = true;
  for (auto& h : frame_hooks_) h.dead = true;
  if (!firing_timers_) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

std::size_t Node::timer_count() const {
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

void Node::fire_timers(double dt, std::uint64_t frame) {
  if (timers_.empty()) return;
  auto self = shared_from_this();
  firing_timers_ = true;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // A timer does not count time in the frame that armed it.
    if (timers_[i].dead || timers_[i].armed_frame >= frame) continue;
    timers_[i].elapsed += dt;
    // A delay of 0 means the first firing comes after one interval.
    double due = timers_[i].fired_once || timers_[i].delay <= 0 ? timers_[i].interval : timers_[i].delay;
    if (timers_[i].elapsed + kTimeEpsilon < due) continue;
    // Keep the remainder so a repeating timer does not drift; at most one firing per frame.
    timers_[i].elapsed = std::max(0.0, timers_[i].elapsed - due);
    // Drops a backlog longer than one interval: with interval 0.1 and 0.35 elapsed, the 0.25 left
    // over becomes 0. The first firing is exempt, since fired_once is still false here.
    if (timers_[i].fired_once && timers_[i].elapsed > timers_[i].interval) timers_[i].elapsed = 0;
    timers_[i].fired_once = true;
    // A count of zero or less never runs out. The last firing marks the timer dead before the
    // callback runs, so the callback can add the same key anew.
    if (timers_[i].remaining > 0 && --timers_[i].remaining == 0) timers_[i].dead = true;
    auto fire = timers_[i].fire;  // the callback may reschedule and grow the vector
    fire();
  }
  firing_timers_ = false;
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

void Node::run_frame_hooks(float dt) {
  if (frame_hooks_.empty()) return;
  auto self = shared_from_this();
  // The size is read again on each pass, so a hook added by another hook already runs in this
  // frame, unlike a new timer.
  for (std::size_t i = 0; i < frame_hooks_.size(); ++i) {
    if (frame_hooks_[i].dead) continue;
    auto hook = frame_hooks_[i].hook;
    hook(dt);
  }
  std::erase_if(frame_hooks_, [](const FrameHook& h) { return h.dead; });
}

// ---------------------------------------------------------------- drawing

void Node::visit(std::vector<Quad>& out, const Affine& parent_to_world, float parent_opacity) const {
  if (!visible_) return;
  Affine m = parent_to_world * node_to_parent();
  float op = parent_opacity * (static_cast<float>(opacity_) / 255.0f);
  const auto& kids = children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(out, m, op);
  draw_self(out, m, op);
  for (; i < kids.size(); ++i) kids[i]->visit(out, m, op);
}

// Follows the order of visit() but includes invisible nodes. The copied list keeps the children
// alive, so one removed by `fn` during the walk is still visited.
void for_each_in_draw_order(Node* root, const std::function<void(Node*)>& fn) {
  if (!root) return;
  // A copy: `fn` may change the tree.
  const std::vector<NodePtr> kids = root->children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->z_order() < 0; ++i) for_each_in_draw_order(kids[i].get(), fn);
  fn(root);
  for (; i < kids.size(); ++i) for_each_in_draw_order(kids[i].get(), fn);
}

}  // namespace pw
