// Timers known by (owner, callback), per-frame hooks, and scene changes at the end of the frame.
#include "pw/action.h"
#include "pw/headless.h"
#include "pw/layer.h"

#include <gtest/gtest.h>

using namespace pw;

namespace {

// The log belongs to the test, so the vector must be alive whenever a callback runs. The frame
// number in ping's line lets a test check exactly when it fired.
struct Screen : Layer {
  std::vector<std::string>* log;
  explicit Screen(std::vector<std::string>* l) : log(l) {}
  void ping() { log->push_back("ping " + std::to_string(Director::shared().frame())); }
  void pong() { log->push_back("pong"); }
  void tick(float) { log->push_back("tick"); }
};

// The name goes on the layer, not on the scene, and it is what Director::screen_name gives back
// for the scene in the tests below.
std::shared_ptr<Scene> scene_with(std::shared_ptr<Layer> layer, const std::string& name) {
  auto s = Scene::create();
  s->add_child(std::move(layer), 0, -1, name);
  return s;
}

// At 60 frames a second 0.5 s is 30 frames: nothing after 29, the firing on the 30th, and nothing
// more in the two seconds that follow.
TEST(Timers, OneShotFiresOnceAtTheFirstFrameItsDelayHasPassed) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto screen = std::make_shared<Screen>(&log);
  run.boot(scene_with(screen, "Screen"));
  screen->schedule_once(&Screen::ping, 0.5f);
  run.frames(29);
  EXPECT_TRUE(log.empty());
  run.frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"ping 30"});
  run.seconds(2);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(screen->is_scheduled(&Screen::ping));
}

TEST(Timers, SchedulingAPendingTimerAgainDoesNotAddASecond) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto screen = std::make_shared<Screen>(&log);
  run.boot(scene_with(screen, "Screen"));
  screen->schedule_once(&Screen::ping, 0.5f);
  run.frames(10);
  // Had this call restarted the wait at frame 10, the firing would come at frame 40. "ping 30"
  // shows that the first call's time stands.
  screen->schedule_once(&Screen::ping, 0.5f);
  screen->schedule_once(&Screen::ping, 0.5f);
  run.seconds(3);
  EXPECT_EQ(log, std::vector<std::string>{"ping 30"});  // the pending one stayed, once
  // Different callbacks of one owner are different timers.
  log.clear();
  screen->schedule_once(&Screen::ping, 0.1f);
  screen->schedule_once(&Screen::pong, 0.1f);
  run.seconds(0.2);
  EXPECT_EQ(log.size(), 2u);
}

// The waits are counted in frames: 0.1 s is 6 of them, so the timers added at frame 10 fire by
// frame 16, while the first "sparkle" keeps its 0.5 s and fires at frame 30, which is 10 + 6 + 14.
TEST(Timers, NamedOneShotsAreKnownByOwnerAndName) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto a = std::make_shared<Screen>(&log);
  auto b = std::make_shared<Screen>(&log);
  auto root = Scene::create();
  root->add_child(a, 0, -1, "A");
  root->add_child(b);
  run.boot(root);
  a->schedule_once_named("sparkle", [&] { log.push_back("a first"); }, 0.5f);
  run.frames(10);
  a->schedule_once_named("sparkle", [&] { log.push_back("a second"); }, 0.1f);  // pending: kept as it is
  a->schedule_once_named("rearm", [&] { log.push_back("a rearm"); }, 0.1f);     // another name, another timer
  b->schedule_once_named("sparkle", [&] { log.push_back("b"); }, 0.1f);         // another owner, another timer
  // The refused second "sparkle" and b's timer are not counted here, which leaves a's first
  // "sparkle" and "rearm".
  EXPECT_EQ(a->timer_count(), 2u);
  run.frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"a rearm", "b"}));
  run.frames(14);
  EXPECT_EQ(log.back(), "a first");
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(a->is_scheduled_named("sparkle"));

  a->schedule_once_named("sparkle", [&] { log.push_back("again"); }, 0.1f);  // fired: a new one
  a->unschedule_named("rearm");                                               // not pending: nothing
  run.seconds(0.2);
  EXPECT_EQ(log.back(), "again");
  // Withdrawn while still pending, so its line is not logged and "again" stays the last one.
  a->schedule_once_named("sparkle", [&] { log.push_back("never"); }, 0.1f);
  a->unschedule_named("sparkle");
  run.seconds(0.2);
  EXPECT_EQ(log.back(), "again");
}

// Three firings in three seconds at 1 s, then four in two seconds at 0.5 s, make seven. An old
// timer left running beside the new one would push the total higher.
TEST(Timers, RepeatingTimerTakesTheNewIntervalAndUnscheduleRemovesIt) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto screen = std::make_shared<Screen>(&log);
  run.boot(scene_with(screen, "Screen"));
  screen->schedule(&Screen::pong, 1.0f);
  run.seconds(3);
  EXPECT_EQ(log.size(), 3u);
  screen->schedule(&Screen::pong, 0.5f);  // the same timer, now every half second
  run.seconds(2);
  EXPECT_EQ(log.size(), 7u);
  screen->unschedule(&Screen::pong);
  run.seconds(2);
  EXPECT_EQ(log.size(), 7u);

  log.clear();
  // The last argument counts the repeats after the first firing, so 2 gives three firings, though
  // five seconds would have room for many more at this interval.
  screen->schedule(&Screen::pong, 0.25f, 0.0f, 2);  // the first firing and two repeats
  run.seconds(5);
  EXPECT_EQ(log.size(), 3u);
}

TEST(Timers, PerFrameHookRunsEveryFrameAfterTimers) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto screen = std::make_shared<Screen>(&log);
  run.boot(scene_with(screen, "Screen"));
  screen->schedule_every_frame(&Screen::tick);
  // Due after one frame, so it falls in the same frame as the first tick, and the log shows which
  // of the two runs first.
  screen->schedule_once(&Screen::pong, 1.0f / 60.0f);
  run.frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"pong", "tick", "tick", "tick"}));
  screen->unschedule_every_frame(&Screen::tick);
  run.frames(3);
  EXPECT_EQ(log.size(), 4u);
}

// The old scene asks for a new one from a timer: the change lands at the end of that frame and
// the old scene's other timers never fire again.
TEST(SceneChange, AskedInATimerTakesEffectAtTheEndOfThatFrame) {
  HeadlessRun run;
  std::vector<std::string> log;
  struct Old : Screen {
    using Screen::Screen;
    void go() {
      log->push_back("go");
      auto next = Scene::create();
      // The new screen schedules nothing, so a line logged after the change could come from the
      // old screen alone.
      next->add_child(std::make_shared<Screen>(log), 0, -1, "New");
      Director::shared().replace_scene(next);
      // Still the old scene until the frame ends.
      log->push_back(Director::screen_name(*Director::shared().running_scene()));
    }
  };
  auto old = std::make_shared<Old>(&log);
  run.boot(scene_with(old, "Old"));
  old->schedule_once(&Old::go, 0.5f);
  old->schedule_every_frame(&Old::tick);
  // Due at 1 s, half a second after the change, so it would show up in the log if the old scene's
  // timers lived on.
  old->schedule(&Old::ping, 1.0f);
  // Frame 30 is 0.5 s. Its three lines, in order, are "go", the screen name read inside go(), and
  // the hook's "tick", which is why the checks below count back from the end.
  run.frames(30);
  EXPECT_EQ(log.back(), "tick");  // the hook of that frame still ran
  EXPECT_EQ(log[log.size() - 3], "go");
  EXPECT_EQ(log[log.size() - 2], "Old");
  EXPECT_EQ(Director::screen_name(*run.scene()), "New");
  std::size_t n = log.size();
  run.seconds(3);
  EXPECT_EQ(log.size(), n);
  auto scenes = run.events("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1].str("name"), "New");
  EXPECT_NEAR(scenes[1].t, 0.5, 1e-9);
}

// Half a second is 30 frames: the turn is still on after 1 + 28 frames and over after two more.
// The new scene is already the current one after the first frame, and the back key pressed during
// the turn neither ends it early nor brings the first scene back.
TEST(SceneChange, PageTurnLastsHalfASecondAndHoldsInputBack) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto first = std::make_shared<Screen>(&log);
  first->set_touch_enabled(true);
  run.boot(scene_with(first, "First"));
  auto second = std::make_shared<Screen>(&log);
  // Scheduled before its scene is shown. The 31 frames run below leave room for five firings at 6
  // frames apiece.
  second->schedule(&Screen::pong, 0.1f);
  Director::shared().page_turn(scene_with(second, "Second"), false);
  run.frames(1);
  EXPECT_TRUE(Director::shared().in_transition());
  EXPECT_EQ(Director::screen_name(*run.scene()), "Second");
  run.back_key();
  run.frames(28);
  EXPECT_TRUE(Director::shared().in_transition());
  run.frames(2);
  EXPECT_FALSE(Director::shared().in_transition());
  // The new scene ran its timers during the turn.
  EXPECT_EQ(std::count(log.begin(), log.end(), "pong"), 5);
}

// One firing before the pause and one in the second after it. Had the five paused seconds been
// counted, game time would have moved and the timer would have run ahead.
TEST(Director, PauseStopsFramesAndResumeContinuesWithoutAJump) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto screen = std::make_shared<Screen>(&log);
  run.boot(scene_with(screen, "Screen"));
  screen->schedule(&Screen::pong, 1.0f);
  run.seconds(1);
  double t = Director::shared().game_time();
  Director::shared().pause();
  run.seconds(5);
  EXPECT_EQ(Director::shared().game_time(), t);
  EXPECT_EQ(log.size(), 1u);
  Director::shared().resume();
  run.seconds(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST(Director, NotificationsReachLiveObserversOnly) {
  HeadlessRun run;
  int a = 0, b = 0;
  auto owner = Node::create();
  // Tied to a node, this observer ends with it and needs no removal by id. The second has no owner
  // and stays until remove_observer.
  Director::shared().add_observer("scale", [&] { ++a; }, owner.get());
  int id = Director::shared().add_observer("scale", [&] { ++b; });
  Director::shared().post("scale");
  Director::shared().post("other");
  // From here neither observer is left, so the last post changes nothing. Each count of 1 comes
  // from the first "scale", and "other" reaches neither.
  owner.reset();
  Director::shared().remove_observer(id);
  Director::shared().post("scale");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

TEST(Director, ACallbackMayRemoveItsOwnNode) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto n = scene->add_child(Node::create());
  run.boot(scene);
  bool ran = false;
  // The callback runs inside the very action that stop_all_actions ends, so the engine must let it
  // finish. The flag is set last to prove that it did. Capturing n by value keeps the node
  // reachable from within the callback.
  n->run_action(sequence({delay(0.1f), call([&, n] {
                            n->remove_from_parent();
                            n->stop_all_actions();  // the node is still alive until the frame ends
                            ran = true;
                          })}));
  run.seconds(0.5);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(scene->children().empty());
}

}  // namespace
