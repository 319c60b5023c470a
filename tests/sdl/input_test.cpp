// SDL events becoming the engine's input, directly and through a window on SDL's dummy video driver.
#include "pw/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using pw::InputKind;

// Positions are in window points. `which` names the mouse; SDL uses SDL_TOUCH_MOUSEID there for
// mouse events it makes up from a finger, and those have to be ignored or one touch would count
// twice.
SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window, from 0 to 1, unlike the mouse's points. The
// default device only has to differ from SDL_MOUSE_TOUCHID, which marks fingers made up from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero `repeat` stands for a key that is being held down.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event quit_event() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// Only the fields that matter for the kind are compared: id and position for touches, `key` for
// function keys. The rest can stay at their defaults.
struct Expected {
  InputKind kind;
  int id = 0;
  float x = 0, y = 0;
  int key = 0;
};

// One SDL event and the complete input it must produce. An empty list means that the event is
// swallowed.
struct Step {
  const char* what;
  SDL_Event event;
  std::vector<Expected> out;
};

void expect_events(const std::vector<pw::InputEvent>& got, const std::vector<Expected>& want, const char* what) {
  // Stops this helper on a different count, so the loop never indexes past the end of `got`. The
  // calling test goes on with its next step.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << what;
    bool is_touch = want[i].kind == InputKind::touch_began || want[i].kind == InputKind::touch_moved ||
                    want[i].kind == InputKind::touch_ended;
    if (is_touch) {
      EXPECT_EQ(got[i].touch_id, want[i].id) << what;
      EXPECT_FLOAT_EQ(got[i].view.x, want[i].x) << what;
      EXPECT_FLOAT_EQ(got[i].view.y, want[i].y) << what;
    }
    if (want[i].kind == InputKind::function_key) {
      EXPECT_EQ(got[i].key, want[i].key) << what;
    }
  }
}

// One run through everything the desktop turns into input, in order (the translator keeps state:
// the held button, the fingers down, foreground or background).
TEST(EventTranslator, TurnsSdlEventsIntoInput) {
  pw::SdlEventTranslator t;
  // Points and pixels are the same here, so mouse positions come through unchanged. Finger
  // fractions are multiplied by the size: (0.5, 0.25) becomes (200, 75).
  t.set_sizes({400, 300}, {400, 300});
  // The order matters, since each step builds on the state left by those before. The mouse is
  // touch 0 and fingers take the lowest free id from 1: A gets 1, B gets 2, and once A is lifted C
  // gets 1 again. Losing focus and then being minimised is one move to the background, and
  // restoring followed by focus is one return, so the second event of each pair gives nothing.
  std::vector<Step> steps = {
      {"motion, no button", mouse_motion(5, 5), {}},
      {"right button", mouse_button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), {}},
      {"left down", mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20), {{InputKind::touch_began, 0, 10, 20}}},
      {"held motion", mouse_motion(30, 40), {{InputKind::touch_moved, 0, 30, 40}}},
      {"mouse made from a finger", mouse_motion(1, 1, SDL_TOUCH_MOUSEID), {}},
      {"left up", mouse_button(SDL_MOUSEBUTTONUP, 31, 41), {{InputKind::touch_ended, 0, 31, 41}}},
      {"motion after up", mouse_motion(32, 42), {}},
      {"up made from a finger", mouse_button(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
      {"finger A down", finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f), {{InputKind::touch_began, 1, 200, 75}}},
      {"finger B down", finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f), {{InputKind::touch_began, 2, 40, 30}}},
      {"finger A moves", finger(SDL_FINGERMOTION, 900, 0.75f, 0.5f), {{InputKind::touch_moved, 1, 300, 150}}},
      {"finger A up", finger(SDL_FINGERUP, 900, 0.75f, 0.5f), {{InputKind::touch_ended, 1, 300, 150}}},
      {"unknown finger moves", finger(SDL_FINGERMOTION, 950, 0.2f, 0.2f), {}},
      {"finger C takes the free id", finger(SDL_FINGERDOWN, 902, 0, 1), {{InputKind::touch_began, 1, 0, 300}}},
      {"finger made from the mouse", finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), {}},
      {"escape", key(SDLK_ESCAPE), {{InputKind::back_key}}},
      {"held escape repeats", key(SDLK_ESCAPE, 1), {}},
      {"phone back key", key(SDLK_AC_BACK), {{InputKind::back_key}}},
      {"F1", key(SDLK_F1), {}},
      {"F2", key(SDLK_F2), {{InputKind::function_key, 0, 0, 0, 2}}},
      {"F3", key(SDLK_F3), {{InputKind::function_key, 0, 0, 0, 3}}},
      {"F4", key(SDLK_F4), {{InputKind::function_key, 0, 0, 0, 4}}},
      {"F5", key(SDLK_F5), {{InputKind::function_key, 0, 0, 0, 5}}},
      {"F6", key(SDLK_F6), {}},
      {"a letter", key(SDLK_a), {}},
      {"focus gained at start", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
      {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), {{InputKind::background}}},
      {"then minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), {}},
      {"restored", window_event(SDL_WINDOWEVENT_RESTORED), {{InputKind::foreground}}},
      {"then focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
      {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), {{InputKind::background}}},
      {"focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), {{InputKind::foreground}}},
      {"moved", window_event(SDL_WINDOWEVENT_MOVED), {}},
      {"quit", quit_event(), {{InputKind::quit}}},
  };
  for (const Step& s : steps) {
    // Empty for each step, so that a step is judged only by its own output.
    std::vector<pw::InputEvent> got;
    t.translate(s.event, got);
    expect_events(got, s.out, s.what);
  }
}

TEST(EventTranslator, HighDpiPositionsAreDrawablePixels) {
  pw::SdlEventTranslator t;
  // A 288 x 384 point window backed by 576 x 768 pixels.
  t.set_sizes({288, 384}, {576, 768});
  // Twice as many pixels as points on each axis, so the mouse at (10, 20) becomes (20, 40).
  // Fingers scale straight to pixels: 0.5 of 576 x 768 is (288, 384).
  std::vector<Step> steps = {
      {"down", mouse_button(SDL_MOUSEBUTTONDOWN, 10, 20), {{InputKind::touch_began, 0, 20, 40}}},
      {"move", mouse_motion(144, 192), {{InputKind::touch_moved, 0, 288, 384}}},
      {"up", mouse_button(SDL_MOUSEBUTTONUP, 288, 384), {{InputKind::touch_ended, 0, 576, 768}}},
      {"finger", finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), {{InputKind::touch_began, 1, 288, 384}}},
  };
  for (const Step& s : steps) {
    std::vector<pw::InputEvent> got;
    t.translate(s.event, got);
    expect_events(got, s.out, s.what);
  }
}

// The device fills the window only at its own aspect; touches that begin on the bars go nowhere,
// and a touch held across the edge stays on the edge. Mouse touches say so; fingers too.
TEST(EventTranslator, TouchesOffTheDeviceGoNowhereAndKnowTheirSource) {
  pw::SdlEventTranslator t;
  t.set_sizes({300, 400}, {300, 400});
  std::vector<pw::InputEvent> got;
  // The press lies left of the device, so no touch begins. The motion after it is inside but still
  // gives nothing, because a touch cannot start halfway, and the release has nothing to end.
  t.translate(mouse_button(SDL_MOUSEBUTTONDOWN, -20, 50), got);
  t.translate(mouse_motion(10, 10), got);
  t.translate(mouse_button(SDL_MOUSEBUTTONUP, -20, 50), got);
  // 1.2 times the width of 300 is 360, beyond the right edge.
  t.translate(finger(SDL_FINGERDOWN, 7, 1.2f, 0.5f), got);
  t.translate(finger(SDL_FINGERUP, 7, 1.2f, 0.5f), got);
  EXPECT_TRUE(got.empty());

  // `got` is still empty here and now collects all five events of the second half.
  t.translate(mouse_button(SDL_MOUSEBUTTONDOWN, 150, 200), got);
  // This touch began inside, so it is kept and its position is clamped: (350, -5) becomes (300,
  // 0). The finger below goes to 1.5 * 400 = 600 and is held at 400.
  t.translate(mouse_motion(350, -5), got);
  t.translate(mouse_button(SDL_MOUSEBUTTONUP, 350, -5), got);
  t.translate(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), got);
  t.translate(finger(SDL_FINGERMOTION, 8, 0.5f, 1.5f), got);
  expect_events(got,
                {{InputKind::touch_began, 0, 150, 200}, {InputKind::touch_moved, 0, 300, 0},
                 {InputKind::touch_ended, 0, 300, 0}, {InputKind::touch_began, 1, 150, 200},
                 {InputKind::touch_moved, 1, 150, 400}},
                "held across the edge");
  // The first three events come from the mouse and the last two from the finger.
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i].source, i < 3 ? pw::TouchSource::mouse : pw::TouchSource::finger) << i;
}

TEST(Letterbox, ThePortraitDeviceIsTheLargest3By4AreaThatFits) {
  struct Case {
    pw::Size area, aspect, fit;
  } fits[] = {
      {{1366, 736}, {3, 4}, {552, 736}},  {{1920, 1080}, {3, 4}, {810, 1080}}, {{1280, 1024}, {3, 4}, {768, 1024}},
      {{600, 1920}, {3, 4}, {600, 800}},  {{1080, 1920}, {3, 4}, {1080, 1440}}, {{0, 100}, {3, 4}, {0, 0}},
  };
  // The tighter side decides. For 1366 x 736 it is the height, giving a width of 736 * 3 / 4 =
  // 552; for 600 x 1920 it is the width, giving a height of 600 * 4 / 3 = 800. An area without
  // width gives 0 x 0 and not a division problem.
  for (const Case& c : fits) EXPECT_EQ(pw::fit_aspect(c.area, c.aspect), c.fit) << c.area.width << "x" << c.area.height;

}

// A real window on the dummy video driver: drawing before present, and events from SDL's queue.
TEST(DummyVideoWindow, DrawsAndDeliversQueuedEvents) {
  // Must be set before the window is created, since SDL picks its video driver when video starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  pw::WindowOptions options;
  options.width = 120;
  options.height = 90;
  auto window = pw::SdlWindow::create(options);
  ASSERT_TRUE(window) << SDL_GetError();
  EXPECT_FALSE(window->headless());
  EXPECT_EQ(window->size(), (pw::Size{120, 90}));
  EXPECT_STREQ(SDL_GetWindowTitle(window->sdl_window()), "Pommelwick");

  pw::Image img;
  img.width = 1;
  img.height = 1;
  img.rgba = {0, 200, 0, 255};
  pw::Texture tex("green", img, false);
  // The corners are in pixels with y pointing up, so this covers the 30 x 30 square at the bottom
  // left of the window.
  pw::Quad q;
  q.corner[0] = {0, 0};
  q.corner[1] = {30, 0};
  q.corner[2] = {30, 30};
  q.corner[3] = {0, 30};
  q.uv[0] = {0, 1};
  q.uv[1] = {1, 1};
  q.uv[2] = {1, 0};
  q.uv[3] = {0, 0};
  // The quad holds only a pointer, so the texture has to live until the frame is drawn.
  q.texture = &tex;
  window->renderer().begin_frame(window->size());
  window->renderer().draw({&q, 1});
  window->renderer().end_frame();
  pw::Image frame;
  // Read back before present(), because SDL does not promise the contents of the back buffer
  // afterwards.
  ASSERT_TRUE(window->renderer().read_pixels(frame));
  ASSERT_EQ(frame.width, 120);
  // Rows of the frame count from the top, so row 85 of 90 is near the bottom and inside the quad.
  // The pixel starts at byte (85 * 120 + 5) * 4 = 40820, and + 1 is its green.
  std::size_t bottom_left = (static_cast<std::size_t>(85) * 120 + 5) * 4;
  EXPECT_EQ(frame.rgba[bottom_left + 1], 200);
  // Column 5 of the top row lies outside the quad. It would be green if the picture were upside
  // down.
  EXPECT_EQ(frame.rgba[5 * 4 + 1], 0);
  window->present();

  // Whatever the driver queued on opening the window comes first; drain it.
  pw::InputEvent e;
  while (window->poll(e)) {
  }
  SDL_Event down = mouse_button(SDL_MOUSEBUTTONDOWN, 7, 8);
  SDL_Event up = mouse_button(SDL_MOUSEBUTTONUP, 9, 10);
  SDL_Event back = key(SDLK_ESCAPE);
  SDL_Event quit = quit_event();
  // SDL_PushEvent returns 1 only when the event was queued; 0 means filtered out and a negative
  // value is an error.
  for (SDL_Event* ev : {&down, &up, &back, &quit}) ASSERT_EQ(SDL_PushEvent(ev), 1);
  std::vector<pw::InputEvent> got;
  while (window->poll(e)) got.push_back(e);
  // The queue keeps its order, and the positions arrive unscaled.
  expect_events(got,
                {{InputKind::touch_began, 0, 7, 8}, {InputKind::touch_ended, 0, 9, 10}, {InputKind::back_key},
                 {InputKind::quit}},
                "queued");
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
