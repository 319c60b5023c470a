/*
 * Decides which makeover tool may be picked and records progress in a MakeoverState that the
 * caller owns. Callers ask page_live and may_pick first, then apply pick and finish; these changes
 * check nothing themselves. Finished flags unlock later tools, while the phase and page control
 * the clothes step, the tray and the nails.
 */
#include "makeover/MakeoverRules.h"

namespace makeover {

namespace {

// When a tool may be picked: the tools that must be finished first, whether a tool already in hand
// is refused (the lice spray may be picked again while in hand), and whether the clothes step must
// be over. A finished tool is always refused.
struct PickRule {
  // Rows must stand in index_of order, because may_pick indexes the table directly.
  Tool tool;
  std::array<std::optional<Tool>, 2> after;
  bool refuse_in_hand = true;
  bool after_clothes = false;
};
constexpr std::array<PickRule, kToolCount> kPickRules = {{
    {Tool::twizzer, {}, true, true},
    {Tool::lice, {Tool::twizzer}, false, true},
    {Tool::shampoo, {Tool::lice}, true, true},
    {Tool::soap, {Tool::shampoo, Tool::shawer}, true, true},
    {Tool::shawer, {Tool::shampoo}, true, true},
    {Tool::leg_clinner, {Tool::shampoo}},
    {Tool::towel, {Tool::leg_clinner}},
    {Tool::comb, {Tool::towel}},
    {Tool::toothbrush, {Tool::comb}},
    {Tool::nailcutter, {Tool::toothbrush}},
}};

}  // namespace

bool page_live(const MakeoverState& s, int page) {
  // While the nails are open, neither tray page responds.
  if (nails_open(s)) return false;
  return page == 1 ? tray_ready(s) : s.page == 2;
}

bool may_pick(const MakeoverState& s, Tool t, const RuleProfile& who) {
  const PickRule& rule = kPickRules[static_cast<std::size_t>(index_of(t))];
  const ToolProgress& p = s.tool(t);
  // A profile that refuses any tool in hand overrides the lice spray's exception.
  if (p.finished || ((rule.refuse_in_hand || who.refuses_any_tool_in_hand) && p.in_hand)) return false;
  if (rule.after_clothes && who.clothes_first && s.phase == Phase::clothes) return false;
  for (const auto& before : rule.after)
    if (before && !s.tool(*before).finished) return false;
  return true;
}

void pick(MakeoverState& s, Tool t) {
  const int page = row_of(t).page;
  // A page 2 tool puts down every other tool; a page 1 tool puts down only those of page 1.
  for (const ToolRow& other : tool_rows())
    if (other.tool != t && (page == 2 || other.page == 1)) s.tool(other.tool).in_hand = false;
  s.tool(t).in_hand = true;
  switch (t) {
    case Tool::shampoo: s.shampoo_picked = 1; break;
    case Tool::soap: s.soap_picked = 1; break;
    case Tool::shawer: s.shower_picked = 1; break;
    case Tool::nailcutter: s.phase = Phase::nails; break;
    default: break;
  }
}

void finish(MakeoverState& s, Tool t) {
  s.tool(t).in_hand = false;
  s.tool(t).finished = true;
}

void show_page(MakeoverState& s, int page) {
  s.page = page;
  // Nails and done survive page turns. From the clothes phase, showing a page ends that phase and
  // so lifts its lock in may_pick.
  if (s.phase != Phase::nails && s.phase != Phase::done) s.phase = page == 1 ? Phase::page1 : Phase::page2;
}

void close_nails(MakeoverState& s) {
  if (s.phase == Phase::nails) s.phase = Phase::done;
}

// Clears at most one marker per call, the first in marker_order whose nail is cut. With order 2,
// 0, 1, cutting nail 0 skips uncut 2 and returns 0; cutting 0 again returns nothing.
std::optional<int> cut_nail(MakeoverState& s, int nail, std::span<const int> marker_order) {
  s.nail_cut[static_cast<std::size_t>(nail)] = true;
  for (int n : marker_order) {
    const auto i = static_cast<std::size_t>(n);
    if (s.nail_cut[i] && !s.nail_marker_cleared[i]) {
      s.nail_marker_cleared[i] = true;
      return n;
    }
  }
  return std::nullopt;
}

bool all_nails_cut(const MakeoverState& s, int nails) {
  for (int n = 0; n < nails; ++n)
    if (!s.nail_cut[static_cast<std::size_t>(n)]) return false;
  return true;
}

void kill_louse(MakeoverState& s, int louse) {
  bool& dead = s.louse_dead[static_cast<std::size_t>(louse)];
  // Counts a louse only once, however often it is hit, because all_lice_dead compares this count
  // alone.
  if (!dead) ++s.tool(Tool::lice).count;
  dead = true;
}

bool all_lice_dead(const MakeoverState& s, int lice) { return s.tool(Tool::lice).count >= lice; }

}  // namespace makeover
