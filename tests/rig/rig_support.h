#pragma once
// What the rig tests share: a small scene layer that owns a rig and sets it up the way the play
// scenes do (factors from the window, build, set-up corrections, optionally breathing and the
// random timer), forwards drags to the gaze operations, and a headless run around it with the
// generated pictures in strict mode.
#include "game_support.h"

#include "rig/CharacterRig.h"

#include "pw/director.h"
#include "pw/headless.h"
#include "pw/layer.h"
#include "pw/log.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rig_test {

constexpr pw::Size kTall{720, 1280};     // not 3:4: the two factors differ (0.9375 and 1.25)
constexpr pw::Size kDesign{768, 1024};

struct SceneSetup {
  const RigProfile* profile = &RigProfile::makeover();
  int character = 1;
  bool setup_corrections = true;
  bool idle = false;               // breathing and the random timer, as the scenes start them
  const char* background = nullptr;
};

class RigTestLayer : public pw::Layer {
 public:
  explicit RigTestLayer(const SceneSetup& how)
      : rig(*how.profile, this, how.character, pw::Director::shared().window_size().width / 768.0f,
            pw::Director::shared().window_size().height * (1.0f / 1024.0f)) {}

  void setup(const SceneSetup& how) {
    set_touch_enabled(true);
    if (how.background) {
      pw::Size w = pw::Director::shared().window_size();
      auto bg = pw::Sprite::create(how.background);
      bg->set_position(w.width / 2, w.height / 2);
      bg->set_scale(rig.scale_x(), rig.scale_y());
      add_child(bg, 0);
    }
    if (how.character == 5)
      rig.Character_create5();
    else
      rig.Character_Create1();
    if (how.setup_corrections) rig.apply_setup_corrections();
    if (how.idle) {
      rig.Character_Breathing();
      rig.start_random_timer();
    }
  }

  void touches_moved(const std::vector<pw::Touch>& touches) override {
    touch_point = touches.front().location;
    rig.fun_eyeRotateStart(touch_point);
    rig.fun_faceRotateStart(touch_point);
  }
  void touches_ended(const std::vector<pw::Touch>& touches) override {
    touch_point = touches.front().location;
    rig.fun_eyeRotateStop();
    rig.fun_faceRotateStop();
  }

  CharacterRig rig;
  pw::Vec2 touch_point;
};

// A headless run showing one rig.
class RigRun {
 public:
  explicit RigRun(const SceneSetup& how, pw::Size window = kTall, std::uint32_t seed = 1)
      : run_(game_test::run_options(window, seed)) {
    auto scene = pw::Scene::create();
    auto layer = std::make_shared<RigTestLayer>(how);
    layer_ = scene->add_child(layer, 0, -1, "RigTestLayer");
    layer_->setup(how);
    run_.boot(scene);
  }
  ~RigRun() {
    // Every picture the rig asked for exists in the generated content.
    EXPECT_EQ(pw::error_count(), 0) << "a picture is missing from the asset folder";
  }

  CharacterRig& rig() { return layer_->rig; }
  RigTestLayer& layer() { return *layer_; }
  pw::HeadlessRun& run() { return run_; }
  void seconds(double s) { run_.seconds(s); }
  void frames(int n = 1) { run_.frames(n); }
  double now() const { return pw::Director::shared().game_time(); }
  // Screen points of a design offset (dx, dy).
  pw::Vec2 d(float dx, float dy) const { return {dx * layer_->rig.scale_x(), dy * layer_->rig.scale_y()}; }
  // The debug lines logged since the start (or the last clear).
  std::vector<std::string> log_lines() const {
    std::vector<std::string> out;
    for (const auto& e : run_.events("log")) out.push_back(e.str("text"));
    return out;
  }

 private:
  pw::HeadlessRun run_;
  RigTestLayer* layer_ = nullptr;
};

inline ::testing::AssertionResult near(pw::Vec2 got, pw::Vec2 want, float tolerance = 1e-3f) {
  if (std::abs(got.x - want.x) <= tolerance && std::abs(got.y - want.y) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", "
                                       << want.y << ")";
}

inline ::testing::AssertionResult scaled(const pw::Node* n, float want_x, float want_y, float tolerance = 1e-4f) {
  if (std::abs(n->scale_x() - want_x) <= tolerance && std::abs(n->scale_y() - want_y) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "scale (" << n->scale_x() << ", " << n->scale_y() << "), want ("
                                       << want_x << ", " << want_y << ")";
}

inline std::string image_of(const pw::Sprite* s) { return s ? s->image_name() : std::string("<none>"); }

}  // namespace rig_test
