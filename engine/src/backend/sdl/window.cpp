// The desktop window (or, headless, an offscreen surface): its renderer, presenting, screenshots
// and the event queue. The game sees a fixed portrait device; the window letterboxes it.
#include "pw/log.h"
#include "pw/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace pw {

Size fit_aspect(Size area, Size aspect) {
  if (area.width <= 0 || area.height <= 0 || aspect.width <= 0 || aspect.height <= 0) return {};
  float h = area.height;
  float w = std::floor(h * aspect.width / aspect.height);
  if (w > area.width) {
    w = area.width;
    h = std::floor(w * aspect.height / aspect.width);
  }
  return {w, h};
}

namespace {

// The frame a window manager puts around a window, when it can be known before the window shows.
struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// A title bar's height when the window manager has not said yet.
constexpr int kGuessedTitleBar = 32;

bool placeholder_driver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options) {
  const bool fit = options.width <= 0 || options.height <= 0;
  if (fit && options.headless) {
    log_warning("window: an offscreen surface needs a size");
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (options.headless) {
    w->renderer_ = SdlRenderer::create_offscreen(options.width, options.height);
    if (!w->renderer_) return nullptr;
    w->device_ = w->renderer_->output_size();
    return w;
  }
  // SDL falls back to drivers that show nothing; a window nobody can see is no window. Tests ask
  // for such a driver by name.
  // Without a driver named, only the displays the environment names are tried. The caller says
  // in one line that there is no display; the details go to the log.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked || !*asked) {
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* x11 = SDL_getenv("DISPLAY");
    std::string drivers;
    if (wayland && *wayland) drivers = "wayland";
    if (x11 && *x11) drivers += drivers.empty() ? "x11" : ",x11";
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log("window: no display could be opened: %s", SDL_GetError());
    return nullptr;
  }
  w->video_ = true;
  if (placeholder_driver(SDL_GetCurrentVideoDriver()) && !(asked && placeholder_driver(asked))) {
    log("window: no display could be opened (only SDL's invisible \"%s\" driver works)", SDL_GetCurrentVideoDriver());
    return nullptr;
  }

  SDL_Rect usable{0, 0, 1024, 768}, screen{0, 0, 1024, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  SDL_GetDisplayBounds(0, &screen);
  Size portrait{3, 4};
  int width = options.width, height = options.height;
  if (fit) {
    // A window that starts fullscreen is first made as it will be when fullscreen is left: one
    // that fits the screen with its frame.
    Size s = fit_aspect({static_cast<float>(usable.w), static_cast<float>(usable.h - kGuessedTitleBar)}, portrait);
    width = std::max(static_cast<int>(s.width), 60);
    height = std::max(static_cast<int>(s.height), 80);
  }

  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                flags);
  if (!w->window_) {
    log_error("window: cannot open a %d x %d window: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, std::min(width, 150), std::min(height, 150));
  // The renderer first: making it may make the window again. The window manager tells its frame
  // once the window shows; the device is measured after that.
  w->renderer_ = SdlRenderer::create_for_window(w->window_);
  if (!w->renderer_) return nullptr;
  if (fit) {
    SDL_ShowWindow(w->window_);
    w->settle_frame(usable);
  }
  // The device keeps the size it starts with: the game lays itself out once, as on a phone, and
  // a resized window shows the same picture bigger or smaller.
  int dw = width, dh = height;
  SDL_GetRendererOutputSize(w->renderer_->sdl_renderer(), &dw, &dh);
  w->device_ = {static_cast<float>(dw), static_cast<float>(dh)};
  SDL_ShowWindow(w->window_);
  // Without a window manager nobody frames the window, nor makes it fullscreen on request.
  Frame f;
  SDL_PumpEvents();
  w->managed_ = SDL_GetWindowBordersSize(w->window_, &f.top, &f.left, &f.bottom, &f.right) == 0 &&
                f.top + f.left + f.bottom + f.right > 0;
  if (options.fullscreen) {
    w->set_fullscreen(true);
    if (fit) w->device_ = fit_aspect({static_cast<float>(screen.w), static_cast<float>(screen.h)}, portrait);
  }
  SDL_RenderSetLogicalSize(w->renderer_->sdl_renderer(), static_cast<int>(w->device_.width),
                           static_cast<int>(w->device_.height));
  w->update_sizes();
  return w;
}

void SdlWindow::settle_frame(const SDL_Rect& usable) {
  // Window managers differ on whether a window's position is that of its frame or of its inside.
  // Leaving one title bar's height spare, the frame is on the screen either way.
  Frame f;
  SDL_PumpEvents();
  if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) != 0) f.top = kGuessedTitleBar;
  Size s = fit_aspect({static_cast<float>(usable.w - f.left - f.right),
                       static_cast<float>(usable.h - 2 * f.top - f.bottom)},
                      {3, 4});
  int width = std::max(static_cast<int>(s.width), 60), height = std::max(static_cast<int>(s.height), 80);
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, usable.x + std::max(0, (usable.w - width) / 2), usable.y + f.top);
  SDL_PumpEvents();
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size SdlWindow::output_size() const {
  int w = 0, h = 0;
  if (!window_ || SDL_GetRendererOutputSize(renderer_->sdl_renderer(), &w, &h) != 0) return device_;
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::set_fullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  fullscreen_ = on;
  if (managed_) {
    if (on) maximised_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      log_warning("window: cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
    // SDL goes back to the window's last size of its own; being maximised is ours to restore.
    if (!on && maximised_) SDL_MaximizeWindow(window_);
    return;
  }
  // By hand: a borderless window over the whole display, and back to where it was.
  if (on) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect screen{0, 0, windowed_.w, windowed_.h};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

void SdlWindow::set_icon(const Image& icon) {
  if (!window_ || icon.width <= 0 || icon.height <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                      icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

void SdlWindow::update_sizes() {
  // With a logical size SDL hands the mouse and fingers over in device pixels already.
  if (window_) translator_.set_sizes(device_, device_);
}

void SdlWindow::present() {
  if (window_) SDL_RenderPresent(renderer_->sdl_renderer());
}

bool SdlWindow::screenshot(const std::string& path) {
  Image frame;
  if (!window_) {
    if (!renderer_->read_pixels(frame)) return false;
    return write_png(frame, path);
  }
  // What the window shows, bars included: the device's letterbox is undone for the read.
  SDL_Renderer* r = renderer_->sdl_renderer();
  SDL_RenderSetLogicalSize(r, 0, 0);
  bool ok = renderer_->read_pixels(frame);
  SDL_RenderSetLogicalSize(r, static_cast<int>(device_.width), static_cast<int>(device_.height));
  return ok && write_png(frame, path);
}

bool SdlWindow::poll(InputEvent& out) {
  if (!window_) return false;
  while (next_pending_ >= pending_.size()) {
    pending_.clear();
    next_pending_ = 0;
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
      if (!e.key.repeat) set_fullscreen(!fullscreen_);
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_sizes();
    translator_.translate(e, pending_);
  }
  out = pending_[next_pending_++];
  return true;
}

}  // namespace pw
