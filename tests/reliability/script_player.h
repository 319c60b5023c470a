#pragma once
// Plays QA script commands (desktop/script.h) in a test's game world, one frame per touch as the
// desktop program does, and watches every frame: the largest node count seen on each scene.
#include "game_support.h"
#include "script.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace reliability {

// The nodes of a tree, its root included.
std::size_t count_nodes(const pw::Node* node);

// Resident memory of this process, in kilobytes (0 when unknown).
long resident_kb();
// The peak resident memory of this process so far, in kilobytes (0 when unknown).
long peak_resident_kb();

class ScriptPlayer {
 public:
  explicit ScriptPlayer(game_test::Game& game) : game_(game) {}

  void play(const std::vector<ScriptCommand>& commands);
  void perform(const ScriptCommand& command);
  // One frame, then the watch over it.
  void frame();
  // A touch at a point of the 768 x 1024 design grid, delivered at the next frame.
  void touch(pw::InputKind kind, float x, float y, int id = 0);

  // The largest node count seen on each scene, by the scene's name.
  const std::map<std::string, std::size_t>& largest() const { return largest_; }
  std::size_t frames() const { return frames_; }
  // Called after every frame (the monkey's hang and growth checks).
  std::function<void()> after_frame;

 private:
  game_test::Game& game_;
  std::map<std::string, std::size_t> largest_;
  std::size_t frames_ = 0;
};

}  // namespace reliability
