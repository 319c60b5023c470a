#pragma once
// Headless runs: a fixed-step clock (exactly 1/60 s a frame), real picture decoding, recorded audio,
// and a harness for tests that boots a scene, injects touches and keys, and advances time.
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/trace.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pw {

constexpr double kHeadlessFrame = 1.0 / 60.0;

class HeadlessRun {
 public:
  struct Options {
    Size window{768, 1024};
    std::string asset_root;  // empty: pictures named in tests must be built in memory or missing
    bool strict = true;      // a missing picture is an error (see error_count())
    std::uint32_t seed = 1;
    bool quiet = true;       // keep warnings off standard error
  };
  HeadlessRun();
  explicit HeadlessRun(Options options);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  void boot(std::shared_ptr<Scene> scene);
  void frames(int n = 1);
  void seconds(double s);  // rounded to whole frames

  // Touches in view coordinates (window pixels, origin top left), delivered at the next frame.
  // Fingers unless told otherwise.
  void down(Vec2 view, int id = 0, TouchSource source = TouchSource::finger);
  void move(Vec2 view, int id = 0, TouchSource source = TouchSource::finger);
  void up(Vec2 view, int id = 0, TouchSource source = TouchSource::finger);
  // Down, one frame, up, one frame.
  void tap(Vec2 view, int id = 0, TouchSource source = TouchSource::finger);
  // The same at a point in engine coordinates (origin bottom left).
  void tap_engine(Vec2 p, int id = 0, TouchSource source = TouchSource::finger);
  Vec2 to_view(Vec2 engine) const { return {engine.x, options_.window.height - engine.y}; }
  void back_key();

  Scene* scene() const { return Director::shared().running_scene(); }
  RecordingAudioDevice& audio();
  // Events traced from any thread; a copy, so that other threads may go on tracing.
  std::vector<TraceEvent> events() const {
    std::lock_guard lock(events_mutex_);
    return events_;
  }
  std::vector<TraceEvent> events(const std::string& ev) const;
  void clear_events() {
    std::lock_guard lock(events_mutex_);
    events_.clear();
  }
  // The first node (in drawing order) for which `pred` holds.
  Node* find(const std::function<bool(Node*)>& pred) const;
  Node* find_named(const std::string& name) const;
  Node* find_image(const std::string& file) const;
  std::vector<Quad> quads() const;

 private:
  Options options_;
  int sink_ = 0;
  mutable std::mutex events_mutex_;
  std::vector<TraceEvent> events_;
  RecordingAudioDevice* audio_ = nullptr;
};

}  // namespace pw
