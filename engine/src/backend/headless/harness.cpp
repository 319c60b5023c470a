/*
 * Runs the engine frame by frame under program control and records what it does. Construction
 * resets the shared Director, caches and audio, then wires in a recording audio device and a trace
 * sink. Callers boot a scene, queue input, step frames, and then look at nodes, quads, sounds or
 * trace events. That state is shared by the whole process, so a second run started while one is
 * alive would reset the first one's scene.
 */
#include "pw/headless.h"

#include "pw/dump.h"
#include "pw/picture.h"
#include "pw/log.h"
#include "pw/particle_library.h"
#include "pw/random.h"
#include "pw/texture.h"
#include "pw/wiring.h"

#include <cmath>
#include <mutex>

namespace pw {

HeadlessRun::HeadlessRun() : HeadlessRun(Options{}) {}

HeadlessRun::HeadlessRun(Options options) : options_(std::move(options)) {
  Director& d = Director::shared();
  d.reset();
  d.set_window_size(options_.window);
  TextureCache& tc = TextureCache::shared();
  tc.clear();
  ParticleLibrary::shared().clear();
  auto dev = std::make_unique<RecordingAudioDevice>();
  // Taken before the move below hands over ownership; audio_ only borrows the device.
  audio_ = dev.get();
  wire({.decoder = make_picture_decoder(),
        .content = AssetSource::open(options_.asset_root),
        .strict_assets = options_.strict,
        .audio = std::move(dev),
        .seed = options_.seed});
  Audio::shared().set_music_volume(1);
  Audio::shared().set_effects_volume(1);
  // Comes after the wiring and volume calls, so a run's recording starts empty.
  audio_->clear();
  set_log_to_stderr(!options_.quiet);
  reset_log_counts();
  set_trace_clock([] { return Director::shared().game_time(); });
  // The host's calls and the HTTP worker trace from threads of their own.
  sink_ = add_trace_sink([this](const TraceEvent& e) {
    std::lock_guard lock(events_mutex_);
    events_.push_back(e);
  });
}

HeadlessRun::~HeadlessRun() {
  // The sink captures this, so it goes first: the resets below can no longer append to events_.
  remove_trace_sink(sink_);
  Director::shared().reset();
  Audio::shared().set_device(nullptr);
  TextureCache::shared().clear();
  ParticleLibrary::shared().clear();
  TextureCache::shared().set_strict(false);
  set_log_to_stderr(true);
}

void HeadlessRun::boot(std::shared_ptr<Scene> scene) { Director::shared().run_scene(std::move(scene)); }

void HeadlessRun::frames(int n) {
  for (int i = 0; i < n; ++i) Director::shared().step(kHeadlessFrame);
}

// Rounds to the nearest frame: a quotient of 59.9999 steps 60 frames where truncation would step
// 59, and less than half a frame steps none.
void HeadlessRun::seconds(double s) { frames(static_cast<int>(std::lround(s / kHeadlessFrame))); }

// Steps no frame itself, nor do move and up; the caller does that with frames.
void HeadlessRun::down(Vec2 view, int id, TouchSource source) {
  Director::shared().queue_input({InputKind::touch_began, id, view, 0, source});
}
void HeadlessRun::move(Vec2 view, int id, TouchSource source) {
  Director::shared().queue_input({InputKind::touch_moved, id, view, 0, source});
}
void HeadlessRun::up(Vec2 view, int id, TouchSource source) {
  Director::shared().queue_input({InputKind::touch_ended, id, view, 0, source});
}

// Press and release fall in separate frames, so each tap advances the game by two.
void HeadlessRun::tap(Vec2 view, int id, TouchSource source) {
  down(view, id, source);
  frames(1);
  up(view, id, source);
  frames(1);
}

void HeadlessRun::tap_engine(Vec2 p, int id, TouchSource source) { tap(to_view(p), id, source); }

void HeadlessRun::back_key() { Director::shared().queue_input({InputKind::back_key, 0, {}, 0}); }

RecordingAudioDevice& HeadlessRun::audio() { return *audio_; }

std::vector<TraceEvent> HeadlessRun::events(const std::string& ev) const {
  std::vector<TraceEvent> out;
  std::lock_guard lock(events_mutex_);
  for (const auto& e : events_)
    if (e.ev == ev) out.push_back(e);
  return out;
}

Node* HeadlessRun::find(const std::function<bool(Node*)>& pred) const {
  Node* found = nullptr;
  for_each_in_draw_order(scene(), [&](Node* n) {
    // The walk can't be stopped from here, so the check on found keeps the first match and spares
    // later nodes the predicate.
    if (!found && pred(n)) found = n;
  });
  return found;
}

Node* HeadlessRun::find_named(const std::string& name) const {
  return find([&](Node* n) { return n->name() == name; });
}

Node* HeadlessRun::find_image(const std::string& file) const {
  return find([&](Node* n) { return shown_image(*n) == file; });
}

std::vector<Quad> HeadlessRun::quads() const {
  std::vector<Quad> out;
  Director::shared().collect_quads(out);
  return out;
}

}  // namespace pw
