// The makeover's rules on their own, without a scene: which tool may be picked in which state,
// what a pick lets go of, the tray's gates through the phases, and the nails' markers.
#include "makeover/MakeoverRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace makeover;

namespace {

// Writes the flags straight into a fresh state rather than through pick() and finish(), so a case
// can start from any mix, even two tools in hand at once. Only the phase is set: with Phase::page2
// the state's page field keeps its default.
MakeoverState with(Phase phase, std::vector<Tool> finished, std::vector<Tool> held = {}) {
  MakeoverState s;
  s.phase = phase;
  for (Tool t : finished) s.tool(t).finished = true;
  for (Tool t : held) s.tool(t).in_hand = true;
  return s;
}

TEST(MakeoverRules, WhichToolMayBePicked) {
  // Soap is left out on purpose: this is the state just after the first rinse, where the soap is
  // due. The same list without the shawer makes the soap row answer false.
  const std::vector<Tool> page1 = {Tool::twizzer, Tool::lice, Tool::shampoo, Tool::shawer};
  const std::vector<Tool> all_but_nails = {Tool::twizzer, Tool::lice,  Tool::shampoo, Tool::soap,
                                           Tool::shawer,  Tool::leg_clinner, Tool::towel, Tool::comb,
                                           Tool::toothbrush};
  struct Case {
    const char* what;
    MakeoverState state;
    Tool tool;
    // The expected answers under kChildRules and kDogRules, for the same state.
    bool child, dog;
  };
  // The two rule sets part in two rows only: the dog may take the first tool in the clothes phase,
  // and the child may pick the lice spray again while it is in hand. The leg scrubber row leaves
  // soap and shawer unfinished, so the shampoo is enough to open it.
  const std::vector<Case> cases = {
      {"the first tool", with(Phase::page1, {}), Tool::twizzer, true, true},
      {"the first tool while the clothes wait", with(Phase::clothes, {}), Tool::twizzer, false, true},
      {"the lice spray before the tweezers", with(Phase::page1, {}), Tool::lice, false, false},
      {"the lice spray after them", with(Phase::page1, {Tool::twizzer}), Tool::lice, true, true},
      {"the lice spray again while in hand", with(Phase::page1, {Tool::twizzer}, {Tool::lice}), Tool::lice, true,
       false},
      {"the tweezers again while in hand", with(Phase::page1, {}, {Tool::twizzer}), Tool::twizzer, false, false},
      {"a finished tool", with(Phase::page1, {Tool::twizzer}), Tool::twizzer, false, false},
      {"the soap before the first rinse", with(Phase::page1, {Tool::twizzer, Tool::lice, Tool::shampoo}),
       Tool::soap, false, false},
      {"the first rinse", with(Phase::page1, {Tool::twizzer, Tool::lice, Tool::shampoo}), Tool::shawer, true, true},
      {"the soap after it", with(Phase::page1, page1), Tool::soap, true, true},
      {"the leg scrubber once the shampoo is done", with(Phase::page2, {Tool::twizzer, Tool::lice, Tool::shampoo}),
       Tool::leg_clinner, true, true},
      {"the towel before the leg scrubber", with(Phase::page2, page1), Tool::towel, false, false},
      {"the nail cutter last", with(Phase::page2, all_but_nails), Tool::nailcutter, true, true},
      {"the nail cutter before the toothbrush", with(Phase::page2, {Tool::comb}), Tool::nailcutter, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(may_pick(c.state, c.tool, kChildRules), c.child) << c.what << " (child)";
    EXPECT_EQ(may_pick(c.state, c.tool, kDogRules), c.dog) << c.what << " (dog)";
  }
}

TEST(MakeoverRules, APickLetsGoOfItsPageOrOfEveryOtherTool) {
  // One held tool from each page, so the next pick shows which of them it lets go.
  MakeoverState s = with(Phase::page1, {}, {Tool::lice, Tool::towel});
  pick(s, Tool::shampoo);
  EXPECT_TRUE(s.tool(Tool::shampoo).in_hand);
  EXPECT_FALSE(s.tool(Tool::lice).in_hand);
  EXPECT_TRUE(s.tool(Tool::towel).in_hand);  // a page-1 pick leaves page 2 alone
  EXPECT_EQ(s.shampoo_picked, 1);
  // A page-2 pick reaches across both pages: the shampoo from page 1 and the towel from page 2 are
  // both let go, leaving the comb alone in hand.
  pick(s, Tool::comb);
  for (Tool t : kTools) EXPECT_EQ(s.tool(t).in_hand, t == Tool::comb);
  finish(s, Tool::comb);
  EXPECT_FALSE(s.tool(Tool::comb).in_hand);
  EXPECT_TRUE(s.tool(Tool::comb).finished);
}

TEST(MakeoverRules, TheTrayAnswersByPhaseAndPage) {
  MakeoverState s;
  EXPECT_FALSE(page_live(s, 1));  // the clothes first
  EXPECT_FALSE(page_live(s, 2));
  show_page(s, 1);
  EXPECT_EQ(s.phase, Phase::page1);
  EXPECT_TRUE(page_live(s, 1));
  EXPECT_FALSE(page_live(s, 2));
  show_page(s, 2);
  EXPECT_TRUE(page_live(s, 1));  // page 1 stays ready; its icons are only shrunk away
  EXPECT_TRUE(page_live(s, 2));
  // No tool is finished here, yet the pick goes through: pick() does not ask may_pick(), so a
  // caller has to check first. Picking this tool also opens the nails, which shuts both pages.
  pick(s, Tool::nailcutter);
  EXPECT_TRUE(nails_open(s));
  EXPECT_FALSE(page_live(s, 1));
  EXPECT_FALSE(page_live(s, 2));
  show_page(s, 1);  // the page arrow while the hand is open: the page changes, the nails stay open
  EXPECT_EQ(s.page, 1);
  EXPECT_TRUE(nails_open(s));
  // Closing the nails is what brings the tray back to life.
  close_nails(s);
  EXPECT_EQ(s.phase, Phase::done);
  EXPECT_TRUE(page_live(s, 1));
}

TEST(MakeoverRules, EachCutClearsTheFirstPendingMarkerInItsOrder) {
  MakeoverState s;
  const int order[] = {0, 1, 2, 4, 3};
  EXPECT_EQ(cut_nail(s, 3, order), 3);
  EXPECT_EQ(cut_nail(s, 3, order), std::nullopt);  // the same nail again clears nothing
  EXPECT_EQ(cut_nail(s, 0, order), 0);
  // Nails 3 and 0 are cut, so 1, 2 and 4 still wait; the repeated cut of 3 must not count towards
  // the five.
  EXPECT_FALSE(all_nails_cut(s, 5));
  for (int n : {1, 2, 4}) cut_nail(s, n, order);
  EXPECT_TRUE(all_nails_cut(s, 5));
  MakeoverState paw;
  // The span passes the first three entries, 0, 1 and 2, as the whole order.
  for (int n : {0, 1, 2}) cut_nail(paw, n, std::span<const int>(order, 3));
  EXPECT_TRUE(all_nails_cut(paw, 3));  // the dog's three
}

TEST(MakeoverRules, EachLouseDiesOnce) {
  MakeoverState s;
  kill_louse(s, 4);
  kill_louse(s, 4);
  EXPECT_EQ(s.tool(Tool::lice).count, 1);
  // With louse 4 this makes four different lice dead out of four kills that count; had the repeat
  // counted, the total would already be five.
  for (int n : {0, 1, 2}) kill_louse(s, n);
  EXPECT_FALSE(all_lice_dead(s, 5));
  kill_louse(s, 3);
  EXPECT_TRUE(all_lice_dead(s, 5));
  EXPECT_FALSE(all_lice_dead(s, 9));  // the dog's nine
}

}  // namespace
