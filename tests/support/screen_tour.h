#pragma once
// Every screen of the game brought to a settled moment through the game itself: the launch, taps
// and time, as a player reaches it. The renderer's bench and its picture tests walk this table;
// a new screen is one line in screen_tour.cpp.
#include "game_support.h"

#include <span>

namespace game_test {

struct ScreenStop {
  const char* name;
  // Plays `game` (fresh, of the wanted window) up to the settled screen.
  void (*reach)(Game& game);
};

std::span<const ScreenStop> screen_tour();

// Plays `game` to `stop` for a benchmark: what the game warns of on the way is written to standard
// error rather than failing the run, since the frame is timed whatever it warns of.
void reach_for_bench(Game& game, const ScreenStop& stop);

}  // namespace game_test
