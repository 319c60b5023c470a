// The desktop's message boxes, drawn by the game over the running scene: they take every touch and
// the back key until dismissed, one box at a time, while the scene's frames go on.
#include "pw/action.h"
#include "pw/headless.h"
#include "pw/menu.h"
#include "pw/sdl_backend.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A screen that counts what reaches it: touches, back keys, taps on its one button.
struct CountingLayer : pw::Layer {
  int began = 0, ended = 0, cancelled = 0, backs = 0;
  void touches_began(const std::vector<pw::Touch>&) override { ++began; }
  void touches_ended(const std::vector<pw::Touch>&) override { ++ended; }
  void touches_cancelled(const std::vector<pw::Touch>&) override { ++cancelled; }
  void back_key_pressed() override { ++backs; }
};

struct BoxWorld {
  pw::HeadlessRun run{{pw::Size{576, 768}, "", false}};
  pw::SdlPlatform platform{true};
  std::shared_ptr<CountingLayer> layer = std::make_shared<CountingLayer>();
  pw::Node* moving = nullptr;
  int button_taps = 0;

  BoxWorld() {
    auto scene = pw::Scene::create();
    layer->set_touch_enabled(true);
    layer->set_back_key_enabled(true);
    scene->add_child(layer);
    pw::Image px;
    px.width = px.height = 40;
    px.rgba.assign(40 * 40 * 4, 200);
    auto tex = std::make_shared<pw::Texture>("button", px, false);
    auto menu = pw::Menu::create();
    menu->set_position({0, 0});
    menu->add_item(pw::MenuItem::create(tex, nullptr, [this](pw::MenuItem*) { ++button_taps; }))
        ->set_position({100, 100});
    layer->add_child(menu);
    auto mover = pw::Node::create();
    mover->run_action(pw::move_by(100, {1000, 0}));
    moving = layer->add_child(mover);
    run.boot(scene);
    run.frames(1);
  }
  // A design point of the 768 x 1024 grid as a view point of this 576 x 768 window.
  pw::Vec2 view(pw::Vec2 design) const { return run.to_view({design.x * 0.75f, design.y * 0.75f}); }
  void tap_button() { run.tap(run.to_view({100, 100})); }
};

TEST(DrawnMessageBoxes, TakeEveryTouchAndKeyWhileTheFramesGoOn) {
  BoxWorld w;
  w.tap_button();
  ASSERT_EQ(w.button_taps, 1);

  w.platform.message_box("AdColony ad Available", "AdColony ad Available");
  w.platform.message_box("AdColony Video Compelte", "AdColony Video Compelte");
  EXPECT_EQ(w.run.events("messagebox").size(), 2u);
  ASSERT_TRUE(pw::Director::shared().overlay());
  EXPECT_EQ(w.platform.boxes().count(), 2u);

  // Under the box nothing reaches the scene, and the scene goes on moving.
  const float x0 = w.moving->position().x;
  w.tap_button();
  w.run.tap(w.run.to_view({500, 700}));
  w.run.frames(30);
  EXPECT_EQ(w.button_taps, 1);
  EXPECT_EQ(w.layer->began, 0);
  EXPECT_GT(w.moving->position().x, x0);

  // The back key dismisses the first box (its OK), not the scene's; the second box shows next.
  w.run.back_key();
  w.run.frames(1);
  EXPECT_EQ(w.layer->backs, 0);
  EXPECT_EQ(w.platform.boxes().count(), 1u);
  ASSERT_TRUE(pw::Director::shared().overlay());

  // A tap on its OK button (one choice: at design (384, 420)) closes it; the scene has its touches back.
  auto ok = pw::DrawnMessageBoxes::button_positions(1);
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_FLOAT_EQ(ok[0].x, 384);
  w.run.tap(w.view(ok[0]));
  EXPECT_EQ(pw::Director::shared().overlay(), nullptr);
  EXPECT_FALSE(w.platform.boxes().showing());
  w.tap_button();
  EXPECT_EQ(w.button_taps, 2);
  w.run.back_key();
  w.run.frames(1);
  EXPECT_EQ(w.layer->backs, 1);
}

TEST(DrawnMessageBoxes, ChoicesCallBackAndATouchHeldUnderneathIsCancelled) {
  BoxWorld w;
  w.run.down(w.run.to_view({500, 700}));
  w.run.frames(1);
  ASSERT_EQ(w.layer->began, 1);

  int left = 0, right = 0;
  w.platform.boxes().show("Leave the game?", "Leave the game?",
                          {{pw::BoxButton::leave, [&] { ++left; }}, {pw::BoxButton::stay, [&] { ++right; }}});
  w.run.frames(1);
  EXPECT_EQ(w.layer->cancelled, 1);
  // The end of the cancelled touch goes nowhere.
  w.run.up(w.run.to_view({500, 700}));
  w.run.frames(1);
  EXPECT_EQ(w.layer->ended, 0);

  auto at = pw::DrawnMessageBoxes::button_positions(2);
  w.run.tap(w.view(at[0]));
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 0);
  EXPECT_FALSE(w.platform.boxes().showing());

  // The back key makes the last choice.
  w.platform.boxes().show("Leave the game?", "Leave the game?",
                          {{pw::BoxButton::leave, [&] { ++left; }}, {pw::BoxButton::stay, [&] { ++right; }}});
  w.run.back_key();
  w.run.frames(1);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 1);
  EXPECT_FALSE(w.platform.boxes().showing());
}

// Headless runs have nobody to dismiss a box: the game's boxes only go to the trace.
TEST(DrawnMessageBoxes, HeadlessBoxesAreTraceEventsOnly) {
  pw::HeadlessRun run{{pw::Size{576, 768}, "", false}};
  pw::SdlPlatform platform{false};
  platform.message_box("AdColony ad Available", "AdColony ad Available");
  EXPECT_EQ(run.events("messagebox").size(), 1u);
  EXPECT_EQ(pw::Director::shared().overlay(), nullptr);
}

}  // namespace
