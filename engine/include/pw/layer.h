#pragma once
// Layers and scenes: full-window nodes placed by their origin. Layers can take touches (as sets,
// for began, moved and ended) and the back key.
#include "pw/input.h"
#include "pw/node.h"

#include <vector>

namespace pw {

struct Touch {
  int id = 0;
  Vec2 location;  // engine coordinates (origin bottom left)
  Vec2 previous;  // the location at the touch's previous event
  Vec2 start;     // where it began
  TouchSource source = TouchSource::finger;
};

class Layer : public Node {
 public:
  Layer();
  static std::shared_ptr<Layer> create();
  NodeKind kind() const override { return NodeKind::layer; }

  bool touch_enabled() const { return touch_enabled_; }
  void set_touch_enabled(bool on) { touch_enabled_ = on; }
  bool back_key_enabled() const { return back_key_enabled_; }
  void set_back_key_enabled(bool on) { back_key_enabled_ = on; }

  virtual void touches_began(const std::vector<Touch>& touches) { (void)touches; }
  virtual void touches_moved(const std::vector<Touch>& touches) { (void)touches; }
  virtual void touches_ended(const std::vector<Touch>& touches) { (void)touches; }
  virtual void touches_cancelled(const std::vector<Touch>& touches) { touches_ended(touches); }
  virtual void back_key_pressed() {}

 private:
  bool touch_enabled_ = false;
  bool back_key_enabled_ = false;
};

class Scene : public Node {
 public:
  Scene();
  static std::shared_ptr<Scene> create();
  NodeKind kind() const override { return NodeKind::scene; }
};

}  // namespace pw
