#include "pw/director.h"

#include "pw/http.h"
#include "pw/log.h"
#include "pw/menu.h"
#include "pw/trace.h"

#include <algorithm>
#include <cmath>

namespace pw {

Director& Director::shared() {
  static Director d;
  return d;
}

namespace {

// Every node of a tree, held so that callbacks removing nodes cannot pull them from under us.
void collect(Node* n, std::vector<NodePtr>& out) {
  for (const auto& c : n->children()) {
    out.push_back(c);
    collect(c.get(), out);
  }
}

bool shown_with_ancestors(const Node* n) {
  for (; n; n = n->parent())
    if (!n->visible()) return false;
  return true;
}

}  // namespace

std::string Director::screen_name(const Scene& scene) {
  if (!scene.name().empty()) return scene.name();
  for (const auto& c : scene.children())
    if (!c->name().empty()) return c->name();
  return "Scene";
}

void Director::set_running(std::shared_ptr<Scene> scene) {
  running_ = std::move(scene);
  if (!overlay_) touches_.clear();  // an overlay's touches are not the scene's
  if (running_) trace("scene", {{"name", screen_name(*running_)}});
}

void Director::run_scene(std::shared_ptr<Scene> scene) {
  if (!scene) return;
  if (!running_ && !in_frame_) {
    set_running(std::move(scene));
    return;
  }
  replace_scene(std::move(scene));
}

void Director::replace_scene(std::shared_ptr<Scene> scene) {
  if (!scene) return;
  pending_ = std::move(scene);
  pending_turn_ = false;
}

void Director::page_turn(std::shared_ptr<Scene> scene, bool backwards, double duration) {
  if (!scene) return;
  pending_ = std::move(scene);
  pending_turn_ = true;
  pending_backwards_ = backwards;
  pending_duration_ = duration > 0 ? duration : 0.5;
}

void Director::apply_pending_scene() {
  if (!pending_) return;
  auto next = std::move(pending_);
  pending_.reset();
  if (pending_turn_ && running_) {
    outgoing_ = running_;
    turn_elapsed_ = 0;
    turn_duration_ = pending_duration_;
    turn_backwards_ = pending_backwards_;
  } else {
    outgoing_.reset();
  }
  // The old scene (unless it is still turning away) dies here with its timers and actions.
  set_running(std::move(next));
}

void Director::queue_input(const InputEvent& event) {
  // In the background nothing is delivered, so nothing is kept for later either: taps made while
  // away would otherwise all land at once on return, and pile up without bound meanwhile.
  std::lock_guard lock(input_mutex_);
  if (paused_) return;
  input_.push_back(event);
}

void Director::set_overlay(std::shared_ptr<Scene> overlay) {
  if (overlay == overlay_) return;
  cancel_touches();
  overlay_ = std::move(overlay);
}

void Director::cancel_touches() {
  std::vector<Touch> cancelled;
  for (const TouchState& t : touches_) {
    if (t.claimed) {
      if (auto item = t.item.lock()) static_cast<MenuItem*>(item.get())->set_selected(false);
    } else {
      cancelled.push_back(Touch{t.id, t.last, t.last, t.start});
    }
  }
  touches_.clear();
  std::shared_ptr<Scene> scene = input_target();
  if (scene && !cancelled.empty()) deliver_touch_set(scene.get(), InputKind::touch_cancelled, cancelled);
}

void Director::advance_scene(const std::shared_ptr<Scene>& scene, double dt, std::uint64_t frame) {
  auto in_scene = [&](Node* n) { return n->root() == scene.get(); };
  std::vector<NodePtr> nodes{scene};
  collect(scene.get(), nodes);
  for (auto& n : nodes) {
    if (!in_scene(n.get())) continue;
    n->step_actions(dt, frame);
    n->advance(dt);
  }
  nodes.assign(1, scene);
  collect(scene.get(), nodes);
  for (auto& n : nodes)
    if (in_scene(n.get())) n->fire_timers(dt, frame);
  nodes.assign(1, scene);
  collect(scene.get(), nodes);
  for (auto& n : nodes)
    if (in_scene(n.get())) n->run_frame_hooks(static_cast<float>(dt));
}

void Director::pause() {
  {
    // Input not yet delivered and touches in progress end here; a finger lifted while away is never seen.
    std::lock_guard lock(input_mutex_);
    paused_ = true;
    input_.clear();
  }
  for (const TouchState& t : touches_)
    if (auto item = t.item.lock()) static_cast<MenuItem*>(item.get())->set_selected(false);
  touches_.clear();
}
void Director::resume() {
  std::lock_guard lock(input_mutex_);
  paused_ = false;
}

void Director::step(double dt) {
  if (paused_) return;
  in_frame_ = true;
  ++frame_;
  time_.store(time_.load(std::memory_order_relaxed) + dt, std::memory_order_relaxed);

  // Answers to HTTP requests arrive here, on the thread that runs frames.
  HttpClient::shared().dispatch_completions();
  for (std::size_t i = 0; i < frame_start_hooks_.size(); ++i) {
    auto fn = frame_start_hooks_[i].fn;
    fn();
  }

  if (outgoing_ && !overlay_) {
    std::lock_guard lock(input_mutex_);
    input_.clear();  // nothing is delivered to scenes while pages turn
  } else {
    deliver_input();
  }

  if (running_) advance_scene(running_, dt, frame_);
  if (overlay_) advance_scene(std::shared_ptr<Scene>(overlay_), dt, frame_);

  if (outgoing_) {
    turn_elapsed_ += dt;
    if (turn_elapsed_ >= turn_duration_ - 1e-6) outgoing_.reset();
  }
  apply_pending_scene();

  quads_.clear();
  collect_quads(quads_);
  if (renderer_) {
    renderer_->begin_frame(window_);
    renderer_->draw(quads_);
    renderer_->end_frame();
  }
  graveyard_.clear();
  in_frame_ = false;
}

void Director::collect_quads(std::vector<Quad>& out) const {
  if (running_) running_->visit(out, Affine::identity(), 1.0f);
  if (running_ && outgoing_) {
    // The old page folds towards one edge (the left going forwards, the right going back),
    // uncovering the new scene drawn beneath it.
    float p = static_cast<float>(std::clamp(turn_elapsed_ / turn_duration_, 0.0, 1.0));
    float keep = 1.0f - p;
    Affine fold = turn_backwards_ ? Affine{keep, 0, 0, 1, window_.width * p, 0} : Affine{keep, 0, 0, 1, 0, 0};
    outgoing_->visit(out, fold, 1.0f);
  }
  if (overlay_) overlay_->visit(out, Affine::identity(), 1.0f);
}

// ---------------------------------------------------------------- input

void Director::deliver_input() {
  std::vector<InputEvent> events;
  {
    std::lock_guard lock(input_mutex_);
    events.swap(input_);
  }
  if (events.empty()) return;
  std::shared_ptr<Scene> scene = input_target();
  if (!scene) return;

  std::vector<Touch> set;
  InputKind set_phase = InputKind::touch_began;
  auto flush = [&] {
    if (!set.empty()) deliver_touch_set(scene.get(), set_phase, set);
    set.clear();
  };

  for (const InputEvent& e : events) {
    // A callback replaced the scene at once (never during a frame), or an overlay came or went:
    // the rest of this frame's input is dropped rather than sent to the wrong place.
    if (input_target() != scene) break;
    if (e.kind == InputKind::back_key) {
      flush();
      std::vector<std::shared_ptr<Layer>> layers;
      for_each_in_draw_order(scene.get(), [&](Node* n) {
        if (n->kind() == NodeKind::layer && static_cast<Layer*>(n)->back_key_enabled())
          layers.push_back(std::static_pointer_cast<Layer>(n->shared_from_this()));
      });
      for (auto it = layers.rbegin(); it != layers.rend(); ++it) (*it)->back_key_pressed();
      continue;
    }
    if (e.kind != InputKind::touch_began && e.kind != InputKind::touch_moved && e.kind != InputKind::touch_ended &&
        e.kind != InputKind::touch_cancelled)
      continue;  // lifecycle and function keys belong to the application, not to scenes

    Vec2 pos = view_to_engine(e.view);
    auto st = std::find_if(touches_.begin(), touches_.end(), [&](const TouchState& t) { return t.id == e.touch_id; });
    // A point that is no number (a host or script gone wrong) would carry NaN into every node that
    // follows the finger. Such a touch does not begin or move; an end closes it where it was last.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
      if (!warned_not_finite_)
        log_warning("input: a touch at (%g, %g) is not a point of the screen; ignored", pos.x, pos.y);
      warned_not_finite_ = true;
      if (e.kind == InputKind::touch_began || e.kind == InputKind::touch_moved || st == touches_.end()) continue;
      pos = st->last;
    }

    if (e.kind == InputKind::touch_began) {
      if (st != touches_.end()) touches_.erase(st);  // a lost end: start afresh
      TouchState ts{e.touch_id, pos, pos, {}, false};
      MenuItem* claim = nullptr;
      for_each_in_draw_order(scene.get(), [&](Node* n) {
        if (n->kind() != NodeKind::item) return;
        auto* item = static_cast<MenuItem*>(n);
        Node* menu = item->parent();
        if (!menu || menu->kind() != NodeKind::menu || !static_cast<Menu*>(menu)->enabled()) return;
        if (!item->enabled() || !shown_with_ancestors(item)) return;
        if (item->hit(pos)) claim = item;  // later in drawing order is on top
      });
      if (claim) {
        ts.claimed = true;
        ts.item = claim->weak_from_this();
        claim->set_selected(true);
        touches_.push_back(ts);
        continue;
      }
      touches_.push_back(ts);
      if (!set.empty() && set_phase != e.kind) flush();
      set_phase = e.kind;
      set.push_back(Touch{e.touch_id, pos, pos, pos, e.source});
      continue;
    }

    if (st == touches_.end()) continue;  // moves and ends of touches we never saw begin
    TouchState ts = *st;
    Vec2 previous = ts.last;
    st->last = pos;
    bool ending = e.kind != InputKind::touch_moved;
    if (ending) touches_.erase(st);

    if (ts.claimed) {
      auto node = ts.item.lock();
      auto* item = static_cast<MenuItem*>(node.get());
      if (!item) continue;
      bool inside = item->root() == scene.get() && item->hit(pos);
      if (!ending) {
        item->set_selected(inside && item->enabled());
      } else {
        item->set_selected(false);
        if (inside && e.kind == InputKind::touch_ended && item->enabled()) item->activate();
      }
      continue;
    }
    if (!set.empty() && set_phase != e.kind) flush();
    set_phase = e.kind;
    set.push_back(Touch{e.touch_id, pos, previous, ts.start, e.source});
  }
  flush();
}

void Director::deliver_touch_set(Scene* scene, InputKind phase, const std::vector<Touch>& touches) {
  std::vector<std::shared_ptr<Layer>> layers;
  for_each_in_draw_order(scene, [&](Node* n) {
    if (n->kind() == NodeKind::layer && static_cast<Layer*>(n)->touch_enabled())
      layers.push_back(std::static_pointer_cast<Layer>(n->shared_from_this()));
  });
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    Layer& l = **it;
    switch (phase) {
      case InputKind::touch_began: l.touches_began(touches); break;
      case InputKind::touch_moved: l.touches_moved(touches); break;
      case InputKind::touch_ended: l.touches_ended(touches); break;
      case InputKind::touch_cancelled: l.touches_cancelled(touches); break;
      default: break;
    }
  }
}

// ---------------------------------------------------------------- hooks and notifications

int Director::add_frame_start_hook(std::function<void()> hook) {
  int id = next_id_++;
  frame_start_hooks_.push_back({id, std::move(hook)});
  return id;
}

void Director::remove_frame_start_hook(int id) {
  std::erase_if(frame_start_hooks_, [&](const Hook& h) { return h.id == id; });
}

int Director::add_observer(const std::string& name, std::function<void()> fn, Node* owner) {
  int id = next_id_++;
  Observer o{id, name, std::move(fn), {}, owner != nullptr};
  if (owner) o.owner = owner->weak_from_this();
  observers_.push_back(std::move(o));
  return id;
}

void Director::remove_observer(int id) {
  std::erase_if(observers_, [&](const Observer& o) { return o.id == id; });
}

void Director::post(const std::string& name) {
  std::erase_if(observers_, [](const Observer& o) { return o.owned && o.owner.expired(); });
  auto copy = observers_;
  for (auto& o : copy) {
    if (o.name != name) continue;
    auto keep = o.owner.lock();
    if (o.owned && !keep) continue;
    o.fn();
  }
}

void Director::keep_until_frame_end(NodePtr node) {
  if (in_frame_) graveyard_.push_back(std::move(node));
}

void Director::reset() {
  running_.reset();
  pending_.reset();
  outgoing_.reset();
  overlay_.reset();
  {
    std::lock_guard lock(input_mutex_);
    input_.clear();
    paused_ = false;
  }
  touches_.clear();
  warned_not_finite_ = false;
  in_frame_ = false;
  time_ = 0;
  frame_ = 0;
  has_view_ = false;
  view_ = {};
  renderer_ = nullptr;
  quads_.clear();
  graveyard_.clear();
  frame_start_hooks_.clear();
  observers_.clear();
  window_ = {768, 1024};
  frame_interval_ = 1.0 / 60.0;
}

}  // namespace pw
