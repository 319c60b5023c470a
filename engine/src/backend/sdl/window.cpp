// The desktop window (or, headless, an offscreen surface): its renderer, presenting, screenshots
// and the event queue.
#include "pw/log.h"
#include "pw/sdl_backend.h"

#include <SDL.h>

namespace pw {

std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    log_warning("window: size %d x %d is not usable", options.width, options.height);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  if (options.headless) {
    w->renderer_ = SdlRenderer::create_offscreen(options.width, options.height);
    if (!w->renderer_) return nullptr;
    return w;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log_warning("window: no video: %s", SDL_GetError());
    return nullptr;
  }
  w->video_ = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    log_warning("window: cannot open a %d x %d window: %s", options.width, options.height, SDL_GetError());
    return nullptr;
  }
  w->renderer_ = SdlRenderer::create_for_window(w->window_);
  if (!w->renderer_) return nullptr;
  w->update_sizes();
  return w;
}

SdlWindow::~SdlWindow() {
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::update_sizes() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  translator_.set_sizes({static_cast<float>(w), static_cast<float>(h)}, renderer_->output_size());
}

void SdlWindow::present() {
  if (window_) SDL_RenderPresent(renderer_->sdl_renderer());
}

bool SdlWindow::screenshot(const std::string& path) {
  Image frame;
  if (!renderer_->read_pixels(frame)) return false;
  return write_png(frame, path);
}

bool SdlWindow::poll(InputEvent& out) {
  if (!window_) return false;
  while (next_pending_ >= pending_.size()) {
    pending_.clear();
    next_pending_ = 0;
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_sizes();
    translator_.translate(e, pending_);
  }
  out = pending_[next_pending_++];
  return true;
}

}  // namespace pw
