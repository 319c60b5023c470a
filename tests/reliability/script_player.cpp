/*
 * Turns script commands into queued input, host calls and frames of the test's game. play() hands
 * each command to perform(), whose touches pass through touch() into the director's queue and are
 * followed by a frame(). That frame runs the game first, then measures the running scene and calls
 * after_frame, so the hook sees the scene the input led to.
 */
#include "script_player.h"

#include "game_entry.h"

#include "pw/director.h"
#include "pw/dump.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace reliability {

// The node must not be null; a leaf counts as 1.
std::size_t count_nodes(const pw::Node* node) {
  std::size_t n = 1;
  for (const auto& c : node->children()) n += count_nodes(c.get());
  return n;
}

namespace {

// The colon keeps a field from matching a longer name that begins with it. atol skips the padding
// and stops before the unit; an unreadable file or absent field gives 0.
long status_kb(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return 0;
}

}  // namespace

long resident_kb() { return status_kb("VmRSS"); }
long peak_resident_kb() { return status_kb("VmHWM"); }

void ScriptPlayer::play(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) {
    if (c.kind == ScriptCommand::Kind::quit) break;
    perform(c);
  }
}

void ScriptPlayer::frame() {
  game_.run.frames(1);
  ++frames_;
  // With no running scene nothing is counted, but after_frame still runs.
  if (pw::Scene* scene = pw::Director::shared().running_scene()) {
    std::size_t& most = largest_[pw::Director::screen_name(*scene)];
    most = std::max(most, count_nodes(scene));
  }
  if (after_frame) after_frame();
}

void ScriptPlayer::touch(pw::InputKind kind, float x, float y, int id) {
  const pw::Size s = pw::Director::shared().window_size();
  // Scales to the window and flips y: in a 768 x 1024 window, (380, 740) is queued as (380, 284).
  pw::Director::shared().queue_input({kind, id, {x * s.width / 768.0f, s.height - y * s.height / 1024.0f}, 0});
}

void ScriptPlayer::perform(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  auto one = [this](pw::InputKind kind, float x, float y) {
    touch(kind, x, y);
    frame();
  };
  switch (c.kind) {
    case K::wait: {
      // Rounds to whole frames: at 1/60 s a frame, 0.3 s plays 18.
      const long frames = std::lround(c.seconds / pw::Director::shared().frame_interval());
      for (long i = 0; i < frames; ++i) frame();
      break;
    }
    case K::tap:
      one(pw::InputKind::touch_began, c.x1, c.y1);
      one(pw::InputKind::touch_ended, c.x1, c.y1);
      break;
    case K::down: one(pw::InputKind::touch_began, c.x1, c.y1); break;
    case K::move: one(pw::InputKind::touch_moved, c.x1, c.y1); break;
    case K::up: one(pw::InputKind::touch_ended, c.x1, c.y1); break;
    case K::drag:
      one(pw::InputKind::touch_began, c.x1, c.y1);
      // With 4 steps t is 0.25, 0.5, 0.75, 1, so the last move already lands on the end point.
      // With 0 steps the loop, and its division, is skipped.
      for (int i = 1; i <= c.steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(c.steps);
        one(pw::InputKind::touch_moved, c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t);
      }
      one(pw::InputKind::touch_ended, c.x2, c.y2);
      break;
    case K::back:
      pw::Director::shared().queue_input({pw::InputKind::back_key, 0, {}, 0});
      frame();
      break;
    case K::background:
    case K::foreground:
      // No frame runs here, so after_frame is not called either.
      game_entry::lifecycle(c.kind == K::background);
      break;
    case K::host_scale: game_entry::host_scale(c.text); break;
    case K::host_ad_available: game_entry::host_ad_available(); break;
    case K::host_ad_shown: game_entry::host_ad_shown(); break;
    case K::screenshot: break;  // pictures are checked elsewhere; playing on is what counts here
    case K::dump:
      if (pw::Scene* scene = pw::Director::shared().running_scene())
        (void)pw::dump_scene_json(*scene, pw::Director::screen_name(*scene), pw::Director::shared().window_size());
      break;
    // Does nothing when performed directly; play() stops before reaching it.
    case K::quit: break;
  }
}

}  // namespace reliability
