#pragma once
// The rubbing tools as rows for one stroke mechanism (Makeover_Rubbing.cpp). A row says where the
// tool's working rectangle sits on the box of the sprite in hand, which sprites it works on and how
// each one changes, which rubbing line plays, and when the tool is finished. The tray slot, the
// in-hand sprite and its offset come from the tool's row in Makeover_Tools.h.
//
// Two kinds of stroke:
//   foam: every piece under the rectangle whose level passes `select` is a hit; a hit changes its
//         level when `when` holds (and counts), then runs the row's follow-ups (further sets, tested
//         for that hit) and the finish test; the sprites show the levels as their opacity;
//   fade: the first target under the rectangle is a hit; its fade goes down by `step` and becomes
//         its opacity; the tool is finished once every target is down to `finish_at`.
#include "makeover/MakeoverCues.h"
#include "makeover/MakeoverState.h"
#include "makeover/Makeover_Tools.h"

#include <array>
#include <optional>
#include <span>

namespace pw {
class Sprite;
}

class Makeover_Playarea;

namespace makeover {

// A side of a box: left/bottom, middle, right/top.
enum class Edge { min, mid, max };

// The working rectangle: the whole box of the sprite in hand, or a w x h rectangle (screen pixels)
// whose bottom-left corner is the box's (x, y) point moved by (dx, dy).
struct WorkRect {
  bool whole = false;
  Edge x = Edge::mid, y = Edge::mid;
  float dx = 0, dy = 0, w = 0, h = 0;
};

// The sprite sets a stroke can work on. The scene resolves each to its sprites (targets()).
enum class Targets {
  none,
  shampoo_bubbles,  // the shampoo foam
  soap_bubbles,     // the soap foam
  drops,            // the shower's twelve drops
  dirt,             // the hair and body dirt the rinses work on, soap dirt last
  legs,             // the children's leg dirt, left then right
  rough_hair,       // the tangled hair
  teeth,            // the dirty teeth
  dog_shampoo_bubbles,
  dog_soap_bubbles,
  dog_drops,
  dog_dirt,
  paws,  // back left, back right, front left, front right
  dog_hair,
  dog_teeth,
};

// A test on a piece's level.
enum class Test { any, at, not_at, above };
struct OpacityTest {
  Test test = Test::any;
  int value = 0;
  constexpr bool holds(int opacity) const {
    switch (test) {
      case Test::at: return opacity == value;
      case Test::not_at: return opacity != value;
      case Test::above: return opacity > value;
      case Test::any: break;
    }
    return true;
  }
};

// The pieces of the state a target set stands for; none for the dirt, which no test reads.
constexpr std::optional<Pieces> pieces_of(Targets t) {
  switch (t) {
    case Targets::shampoo_bubbles:
    case Targets::dog_shampoo_bubbles: return Pieces::shampoo_foam;
    case Targets::soap_bubbles:
    case Targets::dog_soap_bubbles: return Pieces::soap_foam;
    case Targets::drops:
    case Targets::dog_drops: return Pieces::drops;
    default: break;
  }
  return std::nullopt;
}

// How one set of pieces changes under the rectangle: the tests read each piece's level in the
// state, and a change writes it there and on the sprite. Of a set without levels (the dirt), every
// piece is a hit and changes.
struct Change {
  Targets targets = Targets::none;
  bool in_rect = true;  // false: every piece of the set, wherever it is
  OpacityTest select{};  // which pieces count as hits
  OpacityTest when{};    // which hits change
  int to = 0;           // their new level
  Count counter = Count::none;  // + 1 per change
  bool log_count = false;       // writes "%d" with the new count
};

// A rubbing line that plays while the tool rubs: played when the scene's gate of `sound` is 1, which
// closes it until the `reopen` timer (Makeover_Completion.cpp) opens it again; the effect's id is
// kept by `sound` too, so that a release can pause it. No file: the tool has no rubbing line.
struct RubLine {
  const char* file = nullptr;
  RubSound sound = RubSound::soap;
  Cue reopen = Cue::soap_gate;
  float reopen_after = 0;
};

// The finish of a foam stroke: `counter` reaches `at` (or at least `at`), and `counter2` is `at2`.
struct FoamFinish {
  Count counter = Count::none;
  int at = 0;
  bool at_least = false;
  Count counter2 = Count::none;
  int at2 = 0;
};

enum class StrokeKind { foam, fade };

// What a single tool does on top of the mechanism: before the rectangle is built, at a hit (with the
// target's index), at a move without a hit, after the targets; and its finish.
using StrokeHook = void (*)(Makeover_Playarea&, int);
using StrokeFinish = void (*)(Makeover_Playarea&);
// What a tool let go early puts away, and the sprite that flies home (null: the one in hand).
using StrokeLetGo = pw::Sprite* (*)(Makeover_Playarea&);
enum class Stroke { shampoo, first_rinse, second_rinse, soap, towel, leg_clinner, comb, toothbrush };
constexpr std::size_t kStrokes = 8;

struct StrokeRow {
  Stroke stroke = Stroke::shampoo;
  Tool tool = Tool::shampoo;
  StrokeKind kind = StrokeKind::foam;
  WorkRect rect{};
  // foam
  Change hit{};
  std::array<Change, 2> follow_ups{};
  FoamFinish finish{};
  // A timer started at every hit, once while pending ("Faceshampoosound").
  std::optional<Cue> hit_timer{};
  float hit_timer_after = 0;
  // fade
  int step = 0;
  int finish_at = 0;
  // both
  RubLine line{};
  const char* move_log = nullptr;  // written at every move
  // The sprite in hand sits at touch_point plus this offset (screen pixels); null: the tool row's.
  const HandOffset* offset = nullptr;
  StrokeHook before = nullptr, on_hit = nullptr, on_miss = nullptr, after = nullptr;
  StrokeFinish finished = nullptr;
  // A row of its own: this does the whole move instead of the mechanism (the dog's brush at the
  // mouth box).
  StrokeFinish own = nullptr;
  // At an early release: before the common steps (the children's and the dog's), and after them
  // (the dog's own); and after the pick has made the tool's sprites.
  StrokeLetGo let_go = nullptr;
  StrokeFinish released = nullptr;
  StrokeFinish picked = nullptr;
};

// The recurring steps of a finished tool (complete_tool, Makeover_Completion.cpp): its panel and
// icon dimmed and the next tool's made due, the icon shown again (and wiggled), the completion
// burst and its sound, the sprite in hand sent home and shrunk to nothing, the next slot's hint
// hand bouncing between two points, a spoken line, timers, and the flags.
struct Delayed {
  std::optional<Cue> cue{};
  float after = 0;
};
struct ToolFinish {
  Tool tool = Tool::twizzer;
  int done_opacity = kDimOpacity;
  std::optional<Tool> next{};  // on the same page
  pw::Vec2 home{};             // design units
  float home_time = 0.5f;
  pw::Sprite* sprite = nullptr;  // null: the tool's sprite in hand
  int hand = -1;                 // hint_hand index, -1: none
  pw::Vec2 hand_from{}, hand_to{};  // design units
  const char* line = nullptr;
  bool restart_random = false;
  bool wiggle = false;
  std::array<Delayed, 4> timers{};
};

// The children's strokes, and the dog's (Makeover_Dog.cpp) for the same mechanism.
const StrokeRow& child_stroke(Stroke s);
const StrokeRow& dog_stroke(Stroke s);

// The tweezers (Makeover_Tweezers.cpp) in the numbers that differ between the children and the dog.
struct TwizzerPlay {
  std::span<pw::Sprite* const> markers;  // markers[k] shows speck k
  pw::Sprite* plate_marker = nullptr;
  int specks = 8;                  // on the plate when the tweezers are finished
  pw::Vec2 open_offset{-50, -10};  // the open tweezers on the finger (screen pixels)
  bool point_tip = false;          // the tip is a point, not one design unit square
  std::array<int, 2> closed_z{2, 3};  // the closed halves while a speck is held
  int open_z = 3, speck_z = 1;
  bool tired_while_held = false;   // the character looks tired at every move while it holds a speck
  float home_time = 0.6f;          // the finished tweezers back to slot 1
  pw::Vec2 hand_from{601, 632}, hand_to{621, 652};  // the lice spray's hint hand (design units)
  bool hand_on_top = false;        // the plate's hand drawn over the character
};
TwizzerPlay child_tweezers(Makeover_Playarea& s);
TwizzerPlay dog_tweezers(Makeover_Playarea& s);

// The lice spray (Makeover_Spray.cpp): which lice, which markers, and how it goes back.
struct LiceSpray {
  std::span<pw::Sprite* const> lice;
  std::span<pw::Sprite* const> shown;   // shown while spraying, hidden when the last louse dies
  std::span<pw::Sprite* const> tested;  // a louse dies with the first of these the spray also covers
  float icon_delay = 0.6f;              // the icon back after an early release
  pw::Vec2 release_home{654, 723};      // the sprayer back after an early release (design units)
};
LiceSpray child_spray(Makeover_Playarea& s);
LiceSpray dog_spray(Makeover_Playarea& s);

// The nail cutter (Makeover_NailCutter.cpp): the magnified hand's nails or the paw's.
struct NailPlay {
  std::span<pw::Sprite* const> close_over;  // the cutter closes over these
  std::span<pw::Sprite* const> cut;         // a release cuts the first of these under the cut point
  std::span<pw::Sprite* const> dirty;       // ... and throws this one away
  std::span<const pw::Vec2> thrown_to;      // design units
  std::span<pw::Sprite* const> markers;     // the marker set, and each nail's marker in it
  std::span<const int> marker_of;
  std::span<const int> marker_order;        // the markers are cleared in this order, one per cut
  bool keep_panel_opacity = false;          // the finished cutter's panel and icon stay as they are
  bool hide_hands = true;                   // the character's hands go with the magnified one
  float layer_shrink = 0;                   // the magnified hand's shrink after its fade
  std::array<Delayed, 4> end{};             // the end of the makeover, counted from the last cut
};
NailPlay hand_nails(Makeover_Playarea& s);
// The magnified hand or paw the nail cutter's pick opens: its glass, the hand and its nails (each
// nail scaled by the two grid factors; the glass and the hand too when `grid_scaled`).
struct NailSprite {
  int index;
  const char* clean;
  const char* dirty;
  pw::Vec2 clean_at, dirty_at;
};
struct Magnifier {
  bool grid_scaled;
  const char* hand;
  pw::Vec2 hand_at;
  std::span<const NailSprite> nails;
};
NailPlay paw_nails(Makeover_Playarea& s);

}  // namespace makeover
