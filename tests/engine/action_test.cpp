// Actions land on their end values, start the frame after they are run, reverse, combine and ease.
#include "pw/action.h"
#include "pw/headless.h"
#include "pw/layer.h"
#include "pw/sprite.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace pw;
using pw::test::expect_near;
using pw::test::solid_texture;

namespace {

// Filled by position, both in state_of and in the table's nested braces, so a field added or moved
// here must be moved in both. Scale is kept per axis because a case such as scale_to(0.3f, 2,
// 0.5f) ends with different values on x and y.
struct State {
  Vec2 pos;
  float sx, sy, rot;
  int opacity;
  bool visible;
};

State state_of(const Node& n) {
  return {n.position(), n.scale_x(), n.scale_y(), n.rotation(), n.opacity(), n.visible()};
}

// The action is built when gtest registers the suite, before any HeadlessRun exists, so creating
// one must not need a booted engine.
struct EndCase {
  const char* what;
  ActionPtr action;
  State want;
};

class EndValues : public ::testing::TestWithParam<EndCase> {};

// Each action runs on a sprite at (100, 100), scale 1, rotation 0, opacity 255; after its
// duration it must sit exactly on the end value (no float drift from the frame steps).
TEST_P(EndValues, LandExactly) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto s = scene->add_child(Sprite::create(solid_texture("s", 10, 10)));
  s->set_position(100, 100);
  run.boot(scene);
  const auto& c = GetParam();
  s->run_action(c.action);
  // Duration becomes a whole number of 60 Hz frames: 0.7 s gives 42. Rounding matters because a
  // product a hair under 42 would be cut to 41 and the last step missed. The minimum of one frame
  // is for actions of zero duration, which would otherwise never step.
  run.frames(std::max(1, static_cast<int>(std::lround(c.action->duration() * 60))));
  State got = state_of(*s);
  expect_near(got.pos, c.want.pos, 1e-4f);
  // Scale, opacity and visibility are compared for equality and rotation to within a few float
  // steps, so the last step has to write the end value itself; a sum of per-frame increments would
  // miss it. Only the position has a tolerance, 1e-4.
  EXPECT_EQ(got.sx, c.want.sx) << c.what;
  EXPECT_EQ(got.sy, c.want.sy) << c.what;
  EXPECT_FLOAT_EQ(got.rot, c.want.rot) << c.what;
  EXPECT_EQ(got.opacity, c.want.opacity) << c.what;
  EXPECT_EQ(got.visible, c.want.visible) << c.what;
  // A finished action has to leave its node within the same frame in which it lands, not one frame
  // later.
  EXPECT_EQ(s->running_action_count(), 0u) << c.what;
}

// Each wanted state follows from the start at (100, 100): move_by {50, -25} gives (150, 75), and
// four repeats of {5, 0} give 120. Spawned moves add their offsets, so 100 + 100 + 0 gives 200.
// Angles are not wrapped: -725 stays -725. gtest allows no spaces in test names, hence "case" plus
// the index; inserting a row renumbers those after it, and only `what` identifies a case in a
// failure message.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndValues,
    ::testing::Values(
        EndCase{"move to", move_to(0.7f, {333.3f, -12.1f}), {{333.3f, -12.1f}, 1, 1, 0, 255, true}},
        EndCase{"move by", move_by(0.5f, {50, -25}), {{150, 75}, 1, 1, 0, 255, true}},
        EndCase{"jump to", jump_to(1.3f, {10, 20}, 80, 3), {{10, 20}, 1, 1, 0, 255, true}},
        EndCase{"jump by", jump_by(0.5f, {40, 0}, 30, 2), {{140, 100}, 1, 1, 0, 255, true}},
        EndCase{"scale to", scale_to(0.3f, 0.37f), {{100, 100}, 0.37f, 0.37f, 0, 255, true}},
        EndCase{"scale to x y", scale_to(0.3f, 2, 0.5f), {{100, 100}, 2, 0.5f, 0, 255, true}},
        EndCase{"scale by", scale_by(0.25f, 3), {{100, 100}, 3, 3, 0, 255, true}},
        EndCase{"rotate to", rotate_to(0.4f, 270), {{100, 100}, 1, 1, 270, 255, true}},
        EndCase{"rotate by", rotate_by(0.4f, -725), {{100, 100}, 1, 1, -725, 255, true}},
        EndCase{"fade out", fade_out(0.6f), {{100, 100}, 1, 1, 0, 0, true}},
        EndCase{"fade to", fade_to(0.6f, 77), {{100, 100}, 1, 1, 0, 77, true}},
        EndCase{"blink restores visibility", blink(1.0f, 7), {{100, 100}, 1, 1, 0, 255, true}},
        EndCase{"hide", hide(), {{100, 100}, 1, 1, 0, 255, false}},
        EndCase{"place", place({1, 2}), {{1, 2}, 1, 1, 0, 255, true}},
        EndCase{"eased move keeps its end", eased(move_to(0.5f, {7, 9}), Easing::elastic_out), {{7, 9}, 1, 1, 0, 255, true}},
        EndCase{"bounce keeps its end", eased(scale_to(0.5f, 4), Easing::bounce_out), {{100, 100}, 4, 4, 0, 255, true}},
        EndCase{"sequence", sequence({move_by(0.2f, {10, 0}), delay(0.3f), move_by(0.1f, {0, 10})}),
                {{110, 110}, 1, 1, 0, 255, true}},
        EndCase{"spawn of move and jump stacks", spawn({move_by(0.5f, {100, 0}), jump_by(0.25f, {0, 0}, 50, 1)}),
                {{200, 100}, 1, 1, 0, 255, true}},
        EndCase{"repeat", repeat(move_by(0.1f, {5, 0}), 4), {{120, 100}, 1, 1, 0, 255, true}},
        EndCase{"reverse undoes a by-action", sequence({move_by(0.3f, {30, 40}), reverse(move_by(0.3f, {30, 40}))}),
                {{100, 100}, 1, 1, 0, 255, true}},
        EndCase{"reverse of a sequence", sequence({scale_by(0.2f, 2), rotate_by(0.2f, 45), reverse(sequence({scale_by(0.2f, 2), rotate_by(0.2f, 45)}))}),
                {{100, 100}, 1, 1, 0, 255, true}}),
    [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

// The halfway angle shows which way the node turned. From 10 to 350 the short way is -20, so it
// passes 0; from 350 to 10 it is +20, passing 360; from -170 to 170 it is -20, passing -180. An
// exact half turn, 0 to 180, goes the positive way, through 90.
TEST(Actions, RotateToTakesTheShorterWay) {
  struct Case {
    float from, to, halfway;
  } cases[] = {{0, 90, 45}, {10, 350, 0}, {350, 10, 360}, {-170, 170, -180}, {0, 180, 90}};
  for (const auto& c : cases) {
    HeadlessRun run;
    auto scene = Scene::create();
    auto n = scene->add_child(Node::create());
    n->set_rotation(c.from);
    run.boot(scene);
    n->run_action(rotate_to(1.0f, c.to));
    run.seconds(0.5);
    EXPECT_NEAR(n->rotation(), c.halfway, 0.01) << c.from << " -> " << c.to;
    run.seconds(0.5);
    // The end is the angle as it was asked for, not an equal one reached by turning: 10 to 350
    // heads for -10 but must read 350.
    EXPECT_FLOAT_EQ(n->rotation(), c.to);
  }
}

TEST(Actions, DurationsOfCombinators) {
  EXPECT_DOUBLE_EQ(sequence({delay(0.25f), move_by(0.5f, {}), call([] {})})->duration(), 0.75);
  EXPECT_DOUBLE_EQ(spawn({delay(0.25f), move_by(0.5f, {}), fade_in(0.1f)})->duration(), 0.5);
  EXPECT_DOUBLE_EQ(repeat(delay(0.25f), 3)->duration(), 0.75);
  EXPECT_DOUBLE_EQ(eased(delay(0.4f), Easing::sine_in_out)->duration(), 0.4);
  // Three frames of 0.2 s make 0.6. The frames can be null because the action is never run, only
  // asked for its duration.
  EXPECT_DOUBLE_EQ(animate(Animation{{nullptr, nullptr, nullptr}, 0.2f})->duration(), 0.6);
}

TEST(Actions, StartTheFrameAfterAndCallbacksFireAtTheirTime) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto n = scene->add_child(Node::create());
  run.boot(scene);
  std::vector<double> calls;
  // The two actions run side by side on one node: this one checks when a callback fires, the move
  // below checks when stepping begins.
  n->run_action(sequence({delay(0.5f), call([&] { calls.push_back(Director::shared().game_time()); })}));
  n->run_action(move_by(1.0f, {60, 0}));
  double t0 = Director::shared().game_time();
  run.frames(1);
  EXPECT_NEAR(n->position().x, 1, 1e-4);  // one frame's worth: it started this frame
  // 0.5 s is 30 frames. After 1 + 28 = 29 of them the callback must still be waiting, and the next
  // one fires it.
  run.frames(28);
  EXPECT_TRUE(calls.empty());
  run.frames(1);
  ASSERT_EQ(calls.size(), 1u);
  // The tight tolerance holds the callback to the frame that ends exactly 0.5 s after t0; a frame
  // early or late would be off by about 0.017.
  EXPECT_NEAR(calls[0] - t0, 0.5, 1e-9);
}

namespace {
// Restarts a move on its node at every touch move, as an expression restarts a face's actions.
struct Restarter : Layer {
  // Not owned: the scene holds the node. It must be set before the first touch move, as the
  // handler uses it unchecked.
  Node* node = nullptr;
  void touches_moved(const std::vector<Touch>&) override {
    // Without the stop, the earlier moves would go on running and add up, so the node would speed
    // up with every touch. The new move covers 30 points in 30 frames, one point a frame, from
    // wherever the node stands.
    node->stop_all_actions();
    node->run_action(move_by(0.5f, {30, 0}));
  }
};
}  // namespace

// Input comes first in a frame: an action started while it is delivered steps in that frame, so a
// move restarted at every touch move runs (one frame's worth each frame). One started by a timer
// or by another action starts at the next frame.
TEST(Actions, StartedDuringInputStepThatFrameStartedLaterStepTheNext) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto layer = std::make_shared<Restarter>();
  layer->set_touch_enabled(true);
  scene->add_child(layer);
  Node* moved = scene->add_child(Node::create());
  layer->node = moved;
  Node* timed = scene->add_child(Node::create());
  Node* chained = scene->add_child(Node::create());
  run.boot(scene);

  run.down({10, 10});
  run.frames(1);
  for (int i = 1; i <= 5; ++i) {
    run.move({10.0f + i, 10});
    run.frames(1);
    // Every pass restarts the move and then steps one frame, so x grows by 1 each time. If a
    // restarted move waited for the next frame, it would be stopped before its first step every
    // time and x would stay 0.
    EXPECT_NEAR(moved->position().x, i * 1.0f, 1e-4) << "after move " << i;
  }
  // Lifting the finger restarts nothing, so the move begun by the fifth touch move takes its
  // second step: 5 + 1 = 6.
  run.up({20, 10});
  run.frames(1);
  EXPECT_NEAR(moved->position().x, 6, 1e-4);

  timed->schedule_once_named("go", [&] { timed->run_action(move_by(0.5f, {30, 0})); }, 0);
  // The inner run_action is called while this same node's actions are being stepped, so the node
  // must accept a new action in the middle of its own step.
  chained->run_action(call([&] { chained->run_action(move_by(0.5f, {30, 0})); }));
  run.frames(1);  // the timer fires and the call runs: both moves wait for the next frame
  EXPECT_FLOAT_EQ(timed->position().x, 0);
  EXPECT_FLOAT_EQ(chained->position().x, 0);
  run.frames(1);
  EXPECT_NEAR(timed->position().x, 1, 1e-4);
  EXPECT_NEAR(chained->position().x, 1, 1e-4);
}

TEST(Actions, RepeatForeverKeepsGoingAndStopAllStopsWhereItIs) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto n = scene->add_child(Node::create());
  run.boot(scene);
  int count = 0;
  n->run_action(repeat_forever(sequence({delay(0.1f), call([&] { ++count; })})));
  n->run_action(repeat_forever(rotate_by(1.0f, 360)));
  run.seconds(10);
  // Ten seconds are 600 frames and each pass takes 6, which gives exactly 100 calls. Losing one
  // frame at every restart would give only about 85.
  EXPECT_EQ(count, 100);
  EXPECT_EQ(n->running_action_count(), 2u);
  n->run_action(move_by(1.0f, {100, 0}));
  run.seconds(0.5);
  float x = n->position().x;
  n->stop_all_actions();
  run.seconds(1);
  EXPECT_EQ(n->position().x, x);
  // The half second before the stop added 5 calls to the 100. Had the loop outlived
  // stop_all_actions, the following second would have added 10 more.
  EXPECT_EQ(count, 105);
  EXPECT_EQ(n->running_action_count(), 0u);
}

TEST(Actions, RunOnHiddenNodesAndSurviveAMoveToAnotherParent) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto a = scene->add_child(Node::create());
  auto b = scene->add_child(Node::create());
  auto n = a->add_child(Node::create());
  n->set_visible(false);
  run.boot(scene);
  n->run_action(move_by(1.0f, {60, 0}));
  run.seconds(0.5);
  // add_child takes a shared pointer, and n is only a plain one, hence shared_from_this. The node
  // is not removed from its old parent first; the change of parent must leave its running action
  // and elapsed time alone.
  b->add_child(n->shared_from_this());
  run.seconds(0.5);
  // 30 points are covered under a and 30 under b; a frame lost in the move would leave x at 59.
  EXPECT_EQ(n->position(), (Vec2{60, 0}));
}

TEST(Actions, BlinkTogglesVisibility) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto n = scene->add_child(Node::create());
  run.boot(scene);
  n->run_action(blink(1.0f, 2));
  int changes = 0;
  bool last = n->visible();
  // Visibility is sampled once a frame, so a change counts only if it lasts until the frame ends.
  // Two blinks make four changes, an even number, which is why the node ends visible as it began.
  for (int i = 0; i < 60; ++i) {
    run.frames(1);
    if (n->visible() != last) ++changes;
    last = n->visible();
  }
  EXPECT_EQ(changes, 4);  // hidden and shown again, twice
  EXPECT_TRUE(n->visible());
}

TEST(Easing, EveryCurveKeepsItsEndPoints) {
  // The loop relies on the Easing values running without gaps from 0 to bounce_in_out. A curve
  // added after bounce_in_out is not tested until this bound is moved.
  for (int i = 0; i <= static_cast<int>(Easing::bounce_in_out); ++i) {
    auto e = static_cast<Easing>(i);
    float p = default_easing_param(e);
    EXPECT_FLOAT_EQ(ease(e, 0, p), 0) << i;
    EXPECT_FLOAT_EQ(ease(e, 1, p), 1) << i;
    // Near the ends the curves approach their end points continuously.
    EXPECT_NEAR(ease(e, 0.001f, p), 0, 0.05) << i;
    EXPECT_NEAR(ease(e, 0.999f, p), 1, 0.05) << i;
  }
  // Shapes: in starts slow, out starts fast, back overshoots, elastic oscillates past 1.
  EXPECT_LT(ease(Easing::power_in, 0.5f, 2), 0.5f);
  EXPECT_GT(ease(Easing::power_out, 0.5f, 2), 0.5f);
  EXPECT_LT(ease(Easing::back_in, 0.2f, 0), 0.0f);
  EXPECT_GT(ease(Easing::elastic_out, 0.15f, 0.3f), 1.0f);
  EXPECT_NEAR(ease(Easing::sine_in_out, 0.5f, 0), 0.5f, 1e-6);
}

// Eased actions follow their curve past the end value and back (the back and elastic families),
// then land exactly on it.
TEST(Easing, EasedActionsOvershootTheirEndOnTheWay) {
  struct Case {
    const char* what;
    ActionPtr action;
    float at;                                 // seconds into the action
    std::function<float(const Node&)> value;  // the eased quantity
    float start, end;
  } cases[] = {
      {"move, back out", eased(move_to(1.0f, {200, 100}), Easing::back_out), 0.6f,
       [](const Node& n) { return n.position().x; }, 100, 200},
      {"move, back in-out", eased(move_to(0.8f, {100, 0}), Easing::back_in_out), 0.55f,
       [](const Node& n) { return n.position().y; }, 100, 0},
      {"scale, elastic out", eased(scale_to(1.0f, 2), Easing::elastic_out), 0.15f,
       [](const Node& n) { return n.scale(); }, 1, 2},
      {"rotate, back out", eased(rotate_to(1.0f, 90), Easing::back_out), 0.6f,
       [](const Node& n) { return n.rotation(); }, 0, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessRun run;
    auto scene = Scene::create();
    auto n = scene->add_child(Node::create());
    n->set_position(100, 100);
    run.boot(scene);
    n->run_action(c.action);
    run.frames(1);  // the action starts
    // The first frame already moves the action, so the curve is read one frame later than `at`:
    // 0.6 becomes about 0.617.
    run.seconds(c.at);
    // The sign makes "past the end" positive in either direction. For y going from 100 to 0, a
    // value of -5 gives (-5 - 0) * -1 = 5. It must exceed 2% of the distance, here 2 points.
    const float past = (c.value(*n) - c.end) * (c.end > c.start ? 1 : -1);
    EXPECT_GT(past, 0.02f * std::fabs(c.end - c.start)) << c.value(*n);
    // A whole duration on top of the time already run takes the action beyond its end, so the
    // value read next is the settled one.
    run.seconds(c.action->duration());
    EXPECT_FLOAT_EQ(c.value(*n), c.end);
  }
}

TEST(Easing, ReversedEasedActionRetracesThePath) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto a = scene->add_child(Node::create());
  run.boot(scene);
  auto go = eased(move_by(1.0f, {100, 0}), Easing::power_in, 3);
  a->run_action(go);
  run.seconds(0.25);
  float forward_at_quarter = a->position().x;
  // The forward move has to finish first, so that the reversed one sets out from 100.
  run.seconds(0.75);
  a->run_action(reverse(go));
  run.seconds(0.75);
  // Three quarters of the way back must match one quarter of the way out. With a cubic curve that
  // is about 1.6; a return that merely began slowly again would still be near 58.
  EXPECT_NEAR(a->position().x, forward_at_quarter, 0.5);
  run.seconds(0.25);
  EXPECT_NEAR(a->position().x, 0, 1e-4);
}

}  // namespace
