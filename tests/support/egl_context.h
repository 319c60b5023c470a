#pragma once
// A GL context without a window for tests: Mesa's surfaceless EGL platform (llvmpipe on a machine
// without a graphics card), an OpenGL ES 2 context, and a framebuffer object of a chosen size
// with an RGBA colour texture, bound and current on the thread that made it. It plays a phone's
// GL view. Self-contained (EGL and GLES only) so that any test program can link it.
//
// Mesa keeps a shader cache under the home folder: tests that use this set
// MESA_SHADER_CACHE_DISABLE=true (and, under AddressSanitizer, detect_leaks=0, for Mesa's own
// allocations that live until exit) in their environment.
#include <memory>
#include <string>

namespace pw_test {

class EglContext {
 public:
  // Null, with the reason in `why`, when no such context can be had.
  static std::unique_ptr<EglContext> create(int width, int height, std::string* why = nullptr);
  // Deletes the framebuffer and destroys the context; it must not be current on another thread.
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // Makes the context current on the calling thread and binds its framebuffer.
  bool make_current();
  // Leaves the calling thread without a current context.
  void release();

  int width() const { return width_; }
  int height() const { return height_; }
  unsigned framebuffer() const { return framebuffer_; }
  // GL_RENDERER of the context ("llvmpipe (LLVM ...)" here).
  const std::string& renderer_name() const { return renderer_name_; }

 private:
  EglContext() = default;

  void* display_ = nullptr;
  void* context_ = nullptr;
  unsigned framebuffer_ = 0, colour_ = 0;
  int width_ = 0, height_ = 0;
  std::string renderer_name_;
};

}  // namespace pw_test
