#pragma once
// The makeover's rules as plain functions of its state and the character's profile: whether a tool
// may be picked, what a pick and a finish change, whether the tray answers, which nail marker a cut
// clears and when the nails are all cut. Nothing here knows a sprite.
#include "makeover/MakeoverState.h"

#include <optional>
#include <span>

namespace makeover {

// Where the characters differ in the rules.
struct RuleProfile {
  bool clothes_first;           // the clothes go into the basket before the first tool
  bool refuses_any_tool_in_hand;  // every tool in hand refuses a second pick (else only some do)
};
inline constexpr RuleProfile kChildRules{true, false};
inline constexpr RuleProfile kDogRules{false, true};

// The tray is there once page 1 has been built; the magnified hand, while open, blocks every pick
// and every press on the tray.
constexpr bool tray_ready(const MakeoverState& s) { return s.phase != Phase::clothes; }
constexpr bool nails_open(const MakeoverState& s) { return s.phase == Phase::nails; }
// Whether a page's icons may be pressed and picked now.
bool page_live(const MakeoverState& s, int page);

// A press on a tool's panel answers (a tap, a pulse, the soap's shortcut) while its panel is due and
// its icon shows.
inline bool panel_answers(const MakeoverState& s, Tool t) { return s.icon(t) && s.panel(t) == kDueOpacity; }

// A tool may be picked when it is not finished, the tools before it are, it is not in hand (for
// the tools that refuse that), and the clothes step is over.
bool may_pick(const MakeoverState& s, Tool t, const RuleProfile& who);
// A pick: in hand, the other tools of its page (a page-2 pick: every other tool) let go, the rinse
// noted, and the magnified hand opened by the nail cutter.
void pick(MakeoverState& s, Tool t);
// A finish: out of the hand and finished.
void finish(MakeoverState& s, Tool t);
// The tray pages; a page build leaves the nails phase as it is.
void show_page(MakeoverState& s, int page);
// The magnified hand has closed: the visit is done.
void close_nails(MakeoverState& s);

// A cut: the nail cut, then the marker to clear (the first nail in `marker_order` that is cut and
// whose marker still shows), or none.
std::optional<int> cut_nail(MakeoverState& s, int nail, std::span<const int> marker_order);
bool all_nails_cut(const MakeoverState& s, int nails);

// A louse sprayed dead, counted once; whether all of the character's `lice` are.
void kill_louse(MakeoverState& s, int louse);
bool all_lice_dead(const MakeoverState& s, int lice);

}  // namespace makeover
