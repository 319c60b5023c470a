#pragma once
// What the makeover has come to, apart from its sprites: the phase of the visit, each tool's
// progress, which rinse the shower does and which nails are cut. The rules (MakeoverRules.h) read
// and write only this; the scene's sprites follow it and are never read back to decide anything.
#include "makeover/Makeover_Tools.h"

#include <array>

namespace makeover {

// A child starts with the clothes; the dog starts at page 1. The nail cutter opens the magnified
// hand (nails) and the makeover is done once it has closed again.
enum class Phase { clothes, page1, page2, nails, done };

struct ToolProgress {
  bool in_hand = false;
  bool finished = false;
  int count = 0;  // what the tool has done so far: specks lifted, foam shown, drops dried...
};

constexpr int kMostNails = 5;  // a child's hand; the dog's paw has three
constexpr int kMostLice = 9;   // the dog's; a child has five

struct MakeoverState {
  Phase phase = Phase::clothes;
  // The tray page on show (it stays 2 while the nails are open).
  int page = 1;
  std::array<ToolProgress, kToolCount> tools{};
  // The shower's rinse follows what was picked before it: the shampoo's (first) or the soap's.
  int shampoo_picked = 0, soap_picked = 0, shower_picked = 0;
  // Per louse: sprayed dead (the lice spray's count is how many).
  std::array<bool, kMostLice> louse_dead{};
  // Per nail, in the hand's order: cut, and its marker cleared.
  std::array<bool, kMostNails> nail_cut{};
  std::array<bool, kMostNails> nail_marker_cleared{};

  ToolProgress& tool(Tool t) { return tools[static_cast<std::size_t>(index_of(t))]; }
  const ToolProgress& tool(Tool t) const { return tools[static_cast<std::size_t>(index_of(t))]; }
};

}  // namespace makeover
