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
constexpr int kSpecks = 8;     // the tweezers' (the dog's eighth lies off the screen)

// The foam and the drops the rubbing tools work on, as sets of pieces: the children's and the
// dog's take the same places (a visit has one character).
enum class Pieces { shampoo_foam, soap_foam, drops };
constexpr int kPieceSets = 3;
constexpr int kMostPieces = 400;  // the children's soap foam

// What a rubbing stroke counts: nothing, its own tool's count (the first rinse's is the shower's),
// or one of the second rinse's two.
enum class Count { none, tool, second_rinse_foam, second_rinse_drops };

struct MakeoverState {
  Phase phase = Phase::clothes;
  // The tray page on show (it stays 2 while the nails are open).
  int page = 1;
  std::array<ToolProgress, kToolCount> tools{};
  // The shower's rinse follows what was picked before it: the shampoo's (first) or the soap's.
  int shampoo_picked = 0, soap_picked = 0, shower_picked = 0;
  // The clothes step: the clothes in hand, and whether they may be taken (1; 0 for a second after
  // they were let go beside the basket).
  bool clothes_held = false;
  int clothes_ready = 1;
  // The tweezers hold the speck they are on; each speck taken off the head once.
  bool speck_held = false;
  std::array<bool, kSpecks> speck_lifted{};
  // Per louse: sprayed dead (the lice spray's count is how many).
  std::array<bool, kMostLice> louse_dead{};
  // Per nail, in the hand's order: cut, and its marker cleared.
  std::array<bool, kMostNails> nail_cut{};
  std::array<bool, kMostNails> nail_marker_cleared{};
  // Per foam bubble and drop: the level it is at (0: not there, 255: full; some tools leave it at
  // their own level), which its sprite shows as its opacity.
  std::array<std::array<int, kMostPieces>, kPieceSets> pieces{};
  // The rinses' counts: the first's foam cleared (it is the shower's count), the second's foam
  // cleared and drops lit.
  int second_rinse_foam = 0, second_rinse_drops = 0;
  // The fading tools' dirt, from full to clean: the children's legs (left, right), the dog's paws,
  // the tangled hair, the teeth.
  std::array<int, 2> leg_fade{255, 255};
  std::array<int, 4> paw_fade{250, 250, 250, 250};
  int hair_fade = 255;
  int teeth_fade = 255;
  // The tray: each tool's panel and icon at their level (due, dim, or what a finish left them at),
  // and whether its icon shows (it hides while the tool works and comes back after a release).
  std::array<int, kToolCount> panel_level{};
  std::array<bool, kToolCount> icon_shown{};
  // The tweezers' plate hand has come in since their last pick.
  bool plate_hand_in = false;

  int& panel(Tool t) { return panel_level[static_cast<std::size_t>(index_of(t))]; }
  int panel(Tool t) const { return panel_level[static_cast<std::size_t>(index_of(t))]; }
  bool& icon(Tool t) { return icon_shown[static_cast<std::size_t>(index_of(t))]; }
  bool icon(Tool t) const { return icon_shown[static_cast<std::size_t>(index_of(t))]; }

  ToolProgress& tool(Tool t) { return tools[static_cast<std::size_t>(index_of(t))]; }
  const ToolProgress& tool(Tool t) const { return tools[static_cast<std::size_t>(index_of(t))]; }
  std::array<int, kMostPieces>& levels(Pieces p) { return pieces[static_cast<std::size_t>(p)]; }
  int& level(Pieces p, std::size_t i) { return levels(p)[i]; }
  // The count a stroke of tool `t` keeps, or null.
  int* count(Count c, Tool t) {
    switch (c) {
      case Count::tool: return &tool(t).count;
      case Count::second_rinse_foam: return &second_rinse_foam;
      case Count::second_rinse_drops: return &second_rinse_drops;
      case Count::none: break;
    }
    return nullptr;
  }
};

}  // namespace makeover
