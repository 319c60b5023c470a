#pragma once
// The scene graph. Nodes own their children (shared pointers in the child list); game code keeps
// plain pointers to the nodes it made, which stay valid while the node is in the tree.
//
// Placement: sprites, menu items, particle systems and plain nodes are placed by their anchor
// (local x goes to p + R S (x - A) in the parent); layers, scenes and menus by their origin
// (p + A + R S (x - A)), with the window as content size so the anchor is only a pivot.
#include "pw/geometry.h"
#include "pw/render.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace pw {

class Action;
class Node;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<const Action>;

enum class NodeKind { node, scene, layer, sprite, menu, item, particles };
const char* kind_name(NodeKind kind);

// The key a timer is known by, together with its owner: a member function or a name.
struct TimerKey {
  std::string bytes;
  bool operator==(const TimerKey&) const = default;

  template <class T, class F>
  static TimerKey of(F T::*fn) {
    TimerKey k;
    k.bytes.assign(typeid(T).name());
    k.bytes.push_back('\0');
    k.bytes.append(reinterpret_cast<const char*>(&fn), sizeof(fn));
    return k;
  }
  static TimerKey named(std::string_view name) {
    TimerKey k;
    k.bytes.reserve(name.size() + 1);
    k.bytes.push_back('\x01');
    k.bytes.append(name);
    return k;
  }
};

struct Timer {
  TimerKey key;
  std::function<void()> fire;
  double interval = 0;  // between firings of a repeating timer
  double delay = 0;     // before the first firing
  int remaining = -1;   // firings left; -1 forever
  double elapsed = 0;
  bool fired_once = false;
  std::uint64_t armed_frame = 0;  // counts from the frame after this one
  bool dead = false;
};

class Node : public std::enable_shared_from_this<Node> {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static std::shared_ptr<Node> create();
  virtual NodeKind kind() const { return NodeKind::node; }
  // Layers, scenes and menus are placed by their origin, the others by their anchor.
  bool placed_by_origin() const;

  // --- geometry ---
  Vec2 position() const { return position_; }
  void set_position(Vec2 p) { position_ = p; }
  void set_position(float x, float y) { position_ = {x, y}; }
  Vec2 anchor() const { return anchor_; }
  void set_anchor(Vec2 a) { anchor_ = a; }
  Size content_size() const { return content_; }
  virtual void set_content_size(Size s) { content_ = s; }
  float scale_x() const { return scale_x_; }
  float scale_y() const { return scale_y_; }
  // The uniform scale (the x scale when the two differ).
  float scale() const { return scale_x_; }
  void set_scale(float s) { scale_x_ = scale_y_ = s; }
  void set_scale(float sx, float sy) { scale_x_ = sx; scale_y_ = sy; }
  void set_scale_x(float s) { scale_x_ = s; }
  void set_scale_y(float s) { scale_y_ = s; }
  float rotation() const { return rotation_; }
  void set_rotation(float degrees) { rotation_ = degrees; }

  // The transform from this node's space to its parent's.
  Affine node_to_parent() const;
  // The transform from this node's space to the world (the running scene's space, window pixels).
  Affine node_to_world() const;
  Vec2 convert_to_world_space(Vec2 local) const { return node_to_world().apply(local); }
  Vec2 convert_to_node_space(Vec2 world) const { return node_to_world().inverse().apply(world); }
  // The axis-aligned box around (0, 0, content) in the parent's coordinates.
  Rect bounding_box() const;
  // The same box on the screen.
  Rect world_box() const;

  // --- appearance ---
  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  std::uint8_t opacity() const { return opacity_; }
  void set_opacity(int o);
  Color color() const { return color_; }
  void set_color(Color c) { color_ = {c.r, c.g, c.b, 255}; }
  int z_order() const { return z_; }
  // Also gives the node a new arrival number: among equal z-orders it is now on top.
  void set_z_order(int z);
  int tag() const { return tag_; }
  void set_tag(int t) { tag_ = t; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }

  // --- tree ---
  Node* parent() const { return parent_; }
  // Adds a child (moving it from any previous parent, keeping its actions and timers).
  template <class T>
  T* add_child(std::shared_ptr<T> child, int z = 0, int tag = -1) {
    T* raw = child.get();
    attach(std::move(child), z, tag);
    return raw;
  }
  template <class T>
  T* add_child(std::shared_ptr<T> child, int z, int tag, std::string child_name) {
    child->set_name(std::move(child_name));
    return add_child(std::move(child), z, tag);
  }
  // Children in drawing order (z, then arrival).
  const std::vector<NodePtr>& children() const;
  Node* child_by_tag(int tag) const;
  void remove_child(Node* child);
  void remove_from_parent();
  void remove_all_children();
  // The root of the tree this node is in (a scene when the node is on screen).
  const Node* root() const;
  Node* root();

  // --- actions ---
  // Runs a copy of the action on this node from the next frame. Returns the running copy.
  Action* run_action(const ActionPtr& action);
  void stop_all_actions();
  void stop_action(const Action* running);
  void stop_actions_by_tag(int tag);
  std::size_t running_action_count() const;

  // --- timers ---
  // A repeating timer calling this->fn every `interval` seconds after `delay`; `repeats` extra
  // firings after the first (-1: forever). Scheduling a pending one again keeps it and sets the new interval.
  template <class T>
  void schedule(void (T::*fn)(), float interval, float delay = 0, int repeats = -1) {
    T* self = static_cast<T*>(this);
    add_timer(TimerKey::of(fn), [self, fn] { (self->*fn)(); }, interval, delay,
              repeats < 0 ? -1 : repeats + 1);
  }
  template <class T>
  void schedule_once(void (T::*fn)(), float delay) {
    T* self = static_cast<T*>(this);
    add_timer(TimerKey::of(fn), [self, fn] { (self->*fn)(); }, 0, delay, 1);
  }
  template <class T>
  void unschedule(void (T::*fn)()) { remove_timer(TimerKey::of(fn)); }
  template <class T>
  bool is_scheduled(void (T::*fn)()) const { return has_timer(TimerKey::of(fn)); }
  // A hook run once every frame with the frame's time.
  template <class T>
  void schedule_every_frame(void (T::*fn)(float)) {
    T* self = static_cast<T*>(this);
    add_frame_hook(TimerKey::of(fn), [self, fn](float dt) { (self->*fn)(dt); });
  }
  template <class T>
  void unschedule_every_frame(void (T::*fn)(float)) { remove_frame_hook(TimerKey::of(fn)); }
  // The same by name, for callbacks that are not member functions: the timer is known by (owner,
  // name), so scheduling a name that is pending keeps the pending timer and its callable.
  void schedule_named(std::string_view name, std::function<void()> fn, float interval, float delay, int firings);
  void schedule_once_named(std::string_view name, std::function<void()> fn, float delay) {
    schedule_named(name, std::move(fn), 0, delay, 1);
  }
  void unschedule_named(std::string_view name) { remove_timer(TimerKey::named(name)); }
  bool is_scheduled_named(std::string_view name) const { return has_timer(TimerKey::named(name)); }
  void unschedule_all();
  std::size_t timer_count() const;

  // --- engine internals, used by the director and the backends ---
  void add_timer(TimerKey key, std::function<void()> fire, double interval, double delay, int firings);
  void remove_timer(const TimerKey& key);
  bool has_timer(const TimerKey& key) const;
  void add_frame_hook(TimerKey key, std::function<void(float)> hook);
  void remove_frame_hook(const TimerKey& key);
  // One frame's share of work, called by the director for every node of the running scene.
  void step_actions(double dt, std::uint64_t frame);
  void fire_timers(double dt, std::uint64_t frame);
  void run_frame_hooks(float dt);
  // Called while actions advance, for nodes that simulate something every frame (particles).
  virtual void advance(double dt) { (void)dt; }
  // Appends the quads of this node and its visible children.
  void visit(std::vector<Quad>& out, const Affine& parent_to_world, float parent_opacity) const;
  std::uint64_t arrival() const { return arrival_; }

 protected:
  // This node's own picture, in world coordinates through `to_world`.
  virtual void draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const {
    (void)out; (void)to_world; (void)opacity;
  }
  // Placed-by-origin nodes (layers, scenes, menus) take the window as content size.
  void use_window_as_content();

 private:
  void attach(NodePtr child, int z, int tag);
  void detach(Node* child);
  void sort_children() const;

  Vec2 position_;
  Vec2 anchor_{0.5f, 0.5f};
  Size content_;
  float scale_x_ = 1, scale_y_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  std::uint8_t opacity_ = 255;
  Color color_;
  int z_ = 0;
  int tag_ = -1;
  std::uint64_t arrival_ = 0;
  std::string name_;
  Node* parent_ = nullptr;
  mutable std::vector<NodePtr> children_;
  mutable bool children_sorted_ = true;

  struct RunningAction {
    std::unique_ptr<Action> action;
    std::uint64_t added_frame;
    double elapsed = 0;
    bool started = false;
    bool dead = false;
  };
  std::vector<RunningAction> actions_;
  bool stepping_actions_ = false;
  std::vector<Timer> timers_;
  bool firing_timers_ = false;
  struct FrameHook {
    TimerKey key;
    std::function<void(float)> hook;
    bool dead = false;
  };
  std::vector<FrameHook> frame_hooks_;
};

// Walks a tree in drawing order (negative z children before the node, then the rest).
void for_each_in_draw_order(Node* root, const std::function<void(Node*)>& fn);

}  // namespace pw
