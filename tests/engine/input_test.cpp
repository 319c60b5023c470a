// Menus claim touches; the rest go to touch-enabled layers as sets; the back key to its layers.
#include "pw/action.h"
#include "pw/headless.h"
#include "pw/menu.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace pw;
using pw::test::solid_texture;

namespace {

// Writes touch events as "name event count" into a log the layers share, so that the order between
// layers can be checked. The log is not owned and has to outlive the layer.
struct Recorder : Layer {
  std::string name;
  std::vector<std::string>* log;
  Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  void touches_began(const std::vector<Touch>& t) override { log->push_back(name + " began " + std::to_string(t.size())); }
  void touches_moved(const std::vector<Touch>& t) override { log->push_back(name + " moved " + std::to_string(t.size())); }
  void touches_ended(const std::vector<Touch>& t) override { log->push_back(name + " ended " + std::to_string(t.size())); }
  void back_key_pressed() override { log->push_back(name + " back"); }
};

// The scene owns the menus and items; the raw pointers let the tests reach them. The callbacks
// capture this, so the object has to stay where it was built for as long as an item can fire.
struct MenuScene {
  std::shared_ptr<Scene> scene = Scene::create();
  std::vector<std::string> fired;
  MenuItem* lower = nullptr;
  MenuItem* upper = nullptr;
  Menu* lower_menu = nullptr;
  Menu* upper_menu = nullptr;

  // Two 100 x 100 items in two menus, overlapping around (400, 500).
  MenuScene() {
    auto m1 = Menu::create();
    // A new menu sits at the window centre; moved to (0, 0), its items' positions read as screen
    // coordinates.
    m1->set_position(0, 0);
    lower = m1->add_item(MenuItem::create(solid_texture("lower", 100, 100), solid_texture("lower sel", 100, 100),
                                          [this](MenuItem*) { fired.push_back("lower"); }));
    lower->set_position(370, 500);
    auto m2 = Menu::create();
    m2->set_position(0, 0);
    upper = m2->add_item(MenuItem::create(solid_texture("upper", 100, 100), solid_texture("upper sel", 100, 100),
                                          [this](MenuItem*) { fired.push_back("upper"); }));
    // Items are placed by their centres: lower covers x 320 to 420 and upper 380 to 480, so they
    // share 380 to 420, at y 450 to 550.
    upper->set_position(430, 500);
    lower_menu = scene->add_child(m1, 1);
    upper_menu = scene->add_child(m2, 2);
  }
};

TEST(MenuTouch, TopmostItemTakesTheTouchAndFiresOnlyOnReleaseInside) {
  HeadlessRun run;
  MenuScene ms;
  run.boot(ms.scene);
  Vec2 overlap = run.to_view({400, 500});

  run.down(overlap);
  // Input is queued and delivered by the next frame, so each step needs a frame before its effect
  // can be checked.
  run.frames(1);
  EXPECT_TRUE(ms.upper->selected());
  EXPECT_FALSE(ms.lower->selected());
  EXPECT_EQ(ms.upper->image_name(), "upper sel");
  EXPECT_TRUE(ms.fired.empty());  // nothing fires on the way down
  run.up(overlap);
  run.frames(1);
  EXPECT_EQ(ms.fired, std::vector<std::string>{"upper"});
  EXPECT_FALSE(ms.upper->selected());

  // Released outside the item: nothing fires, the selection goes away when the finger leaves.
  ms.fired.clear();
  run.down(overlap);
  run.frames(1);
  run.move(run.to_view({700, 900}));
  run.frames(1);
  EXPECT_FALSE(ms.upper->selected());
  run.up(run.to_view({700, 900}));
  run.frames(1);
  EXPECT_TRUE(ms.fired.empty());
}

TEST(MenuTouch, WhoTakesATouchOnTheOverlap) {
  struct Case {
    const char* what;
    std::function<void(MenuScene&)> setup;
    std::vector<std::string> fired;
  } cases[] = {
      {"both enabled: the topmost", [](MenuScene&) {}, {"upper"}},
      {"topmost disabled: the one beneath", [](MenuScene& m) { m.upper->set_enabled(false); }, {"lower"}},
      {"topmost menu disabled", [](MenuScene& m) { m.upper_menu->set_enabled(false); }, {"lower"}},
      {"topmost menu hidden", [](MenuScene& m) { m.upper_menu->set_visible(false); }, {"lower"}},
      {"topmost item hidden", [](MenuScene& m) { m.upper->set_visible(false); }, {"lower"}},
      {"lower raised above", [](MenuScene& m) { m.lower_menu->set_z_order(5); }, {"lower"}},
      {"equal z: the later arrival", [](MenuScene& m) { m.lower_menu->set_z_order(2); }, {"lower"}},
      {"hidden ancestor hides both",
       [](MenuScene& m) {
         auto holder = m.scene->add_child(Node::create());
         holder->add_child(m.upper_menu->shared_from_this());
         holder->add_child(m.lower_menu->shared_from_this());
         // Both menus keep their own visible flag; the hidden holder above them is what stops the
         // touch.
         holder->set_visible(false);
       },
       {}},
  };
  for (auto& c : cases) {
    HeadlessRun run;
    MenuScene ms;
    // Each case gets a run and a scene of its own, so no change carries over to the next.
    c.setup(ms);
    run.boot(ms.scene);
    run.tap_engine({400, 500});
    EXPECT_EQ(ms.fired, c.fired) << c.what;
  }
}

TEST(MenuTouch, DisabledItemNeverFiresEvenIfDisabledWhileHeld) {
  HeadlessRun run;
  MenuScene ms;
  run.boot(ms.scene);
  // x = 460 is inside upper (380 to 480) but beyond lower (up to 420), so the item beneath cannot
  // take the touch.
  run.down(run.to_view({460, 500}));
  run.frames(1);
  ms.upper->set_enabled(false);
  run.up(run.to_view({460, 500}));
  run.frames(1);
  EXPECT_TRUE(ms.fired.empty());
}

TEST(LayerTouch, UnclaimedTouchesGoAsSetsToEnabledLayersTopmostFirst) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto scene = Scene::create();
  auto bottom = scene->add_child(std::make_shared<Recorder>("bottom", &log));
  auto top = scene->add_child(std::make_shared<Recorder>("top", &log));
  auto off = scene->add_child(std::make_shared<Recorder>("off", &log));
  bottom->set_touch_enabled(true);
  top->set_touch_enabled(true);
  MenuScene ms;  // a menu the touches miss
  // The menu moves into this scene but its callback still writes to ms.fired, so ms has to live
  // through the test.
  scene->add_child(ms.lower_menu->shared_from_this());
  (void)off;
  run.boot(scene);

  // Two fingers down in the same frame arrive as one set.
  run.down({10, 10}, 1);
  run.down({20, 20}, 2);
  run.frames(1);
  run.move({15, 15}, 1);
  run.frames(1);
  run.up({15, 15}, 1);
  run.up({20, 20}, 2);
  run.frames(1);
  // The later arrival gets each set first, and off gets nothing as it was not enabled. The moved
  // set holds 1 touch though two fingers are down, since it carries just the finger that moved.
  EXPECT_EQ(log, (std::vector<std::string>{"top began 2", "bottom began 2", "top moved 1", "bottom moved 1",
                                           "top ended 2", "bottom ended 2"}));

  // A touch a menu claims never reaches the layers, not even its move and end.
  log.clear();
  run.down(run.to_view({380, 500}));
  run.frames(1);
  // Still inside the item, which reaches x = 420, so the release fires it.
  run.move(run.to_view({385, 500}));
  run.frames(1);
  run.up(run.to_view({385, 500}));
  run.frames(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ms.fired, std::vector<std::string>{"lower"});
}

TEST(LayerTouch, TouchLocationsAreInEngineCoordinates) {
  struct Probe : Layer {
    std::vector<Touch> seen;
    // Replaced, not appended, so seen[0] is the touch of the latest event.
    void touches_began(const std::vector<Touch>& t) override { seen = t; }
    void touches_moved(const std::vector<Touch>& t) override { seen = t; }
  };
  HeadlessRun::Options o;
  o.window = {576, 768};
  HeadlessRun run(o);
  auto scene = Scene::create();
  auto probe = scene->add_child(std::make_shared<Probe>());
  probe->set_touch_enabled(true);
  run.boot(scene);
  run.down({100, 700});
  run.frames(1);
  ASSERT_EQ(probe->seen.size(), 1u);
  // The view's y runs down and the engine's up: 768 - 700 = 68. The scale is 1 here, so x stays
  // 100.
  EXPECT_EQ(probe->seen[0].location, (Vec2{100, 68}));
  run.move({110, 650});
  run.frames(1);
  EXPECT_EQ(probe->seen[0].location, (Vec2{110, 118}));
  // previous is the location at the last event and start the one at the press; after a single move
  // they are the same.
  EXPECT_EQ(probe->seen[0].previous, (Vec2{100, 68}));
  EXPECT_EQ(probe->seen[0].start, (Vec2{100, 68}));
}

TEST(BackKey, GoesToEveryLayerThatAskedForIt) {
  HeadlessRun run;
  std::vector<std::string> log;
  auto scene = Scene::create();
  auto a = scene->add_child(std::make_shared<Recorder>("a", &log));
  auto b = scene->add_child(std::make_shared<Recorder>("b", &log));
  auto nested = b->add_child(std::make_shared<Recorder>("nested", &log));
  scene->add_child(std::make_shared<Recorder>("deaf", &log));
  a->set_back_key_enabled(true);
  nested->set_back_key_enabled(true);
  run.boot(scene);
  run.back_key();
  run.frames(1);
  // Topmost first: b arrived after a, so its child nested is asked before a. That b did not ask
  // for the key itself does not keep it from nested.
  EXPECT_EQ(log, (std::vector<std::string>{"nested back", "a back"}));
}


// In the background no input is delivered, and none is kept for the return: a held item lets go, a
// flood of taps made while away is dropped as it comes, and the first touch after the return works.
TEST(Background, InputWhilePausedIsDropped) {
  HeadlessRun run;
  MenuScene ms;
  run.boot(ms.scene);
  Director& d = Director::shared();
  const Vec2 upper = run.to_view({460, 500});
  run.down(upper);
  run.frames(1);
  ASSERT_TRUE(ms.upper->selected());
  run.down(upper, 1);  // queued, not yet delivered
  d.pause();
  // Pausing takes effect at once, without a frame: the held item lets go without firing and the
  // queue is emptied.
  EXPECT_FALSE(ms.upper->selected());
  EXPECT_EQ(d.queued_input(), 0u);
  // If input were kept for the return, this would pile up 200000 events.
  for (int i = 0; i < 100000; ++i) {
    run.down(upper, 2);
    run.up(upper, 2);
  }
  run.back_key();
  EXPECT_EQ(d.queued_input(), 0u);
  // The finger held since before the pause lifts while paused; this release is dropped too and
  // must not fire the item after the return.
  run.up(upper);
  d.resume();
  run.frames(2);
  EXPECT_TRUE(ms.fired.empty());
  run.tap(upper);
  EXPECT_EQ(ms.fired, std::vector<std::string>{"upper"});
}

}  // namespace
