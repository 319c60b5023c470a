// SDL events as the engine's input: mouse and fingers as touches, keys, the window's lifecycle.
#include "pw/sdl_backend.h"

#include <SDL.h>

#include <algorithm>

namespace pw {

namespace {

struct KeyMapping {
  SDL_Keycode key;
  InputKind kind;
  int number;
};

// F2..F5 stand in for the host's calls into the game on the desktop (when the program lets them);
// M mutes.
constexpr KeyMapping key_table[] = {
    {SDLK_ESCAPE, InputKind::back_key, 0},   {SDLK_AC_BACK, InputKind::back_key, 0},
    {SDLK_F2, InputKind::function_key, 2},   {SDLK_F3, InputKind::function_key, 3},
    {SDLK_F4, InputKind::function_key, 4},   {SDLK_F5, InputKind::function_key, 5},
    {SDLK_m, InputKind::mute_key, 0},
};

struct WindowMapping {
  Uint8 event;
  bool background;
};

constexpr WindowMapping window_table[] = {
    {SDL_WINDOWEVENT_MINIMIZED, true},
    {SDL_WINDOWEVENT_FOCUS_LOST, true},
    {SDL_WINDOWEVENT_RESTORED, false},
    {SDL_WINDOWEVENT_FOCUS_GAINED, false},
};

InputEvent touch(InputKind kind, int id, Vec2 view, TouchSource source) {
  InputEvent e;
  e.kind = kind;
  e.touch_id = id;
  e.view = view;
  e.source = source;
  return e;
}

InputEvent simple(InputKind kind, int key = 0) {
  InputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}

}  // namespace

void SdlEventTranslator::set_sizes(Size window_points, Size device_pixels) {
  device_ = device_pixels;
  scale_x_ = window_points.width > 0 ? device_pixels.width / window_points.width : 1;
  scale_y_ = window_points.height > 0 ? device_pixels.height / window_points.height : 1;
}

bool SdlEventTranslator::inside(Vec2 view) const {
  return view.x >= 0 && view.y >= 0 && view.x <= device_.width && view.y <= device_.height;
}

Vec2 SdlEventTranslator::clamped(Vec2 view) const {
  return {std::clamp(view.x, 0.0f, device_.width), std::clamp(view.y, 0.0f, device_.height)};
}

void SdlEventTranslator::lifecycle(bool background, std::vector<InputEvent>& out) {
  // Minimising also takes the focus away: report each change once.
  if (background == in_background_) return;
  in_background_ = background;
  out.push_back(simple(background ? InputKind::background : InputKind::foreground));
}

void SdlEventTranslator::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& m = event.button;
      // Touch screens also send mouse events made from their fingers; the fingers are handled below.
      if (m.which == SDL_TOUCH_MOUSEID || m.button != SDL_BUTTON_LEFT) return;
      Vec2 view{static_cast<float>(m.x) * scale_x_, static_cast<float>(m.y) * scale_y_};
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouse_down_) return;
      if (down && !inside(view)) return;  // on the bars
      mouse_down_ = down;
      out.push_back(touch(down ? InputKind::touch_began : InputKind::touch_ended, 0, clamped(view), TouchSource::mouse));
      return;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID || !mouse_down_) return;
      out.push_back(touch(InputKind::touch_moved, 0,
                          clamped({static_cast<float>(m.x) * scale_x_, static_cast<float>(m.y) * scale_y_}),
                          TouchSource::mouse));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      // Fingers made up from the mouse would duplicate the mouse's own touch.
      if (f.touchId == SDL_MOUSE_TOUCHID) return;
      Vec2 view{f.x * device_.width, f.y * device_.height};
      auto key = static_cast<std::int64_t>(f.fingerId);
      auto it = fingers_.find(key);
      if (event.type == SDL_FINGERDOWN) {
        if (it != fingers_.end() || !inside(view)) return;
        // The lowest id not in use: ids stay small and never clash with the mouse's 0.
        int id = 1;
        for (bool taken = true; taken; ) {
          taken = false;
          for (const auto& [finger, used] : fingers_) {
            if (used == id) {
              ++id;
              taken = true;
            }
          }
        }
        fingers_.emplace(key, id);
        out.push_back(touch(InputKind::touch_began, id, view, TouchSource::finger));
      } else if (it != fingers_.end()) {
        bool up = event.type == SDL_FINGERUP;
        out.push_back(touch(up ? InputKind::touch_ended : InputKind::touch_moved, it->second, clamped(view),
                            TouchSource::finger));
        if (up) fingers_.erase(it);
      }
      return;
    }
    case SDL_KEYDOWN: {
      if (event.key.repeat) return;
      for (const KeyMapping& k : key_table)
        if (k.key == event.key.keysym.sym) out.push_back(simple(k.kind, k.number));
      return;
    }
    case SDL_WINDOWEVENT: {
      for (const WindowMapping& w : window_table)
        if (w.event == event.window.event) lifecycle(w.background, out);
      return;
    }
    case SDL_QUIT:
      out.push_back(simple(InputKind::quit));
      return;
    default:
      return;
  }
}

}  // namespace pw
