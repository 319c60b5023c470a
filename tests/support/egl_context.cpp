/*
 * Gives tests an OpenGL ES 2 context that draws into a texture, with no window or screen. create()
 * goes from display to configuration, context and framebuffer; a failing step stores its reason
 * and returns null, and the destructor then frees what had been made so far. On success the
 * context is current, with its framebuffer bound and the viewport set. After release(), or once
 * another context has become current, make_current() must come before further drawing.
 */
#include "egl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace pw_test {

namespace {

// Written for use as "return fail(...), nullptr": the comma drops the false and hands back a null
// pointer. A null why means the caller does not want the reason.
bool fail(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

std::string egl_error(const char* what) {
  char code[16];
  // eglGetError reports on the latest EGL call of this thread and clears the error, so no other
  // EGL call may come between the failure and this one.
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

// Mesa's surfaceless platform needs neither X nor a device node. eglGetPlatformDisplay is EGL 1.5;
// older libraries have the extension's name for it.
EGLDisplay surfaceless_display() {
  // Asking without a display lists the extensions of the EGL library itself. Libraries that cannot
  // answer return null, which strstr must not get.
  if (const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
      !ext || !std::strstr(ext, "EGL_MESA_platform_surfaceless"))
    return EGL_NO_DISPLAY;
  EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d != EGL_NO_DISPLAY) return d;
  auto ext_get = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  return ext_get ? ext_get(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, std::string* why) {
  std::unique_ptr<EglContext> c(new EglContext);
  c->width_ = width;
  c->height_ = height;
  EGLDisplay display = surfaceless_display();
  if (display == EGL_NO_DISPLAY) return fail(why, "no surfaceless EGL platform (Mesa's EGL is needed)"), nullptr;
  EGLint major = 0, minor = 0;
  if (!eglInitialize(display, &major, &minor)) return fail(why, egl_error("eglInitialize")), nullptr;
  // Stored only once initialised: the destructor takes a null display to mean that there is
  // nothing to undo.
  c->display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(why, egl_error("eglBindAPI")), nullptr;
  // No surface type: the context draws into a framebuffer object only (the default asks for windows).
  const EGLint wanted[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8,
                           EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint found = 0;
  // The call also succeeds when no configuration matches, so the count is checked too; the message
  // then carries 0x3000, EGL's code for success.
  if (!eglChooseConfig(display, wanted, &config, 1, &found) || found < 1)
    return fail(why, egl_error("eglChooseConfig (RGBA8, OpenGL ES 2)")), nullptr;
  const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) return fail(why, egl_error("eglCreateContext")), nullptr;
  // Stored before the next step can fail, so the destructor destroys it on every later return.
  c->context_ = context;
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    return fail(why, egl_error("eglMakeCurrent without a surface")), nullptr;

  // The colour buffer is a texture: RGBA with 8 bits a channel in every GLES 2.
  glGenTextures(1, &c->colour_);
  glBindTexture(GL_TEXTURE_2D, c->colour_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The null pointer reserves storage without filling it, so the pixels are undefined until
  // something is drawn or cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Left bound, the texture could be sampled while it is also being drawn into, which has
  // undefined results.
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &c->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, c->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c->colour_, 0);
  if (GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", status);
    return fail(why, std::string("the framebuffer is not complete (") + code + ")"), nullptr;
  }
  // A new context takes its viewport from its surface, and this one has none.
  glViewport(0, 0, width, height);
  if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) c->renderer_name_ = name;
  return c;
}

EglContext::~EglContext() {
  if (!display_) return;
  // GL deletes names in whichever context is current, so without this switch they could hit
  // another context's objects. If the switch fails, destroying the context below still frees them.
  if (context_ && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
  }
  // A context that is still current is only marked for destruction, so it is let go first. This
  // leaves the thread with no current context, even if another one was current before.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  // The display stays initialised: other contexts of the process may share it, and terminating it
  // would destroy theirs.
}

bool EglContext::make_current() {
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return false;
  // The binding belongs to the context and may have been changed since; the viewport is not set
  // again here.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void EglContext::release() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

}  // namespace pw_test
