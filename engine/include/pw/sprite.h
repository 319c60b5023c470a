#pragma once
// A node showing one picture. Its content size is the picture's size; an image swap keeps the
// content size and draws the new picture into it, a frame (animations) brings its own size.
#include "pw/node.h"
#include "pw/texture.h"

namespace pw {

class Sprite : public Node {
 public:
  static std::shared_ptr<Sprite> create(const std::string& file);
  static std::shared_ptr<Sprite> create(TexturePtr texture);
  NodeKind kind() const override { return NodeKind::sprite; }

  const Texture* texture() const { return texture_.get(); }
  const TexturePtr& texture_ptr() const { return texture_; }
  // The file name of the picture shown now.
  const std::string& image_name() const;
  // Image swap: another picture, same content size.
  void set_image(const std::string& file);
  void set_texture(TexturePtr texture);
  // A frame of an animation: the picture and its own size.
  void set_frame(TexturePtr texture);

  bool flipped_x() const { return flip_x_; }
  bool flipped_y() const { return flip_y_; }
  void set_flip_x(bool f) { flip_x_ = f; }
  void set_flip_y(bool f) { flip_y_ = f; }
  BlendFunc blend() const { return blend_; }
  void set_blend(BlendFunc b) { blend_ = b; }

 protected:
  void draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const override;

 private:
  TexturePtr texture_;
  bool flip_x_ = false, flip_y_ = false;
  BlendFunc blend_ = BlendFunc::alpha();
};

// The four corners of (0, 0, size) through `m` (bottom left, bottom right, top right, top left),
// with uv for an unflipped picture; shared by sprites, items and particles.
Quad make_quad(const Affine& m, Size size, const Texture* texture, Color color, BlendFunc blend,
               bool flip_x = false, bool flip_y = false);

}  // namespace pw
