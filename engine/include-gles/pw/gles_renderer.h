#pragma once
// The OpenGL ES 2.0 renderer: the phone's GL surface, later WebGL 1, and a desktop GL context.
// Only the programs that choose it see this header (its folder is on the include path of pw_gles's
// users alone); no GL type appears in it.
//
// Contract:
//   - Every call is made on the thread whose current context the renderer draws with. It draws
//     into the framebuffer that is bound when begin_frame() is called, over the window's size from
//     its bottom left corner.
//   - It uses GLES 2.0 alone: one shader program for textured, tinted quads, one vertex buffer
//     that holds a frame's quads, a fixed index buffer, no vertex array objects, no instancing.
//     Quads are drawn in runs that share texture, blend and filter: one draw call a run.
//   - The picture is the software renderer's: the same blend equations (destination alpha
//     included), opacity, mirroring, and by default the same nearest-texel sampling.
//   - Pictures are uploaded when first drawn, at their own size: up to half a side of a 2048 x
//     2048 atlas page onto a shared page (so that a scene's small pictures are few runs), larger
//     ones onto a texture of their own (non-power-of-two, clamped to the edge, no mipmaps). Either
//     way a picture samples as if alone, clamped to its edge. One larger than the device's
//     largest texture is not drawn and named in one warning.
//   - invalidate_device_objects() is for a context that is gone: every GL name is forgotten, none
//     deleted, and everything is made again in the current context when next needed. The
//     destructor deletes what it made, so destroy a renderer while its context is current (or
//     after invalidating it).
#include "pw/render.h"

#include <cstdint>
#include <memory>

namespace pw {

enum class TextureFilter {
  nearest,  // the nearest texel, as the software renderer samples
  linear,   // smoother when pictures are scaled; equal to nearest where drawn texel for pixel
};

class GlesRenderer final : public Renderer {
 public:
  GlesRenderer();
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  void begin_frame(Size window) override;
  void draw(std::span<const Quad> quads) override;
  void end_frame() override;
  // The frame as drawn so far, rows from the top, opaque.
  bool read_pixels(Image& out) override;
  void invalidate_device_objects() override;

  // How pictures are sampled by the quads drawn from now on.
  void set_filter(TextureFilter filter) { filter_ = filter; }
  TextureFilter filter() const { return filter_; }

  // Draw calls of the frame since begin_frame().
  int draw_calls() const { return draw_calls_; }
  // Pictures uploaded since the renderer was made (or its device objects last invalidated).
  int texture_uploads() const { return texture_uploads_; }
  // The device's largest texture side; 0 before the first frame.
  int max_texture_size() const { return max_texture_size_; }

 private:
  struct Device;  // the GL objects and the frame's vertices
  // The window's size in whole pixels.
  int width() const;
  int height() const;
  void flush();

  std::unique_ptr<Device> device_;
  TextureFilter filter_ = TextureFilter::nearest;
  int draw_calls_ = 0;
  int texture_uploads_ = 0;
  int max_texture_size_ = 0;
};

}  // namespace pw
