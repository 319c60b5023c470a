// The engine's own demo, run until the game is linked in: a few shapes that move, a button that
// makes a burst of sparkles, all made in memory so it needs no content.
#include "game_entry.h"

#include "pw/action.h"
#include "pw/application.h"
#include "pw/audio.h"
#include "pw/director.h"
#include "pw/log.h"
#include "pw/menu.h"
#include "pw/particles.h"
#include "pw/sprite.h"

#include <cmath>
#include <memory>

namespace {

using namespace pw;

// The edge fades over one pixel, as alpha is the radius minus the distance from the centre,
// clamped to 0..1. With size 16 the radius is 8, and pixel (0, 8) lies 7.52 from the centre,
// giving 0.48 and an alpha of 123.
TexturePtr disc(const std::string& name, int size, Color c) {
  Image img{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4), 0)};
  float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The added half measures from the pixel's centre, which keeps the disc symmetric.
      float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
      float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * size + x) * 4)];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = static_cast<std::uint8_t>(a * c.a);
    }
  return std::make_shared<Texture>(name, std::move(img), false);
}

TexturePtr box(const std::string& name, int w, int h, Color c) {
  Image img{w, h, {}};
  for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {c.r, c.g, c.b, c.a});
  return std::make_shared<Texture>(name, std::move(img), false);
}

class DemoLayer : public Layer {
 public:
  DemoLayer() {
    Size w = Director::shared().window_size();
    // The 8-pixel picture is stretched to the window: at a width of 768 the scale is 96.
    auto bg = add_child(Sprite::create(box("demo-sky", 8, 8, {120, 190, 240, 255})), -1);
    bg->set_position(w.width / 2, w.height / 2);
    bg->set_scale(w.width / 8, w.height / 8);
    auto ground = add_child(Sprite::create(box("demo-grass", 8, 8, {90, 180, 90, 255})));
    // Anchored at its bottom edge, the grass grows upwards from y = 0 to a quarter of the window's
    // height.
    ground->set_anchor({0.5f, 0});
    ground->set_position(w.width / 2, 0);
    ground->set_scale(w.width / 8, w.height * 0.25f / 8);

    auto ball = add_child(Sprite::create(disc("demo-ball", 80, {250, 120, 60, 255})));
    // The extra 40 is the ball's radius, so it rests on top of the grass.
    ball->set_position(w.width * 0.25f, w.height * 0.25f + 40);
    // The two jumps cancel out, so the endless loop never drifts sideways.
    ball->run_action(repeat_forever(sequence({jump_by(1.2f, {w.width * 0.5f, 0}, 160, 3),
                                               jump_by(1.2f, {-w.width * 0.5f, 0}, 160, 3)})));
    auto square = add_child(Sprite::create(box("demo-square", 90, 90, {250, 220, 80, 255})));
    square->set_position(w.width / 2, w.height * 0.7f);
    // The spin and the pulse are separate actions running side by side, so their periods (3 s and
    // 1.6 s) stay independent.
    square->run_action(repeat_forever(rotate_by(3.0f, 360)));
    square->run_action(repeat_forever(sequence({eased(scale_to(0.8f, 1.3f), Easing::sine_in_out),
                                                 eased(scale_to(0.8f, 1.0f), Easing::sine_in_out)})));

    // Filled in once here; burst() creates every particle system from it.
    sparkle_.max_particles = 60;
    sparkle_.duration = 0.4f;
    sparkle_.lifespan = 0.8f;
    sparkle_.speed = 260;
    sparkle_.speed_var = 80;
    sparkle_.angle_var = 180;
    sparkle_.gravity = {0, -300};
    sparkle_.start_size = 24;
    sparkle_.finish_size = 4;
    sparkle_.start_color[0] = 1;
    sparkle_.start_color[1] = 0.9f;
    sparkle_.start_color[2] = 0.3f;
    sparkle_.blend = BlendFunc::additive();
    // White, so that the start colour alone sets the tint.
    sparkle_.texture = disc("demo-spark", 16, {255, 255, 255, 255});

    // {60, 60} is the middle of the 120-pixel button, so sparkles start at its centre. The
    // callback holds a bare this, and its item sits in a menu that is this layer's child.
    auto item = MenuItem::create(disc("demo-button", 120, {200, 60, 160, 255}),
                                 disc("demo-button-pressed", 120, {150, 30, 120, 255}),
                                 [this](MenuItem* it) { burst(it->convert_to_world_space({60, 60})); });
    auto menu = add_child(Menu::create({item}));
    menu->set_position(w.width / 2, w.height * 0.45f);
  }

  // Takes a world position and uses it as a layer position, which agrees only while the layer
  // stays unmoved and unscaled.
  void burst(Vec2 at) {
    auto p = add_child(ParticleSystem::create(sparkle_), 5);
    p->set_position(at);
    // Without this, finished systems would pile up as children with each press.
    p->set_auto_remove(true);
    log("demo: sparkles");
  }

 private:
  ParticleConfig sparkle_;
};

class DemoApplication : public Application {
 public:
  bool launch_finished() override {
    Director& d = Director::shared();
    // Must come before the layer is made, because its constructor lays everything out from the
    // window size.
    d.set_window_size(d.view_size());
    d.set_frame_interval(1.0 / 60.0);
    auto scene = Scene::create();
    scene->add_child(std::make_shared<DemoLayer>(), 0, -1, "DemoLayer");
    d.run_scene(scene);
    return true;
  }
  void entered_background() override {
    Director::shared().pause();
    Audio::shared().set_music_volume(0);
    Audio::shared().set_effects_volume(0);
  }
  // Restores fixed volumes, not the ones in force before the pause.
  void entering_foreground() override {
    Director::shared().resume();
    Audio::shared().set_music_volume(0.5f);
    Audio::shared().set_effects_volume(1);
  }
};

// Keeps the application alive after renderer_init returns.
std::unique_ptr<DemoApplication> app;

}  // namespace

namespace game_entry {

void configure_analytics(const AnalyticsConfig&) {}

// The first call sets the view size before running the application, whose launch reads it. Later
// calls ignore the size and only post the foreground event.
void renderer_init(int width, int height) {
  Director& d = Director::shared();
  if (!d.has_view()) {
    d.set_view_size({static_cast<float>(width), static_cast<float>(height)});
    app = std::make_unique<DemoApplication>();
    app->run();
  } else {
    d.post("event_come_to_foreground");
  }
}

// The text is logged as received, and nothing in the demo is rescaled.
void host_scale(const std::string& text) { pw::log("demo: host scale %s", text.c_str()); }
void host_ad_available() { pw::log("demo: advertisement available"); }
void host_ad_shown() { pw::log("demo: video shown"); }

}  // namespace game_entry
