// The canvas: its size, and the page's pointer, key and visibility events as the engine's input.
// html5.h of this emscripten has no pointer events, so the listeners are registered here in
// JavaScript; they call back through the exported pw_web_* entries.
#include "pw/web_backend.h"

#include "pw/log.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace pw {

namespace {

WebCanvas* current_canvas = nullptr;

// Sizes the canvas's backing store to the largest 3:4 area of the page, in device pixels, and
// hands back that size (the page's letterboxing keeps its CSS box in step with the window).
// clang-format off
EM_JS(void, pw_js_size_canvas, (int* width, int* height, double* css_width, double* css_height), {
  const shell = Module["pwShell"];
  const box = shell.fit();
  const canvas = Module["canvas"];
  canvas.width = box.pixelWidth;
  canvas.height = box.pixelHeight;
  HEAP32[width >> 2] = box.pixelWidth;
  HEAP32[height >> 2] = box.pixelHeight;
  HEAPF64[css_width >> 3] = box.cssWidth;
  HEAPF64[css_height >> 3] = box.cssHeight;
});

// Pointer events of every kind (mouse, pen, fingers), captured while held so that a drag leaving
// the canvas still ends; positions as fractions of the canvas's box, wherever the page has put it.
EM_JS(void, pw_js_listen, (), {
  const canvas = Module["canvas"];
  const kinds = {pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3};
  const sources = {mouse: 0, pen: 1, touch: 2};
  const send = (e) => {
    const kind = kinds[e.type];
    if (e.pointerType === "mouse" && e.button !== 0 && kind !== 1) return;
    const r = canvas.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0) return;
    if (kind === 0) {
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
    }
    e.preventDefault();
    Module["pwShell"].lastPointer = e.pointerId;
    Module["_pw_web_pointer"](kind, e.pointerId, (e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height,
                              e.pointerType in sources ? sources[e.pointerType] : 2);
    Module["pwShell"].pointerArrived();
  };
  for (const type of Object.keys(kinds)) canvas.addEventListener(type, send, {passive: false});
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  window.addEventListener("keydown", (e) => {
    if (e.repeat || e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.key === "Escape") { Module["_pw_web_key"](0); e.preventDefault(); }
    else if (e.key === "m" || e.key === "M") { Module["_pw_web_key"](1); e.preventDefault(); }
  });
  document.addEventListener("visibilitychange", () => Module["_pw_web_key"](document.hidden ? 2 : 3));
});
// clang-format on

InputEvent simple(InputKind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

WebCanvas::WebCanvas() {
  int w = 0, h = 0;
  double cw = 0, ch = 0;
  pw_js_size_canvas(&w, &h, &cw, &ch);
  device_ = {static_cast<float>(w), static_cast<float>(h)};
  css_ = {static_cast<float>(cw), static_cast<float>(ch)};
  current_canvas = this;
  pw_js_listen();
}

WebCanvas::~WebCanvas() {
  if (current_canvas == this) current_canvas = nullptr;
}

bool WebCanvas::poll(InputEvent& out) {
  if (next_ >= queue_.size()) {
    queue_.clear();
    next_ = 0;
    return false;
  }
  out = queue_[next_++];
  return true;
}

void WebCanvas::pointer(Pointer what, int pointer_id, float x, float y, TouchSource source) {
  auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pointer == pointer_id; });
  // Held pointers that leave the canvas are kept at its edge.
  Vec2 view{std::clamp(x, 0.0f, 1.0f) * device_.width, std::clamp(y, 0.0f, 1.0f) * device_.height};
  InputEvent e;
  e.view = view;
  e.source = source;
  if (what == Pointer::down) {
    if (held != held_.end()) return;
    int id = 0;
    if (source != TouchSource::mouse || std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.touch == 0; })) {
      // The lowest id not in use from 1: ids stay small and never clash with the mouse's 0.
      id = 1;
      while (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.touch == id; })) ++id;
    }
    held_.push_back({pointer_id, id});
    e.kind = InputKind::touch_began;
    e.touch_id = id;
    queue_.push_back(e);
    return;
  }
  if (held == held_.end()) return;  // a mouse moving without a button, or a pointer begun elsewhere
  e.touch_id = held->touch;
  e.kind = what == Pointer::move ? InputKind::touch_moved
           : what == Pointer::up ? InputKind::touch_ended
                                 : InputKind::touch_cancelled;
  queue_.push_back(e);
  if (what != Pointer::move) held_.erase(held);
}

void WebCanvas::key(InputKind kind) { queue_.push_back(simple(kind)); }

void WebCanvas::finish_drawing() {
  // Reading a pixel back waits for the drawing before it (a browser may let glFinish return at once).
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

bool WebCanvas::create_webgl(std::function<void()> lost, std::function<void()> restored) {
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.alpha = false;
  a.depth = false;
  a.stencil = false;
  a.antialias = false;
  a.premultipliedAlpha = false;
  a.majorVersion = 1;
  a.minorVersion = 0;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &a);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    log_warning("web: this browser gives no WebGL context; nothing can be drawn");
    return false;
  }
  lost_ = std::move(lost);
  restored_ = std::move(restored);
  auto on_lost = [](int, const void*, void* self) -> EM_BOOL {
    auto* canvas = static_cast<WebCanvas*>(self);
    if (canvas->lost_) canvas->lost_();
    return EM_TRUE;  // asks the browser for a new context
  };
  auto on_restored = [](int, const void*, void* self) -> EM_BOOL {
    auto* canvas = static_cast<WebCanvas*>(self);
    if (canvas->restored_) canvas->restored_();
    return EM_TRUE;
  };
  emscripten_set_webglcontextlost_callback("#canvas", this, EM_FALSE, on_lost);
  emscripten_set_webglcontextrestored_callback("#canvas", this, EM_FALSE, on_restored);
  return true;
}

}  // namespace pw

extern "C" {

// kind: 0 down, 1 move, 2 up, 3 cancel; source: 0 mouse, 1 pen, 2 finger. A pen lands where it
// points, like the mouse, so only fingers count as fingers.
EMSCRIPTEN_KEEPALIVE void pw_web_pointer(int kind, int pointer_id, double x, double y, int source) {
  if (!pw::current_canvas || kind < 0 || kind > 3) return;
  pw::current_canvas->pointer(static_cast<pw::WebCanvas::Pointer>(kind), pointer_id, static_cast<float>(x),
                              static_cast<float>(y), source == 2 ? pw::TouchSource::finger : pw::TouchSource::mouse);
}

// 0 Escape (the back key), 1 M (mute), 2 the page hidden, 3 shown again.
EMSCRIPTEN_KEEPALIVE void pw_web_key(int key) {
  constexpr pw::InputKind kinds[] = {pw::InputKind::back_key, pw::InputKind::mute_key, pw::InputKind::background,
                                     pw::InputKind::foreground};
  if (!pw::current_canvas || key < 0 || key > 3) return;
  pw::current_canvas->key(kinds[key]);
}

}  // extern "C"
