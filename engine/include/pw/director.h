#pragma once
// The director runs the frame loop of one running scene: input, actions, timers, per-frame hooks,
// scene changes at the end of the frame (optionally with a page turn), then drawing.
#include "pw/input.h"
#include "pw/layer.h"
#include "pw/render.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pw {

class Director {
 public:
  static Director& shared();

  // The surface the game draws on, in pixels. Until it is set there is no view.
  void set_view_size(Size size) { view_ = size; has_view_ = true; }
  bool has_view() const { return has_view_; }
  Size view_size() const { return view_; }
  // The window the game lays itself out in (the design resolution: one point is one pixel).
  void set_window_size(Size size) { window_ = size; }
  Size window_size() const { return window_; }
  void set_frame_interval(double seconds) { frame_interval_ = seconds; }
  double frame_interval() const { return frame_interval_; }

  // The first scene, or a replacement, taking effect at the end of the current frame (at once when
  // no frame is running and no scene runs yet).
  void run_scene(std::shared_ptr<Scene> scene);
  void replace_scene(std::shared_ptr<Scene> scene);
  // Replaces the scene with a page turn (the old page turns away to reveal the new one).
  void page_turn(std::shared_ptr<Scene> scene, bool backwards, double duration = 0.5);
  Scene* running_scene() const { return running_.get(); }
  // The name a scene goes by in the trace: its own name, else that of its first named child (the screen).
  static std::string screen_name(const Scene& scene);
  bool in_transition() const { return static_cast<bool>(outgoing_); }

  // A scene drawn over everything that takes every touch and the back key while it is set (the
  // desktop's drawn message box). Its actions and timers run, and the frames of the scene beneath
  // go on. Touches the running scene holds when it comes are cancelled. Null removes it.
  void set_overlay(std::shared_ptr<Scene> overlay);
  Scene* overlay() const { return overlay_.get(); }

  // Input in view coordinates; delivered at the start of the next frame. Dropped while paused (in
  // the background); pausing also forgets what is queued and the touches in progress. Safe from
  // any thread (a phone's touches come on its UI thread while frames run on the GL thread): the
  // queue is the one thing of the director that other threads touch.
  void queue_input(const InputEvent& event);
  std::size_t queued_input() const {
    std::lock_guard lock(input_mutex_);
    return input_.size();
  }
  Vec2 view_to_engine(Vec2 view) const { return {view.x, window_.height - view.y}; }

  // One frame of `dt` seconds of game time. Does nothing while paused.
  void step(double dt);
  void pause();
  void resume();
  bool paused() const { return paused_; }
  // Safe from any thread (the trace stamps events of other threads with it).
  double game_time() const { return time_.load(std::memory_order_relaxed); }
  std::uint64_t frame() const { return frame_; }
  bool in_frame() const { return in_frame_; }

  void set_renderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }
  // The quads of the last drawn frame.
  const std::vector<Quad>& frame_quads() const { return quads_; }
  // Draws the current scene(s) into `out` without a renderer.
  void collect_quads(std::vector<Quad>& out) const;

  // Runs at the start of every frame, after the HTTP completions and before input.
  int add_frame_start_hook(std::function<void()> hook);
  void remove_frame_start_hook(int id);

  // Notifications by name. An observer with an owner is dropped when the owner is destroyed.
  int add_observer(const std::string& name, std::function<void()> fn, Node* owner = nullptr);
  void remove_observer(int id);
  void post(const std::string& name);

  // Keeps a removed node alive until the end of the frame, so a callback may remove its own node.
  void keep_until_frame_end(NodePtr node);

  // Back to the state of a fresh start (tests).
  void reset();

 private:
  Director() = default;
  void deliver_input();
  void deliver_touch_set(Scene* scene, InputKind phase, const std::vector<Touch>& touches);
  void cancel_touches();
  // Where input goes: the overlay while there is one, else the running scene.
  const std::shared_ptr<Scene>& input_target() const { return overlay_ ? overlay_ : running_; }
  static void advance_scene(const std::shared_ptr<Scene>& scene, double dt, std::uint64_t frame);
  void apply_pending_scene();
  void set_running(std::shared_ptr<Scene> scene);

  Size window_{768, 1024};
  double frame_interval_ = 1.0 / 60.0;
  std::shared_ptr<Scene> running_;
  std::shared_ptr<Scene> pending_;
  bool pending_turn_ = false;
  bool pending_backwards_ = false;
  double pending_duration_ = 0.5;
  std::shared_ptr<Scene> outgoing_;  // during a page turn
  std::shared_ptr<Scene> overlay_;
  double turn_elapsed_ = 0, turn_duration_ = 0.5;
  bool turn_backwards_ = false;

  mutable std::mutex input_mutex_;  // input_, and paused_ against queue_input()
  std::vector<InputEvent> input_;
  bool warned_not_finite_ = false;
  struct TouchState {
    int id;
    Vec2 start, last;
    std::weak_ptr<Node> item;  // the menu item that claimed it, if any
    bool claimed = false;
  };
  std::vector<TouchState> touches_;

  bool paused_ = false;  // written under input_mutex_, on the thread that runs frames
  bool in_frame_ = false;
  std::atomic<double> time_{0};
  Size view_;
  bool has_view_ = false;
  std::uint64_t frame_ = 0;
  Renderer* renderer_ = nullptr;
  std::vector<Quad> quads_;
  std::vector<NodePtr> graveyard_;

  struct Hook { int id; std::function<void()> fn; };
  std::vector<Hook> frame_start_hooks_;
  struct Observer { int id; std::string name; std::function<void()> fn; std::weak_ptr<Node> owner; bool owned; };
  std::vector<Observer> observers_;
  int next_id_ = 1;
};

}  // namespace pw
