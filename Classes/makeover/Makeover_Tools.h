#pragma once
// The ten grooming tools as one table: where each sits in the tray, its icon, the function that
// creates its in-hand sprites, how that sprite follows the finger and goes home, and the pictures
// its play can show. The tray (Makeover_Tray.cpp), the touch handling and the set-up's preload all
// read these rows; nothing else knows a tool's numbers.
//
// Positions are design units of the 768 x 1024 grid unless a column says otherwise.
#include "makeover/MakeoverCues.h"

#include "pw/geometry.h"

#include <array>
#include <cstddef>

class Makeover_Playarea;
namespace makeover {
class ToolKind;
}
namespace pw {
class Sprite;
}

namespace makeover {

// In play order on the tray (page 1 slots 1 to 5, then page 2 slots 1 to 5). The shower is used twice.
enum class Tool { twizzer, lice, shampoo, soap, shawer, leg_clinner, towel, comb, toothbrush, nailcutter };
constexpr int kToolCount = 10;
constexpr int kSlotCount = 5;
constexpr std::array<Tool, kToolCount> kTools{Tool::twizzer,     Tool::lice,  Tool::shampoo, Tool::soap,
                                              Tool::shawer,      Tool::leg_clinner, Tool::towel, Tool::comb,
                                              Tool::toothbrush,  Tool::nailcutter};
constexpr int index_of(Tool t) { return static_cast<int>(t); }

using SceneFn = void (Makeover_Playarea::*)();

// One of the five places of a tray page.
struct TraySlot {
  pw::Vec2 panel_at;  // panel at rest
  pw::Vec2 icon_at;   // icon at rest
  float slide_time;   // the panel's drop from above the top edge
  pw::Vec2 hand_at;   // hint hand's first place
  Cue burst;          // m_button<n>_particles
};

// Where a panel starts (above the top edge) and where an icon starts (beyond the right edge, at its
// slot's height); the burst sits at the icon's start.
constexpr float kPanelStartY = 1100;
constexpr float kIconStartX = 900;
constexpr float kIconDelay = 2.0f, kIconSlide = 0.5f;
constexpr int kDueOpacity = 255, kDimOpacity = 150;

// How the in-hand sprite sits on the finger: an offset from touch_point, in screen pixels, or in
// design units when `design_units` (the shower head).
struct HandOffset {
  float x, y;
  bool design_units = false;
};

// One sprite an activation function creates on the scene: the field it fills, its picture, z-order,
// design position, scale and whether it starts hidden.
enum class Scaling { uniform, zero, none };
struct ActivationSprite {
  pw::Sprite* Makeover_Playarea::*field = nullptr;
  const char* image = nullptr;
  int z = 0;
  pw::Vec2 at;
  float factor = 1;  // of scale U, for Scaling::uniform
  Scaling scaling = Scaling::uniform;
  bool hidden = true;
};
constexpr std::size_t kMaxActivationSprites = 5;
// Up to this many further pictures a tool's play can show (the magnified hand and paw).
constexpr std::size_t kMaxToolPictures = 16;

struct ToolRow {
  Tool tool;
  const char* name;        // for log lines and tests
  int page;                // 1 or 2
  int slot;                // 1 to 5
  const char* icon;        // the tray icon's picture
  const ToolKind& (*kind)();  // how it is picked, moved and let go
  SceneFn activation;      // creates the in-hand sprites (the dog's paw: the nail cutter's kind chooses)
  HandOffset offset;       // the in-hand sprite on the finger (the comb: the profile's)
  pw::Vec2 release_at;     // where the in-hand sprite goes when the finger is lifted early
  float release_time;      // ... in seconds; 0: it stays where it is
  float icon_back_delay;   // the icon shows again this long after an early release
  // The sprites the activation creates on the scene, in order (unused rows have no field).
  std::array<ActivationSprite, kMaxActivationSprites> sprites;
  // Further pictures its play shows (the magnified hand, paw and nails), null-terminated. The
  // set-up loads these, the sprites' pictures and the icon, so that nothing is decoded during play.
  std::array<const char*, kMaxToolPictures> pictures;
  // Particle definitions the activation creates, null-terminated.
  std::array<const char*, 3> particles;
  // The dog's early release, where it differs: the in-hand sprite goes home in this time (0: as
  // release_time). The dog's icons come back at once.
  float dog_release_time = 0;
  // Which of `sprites` follows the finger while the tool is in hand.
  int held = 0;

  // Index into tool_panel: page 1 uses 0..4, page 2 uses 5..9.
  constexpr int panel_index() const { return (page - 1) * kSlotCount + (slot - 1); }
};

const std::array<TraySlot, kSlotCount>& tray_slots();
const std::array<ToolRow, kToolCount>& tool_rows();
inline const ToolRow& row_of(Tool t) { return tool_rows()[static_cast<std::size_t>(index_of(t))]; }
// The slot's row on a page (page 1 or 2, slot 1 to 5).
const ToolRow& row_at(int page, int slot);

}  // namespace makeover
