// Idle behaviour: breathing, the random pick every 3.5 s (the game's generator modulo 7) with its
// debug lines and expressions, what the pick stops, and the same picks for the same seed.
#include "rig_support.h"

#include "pw/random.h"

using namespace rig_test;

namespace {

const RigProfile* D = &RigProfile::dressup();
const RigProfile* M = &RigProfile::makeover();

// A seed whose first draw gives `outcome` modulo 7.
std::uint32_t seed_for(unsigned outcome) {
  // About one seed in seven fits, so the search is short, but an outcome of 7 or more would never
  // end it. The seed steers a rig only if the pick is the first thing to draw from its generator.
  for (std::uint32_t seed = 1;; ++seed) {
    pw::Random probe(seed);
    if (probe.next_u32() % 7 == outcome) return seed;
  }
}

// One breath takes 4 s: up for 2 s, down for 2 s. The halfway values at 1 s, 2.5 units and 1.005,
// show that both the rise and the swell are linear, and the last check at 6 s finds the top again,
// so the cycle repeats.
TEST(Breathing, BothLayersRiseFiveUnitsAndSwellThenSettle) {
  RigRun r({D, 1});
  CharacterRig& rig = r.rig();
  rig.Character_Breathing();
  r.seconds(1);
  for (pw::Layer* layer : {rig.body_layer, rig.head_layer}) {
    EXPECT_TRUE(near(layer->position(), {0, 2.5f * rig.scale_y()}, 0.01f));
    EXPECT_TRUE(scaled(layer, 1.005f, 1.005f));
  }
  r.seconds(1);
  for (pw::Layer* layer : {rig.body_layer, rig.head_layer}) {
    EXPECT_TRUE(near(layer->position(), {0, 5 * rig.scale_y()}, 0.01f));
    EXPECT_TRUE(scaled(layer, 1.01f, 1.01f));
  }
  r.seconds(2);
  for (pw::Layer* layer : {rig.body_layer, rig.head_layer}) {
    EXPECT_TRUE(near(layer->position(), {0, 0}, 0.01f));
    EXPECT_TRUE(scaled(layer, 1, 1));
  }
  r.seconds(2);  // and again, for ever
  EXPECT_TRUE(near(rig.head_layer->position(), {0, 5 * rig.scale_y()}, 0.01f));
}

TEST(Breathing, RestartsFromWhereTheLayerIs) {
  RigRun r({M, 2});
  CharacterRig& rig = r.rig();
  rig.head_layer->set_position(0, -20);
  rig.head_layer->run_action(pw::move_by(10, {0, -100}));  // stopped by the restart
  rig.Character_Breathing();
  r.seconds(1);
  // The breath heads for a fixed height and not for 5 units above the start. With scale_y at 1 it
  // is halfway from -20 to 5 after 1 s, at -7.5; a relative rise would be at -17.5, and the old
  // move, had it kept running, would take off another 10.
  EXPECT_TRUE(near(rig.head_layer->position(), {0, (-20 + 5 * rig.scale_y()) / 2}, 0.01f));
  r.seconds(1);
  EXPECT_TRUE(near(rig.head_layer->position(), {0, 5 * rig.scale_y()}, 0.01f));
}

// What one value of the draw modulo 7 leads to. The shows member is a plain function pointer, so
// its lambdas cannot capture anything and get the run as an argument.
struct Outcome {
  const char* dressup_line;
  const char* makeover_line;
  double after;  // seconds after the pick at which
  bool (*shows)(RigRun&);  // the outcome's expression shows this
};

// The index is the outcome, so the order of the rows has to match the rig's own choice. Each time
// is one at which the expression is plainly visible, such as 0.5 s for the far end of a nack's
// rock. The explicit operator bool makes the lambda return a bool, as the pointer type requires;
// near returns an object.
const Outcome kOutcomes[7] = {
    {"right eye", "right eye", 1.0,
     [](RigRun& r) { return near(r.rig().eyeball_L->position(), r.rig().eyeball_L_home + r.d(5, 4)).operator bool(); }},
    {"happy", "happy", 1.0,
     [](RigRun& r) { return std::abs(r.rig().face->scale_y() - 1.02f * r.rig().scale_y()) < 1e-4f; }},
    {"left eye", "left eye", 1.0,
     [](RigRun& r) {
       return near(r.rig().eyeball_L->position(), r.rig().eyeball_L_home + r.d(-5, 3)).operator bool();
     }},
    {"nack L", "nack left", 0.5, [](RigRun& r) { return std::abs(r.rig().head_layer->rotation() + 2.5f) < 0.01f; }},
    {"nack R", "nack right", 0.5, [](RigRun& r) { return std::abs(r.rig().head_layer->rotation() - 2.5f) < 0.01f; }},
    {"happy left", "happy left", 1.0, [](RigRun& r) { return std::abs(r.rig().head_layer->rotation() + 4) < 0.01f; }},
    {"happy right", "happy right", 1.0, [](RigRun& r) { return std::abs(r.rig().head_layer->rotation() - 4) < 0.01f; }},
};

TEST(RandomPick, EachOutcomeLogsItsLineAndPlaysItsExpression) {
  for (const RigProfile* profile : {D, M}) {
    for (unsigned k = 0; k < 7; ++k) {
      SCOPED_TRACE(std::string(profile->name) + " outcome " + std::to_string(k));
      // The timer is not used here: the seed fixes the first draw at k, and the direct call below
      // consumes it.
      RigRun r({profile, 1}, kTall, seed_for(k));
      r.rig().RandomExpression();
      auto lines = r.log_lines();
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], profile == D ? kOutcomes[k].dressup_line : kOutcomes[k].makeover_line);
      r.seconds(kOutcomes[k].after);
      EXPECT_TRUE(kOutcomes[k].shows(r));
      // The pick ended the build's blink loop: each eyelid plays only what the expression started.
      EXPECT_EQ(r.rig().eyelid_L->running_action_count(), 1u);
      EXPECT_EQ(r.rig().eyelid_R->running_action_count(), 1u);
    }
  }
}

TEST(RandomPick, DressupPutsTheLayersHomeTheMakeoverLeavesThem) {
  for (const RigProfile* profile : {D, M}) {
    SCOPED_TRACE(profile->name);
    RigRun r({profile, 1}, kTall, seed_for(1));  // happy: it moves neither layer
    CharacterRig& rig = r.rig();
    rig.body_layer->set_position(0, 30);
    rig.head_layer->set_position(0, 12);
    // Ten seconds is far longer than the test, so the rotation cannot have ended by itself when
    // the action count is read. No frame runs after the pick, so the positions below are what the
    // call itself left.
    rig.head_layer->run_action(pw::rotate_by(10, 90));
    rig.RandomExpression();
    EXPECT_EQ(rig.head_layer->running_action_count(), 0u);
    pw::Vec2 body_want = profile == D ? pw::Vec2{0, 0} : pw::Vec2{0, 30};
    pw::Vec2 head_want = profile == D ? pw::Vec2{0, 0} : pw::Vec2{0, 12};
    EXPECT_TRUE(near(rig.body_layer->position(), body_want));
    EXPECT_TRUE(near(rig.head_layer->position(), head_want));
  }
}

TEST(RandomPick, GlancesAndHappyLeaveEyelidsStillAndBreathingStoppedUntilAReturnToNormal) {
  for (const RigProfile* profile : {D, M}) {
    for (unsigned k = 0; k < 3; ++k) {
      SCOPED_TRACE(std::string(profile->name) + " outcome " + std::to_string(k));
      RigRun r({profile, 1, true, true}, kTall, seed_for(k));
      CharacterRig& rig = r.rig();
      r.seconds(3.5);  // the first pick
      ASSERT_EQ(r.log_lines().size(), 1u);
      // 2.5 s outlasts the slowest eyelid run, 11 frames of 0.2 s or 2.2 s, so the expression is
      // over at 6.0 s. The next wait ends at 6.9 s, just before the second pick at 7.0 s.
      r.seconds(2.5);
      // Still on the last eyelid frame, no breathing: nothing moves until the next pick.
      std::string lid_L = rig.eyelid_L->image_name(), lid_R = rig.eyelid_R->image_name();
      EXPECT_EQ(lid_L, "changes_char1_eye_ani_L_14.png");
      EXPECT_EQ(lid_R, "changes_char1_eye_ani_R_14.png");
      pw::Vec2 body_at = rig.body_layer->position(), head_at = rig.head_layer->position();
      float body_scale = rig.body_layer->scale();
      r.seconds(0.9);
      EXPECT_EQ(rig.eyelid_L->image_name(), lid_L);
      EXPECT_EQ(rig.eyelid_R->image_name(), lid_R);
      EXPECT_EQ(rig.eyelid_L->running_action_count(), 0u);
      EXPECT_EQ(rig.body_layer->running_action_count(), 0u);
      EXPECT_EQ(rig.head_layer->running_action_count(), 0u);
      EXPECT_EQ(rig.body_layer->position(), body_at);
      EXPECT_EQ(rig.head_layer->position(), head_at);
      EXPECT_EQ(rig.body_layer->scale(), body_scale);

      // An expression that returns to normal brings both back.
      rig.stop_random_timer();
      rig.NackExpression_L();
      r.seconds(5.1);
      EXPECT_GT(rig.eyelid_L->running_action_count(), 0u);
      pw::Vec2 breathing_from = rig.body_layer->position();
      r.seconds(1);
      // The return came about 0.1 s before the first reading, so the layer is still in the 2 s
      // rise of its breath and has to climb by more than 1 unit in this second.
      EXPECT_GT(rig.body_layer->position().y, breathing_from.y + 1);
    }
  }
}

// Each call builds its own run, so two calls share nothing but the seed. The result pairs the time
// of each log line with its text.
std::vector<std::pair<double, std::string>> picks(const RigProfile* profile, std::uint32_t seed, double seconds) {
  RigRun r({profile, 3, true, true}, kTall, seed);
  r.seconds(seconds);
  std::vector<std::pair<double, std::string>> out;
  for (const auto& e : r.run().events("log")) out.emplace_back(e.t, e.str("text"));
  return out;
}

TEST(RandomPick, EveryThreeAndAHalfSecondsTheSameSequenceForTheSameSeed) {
  for (const RigProfile* profile : {D, M}) {
    SCOPED_TRACE(profile->name);
    auto first = picks(profile, 4242, 40);
    auto again = picks(profile, 4242, 40);
    auto other = picks(profile, 977, 40);
    // 40 / 3.5 is 11.4, so eleven picks fit, the last at 38.5 s. Each may come up to one frame off
    // its exact time.
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_NEAR(first[i].first, 3.5 * static_cast<double>(i + 1), 1.0 / 60 + 1e-6);
      bool known = false;
      for (const Outcome& o : kOutcomes) known |= first[i].second == (profile == D ? o.dressup_line : o.makeover_line);
      EXPECT_TRUE(known) << first[i].second;
    }
  }
}

// The 7 s pause would have held two picks. Starting again begins a full new interval, so the
// second line comes 3.5 s after the restart and the missed picks are not made up.
TEST(RandomPick, TheTimerStopsAndStartsAgain) {
  RigRun r({M, 1, true, true});
  CharacterRig& rig = r.rig();
  EXPECT_TRUE(rig.random_timer_running());
  r.seconds(3.6);
  EXPECT_EQ(r.log_lines().size(), 1u);
  rig.stop_random_timer();
  EXPECT_FALSE(rig.random_timer_running());
  r.seconds(7);
  EXPECT_EQ(r.log_lines().size(), 1u);
  rig.start_random_timer();
  r.seconds(3.6);
  EXPECT_EQ(r.log_lines().size(), 2u);
}

}  // namespace
