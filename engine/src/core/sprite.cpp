/*
 * Builds textured quads and draws a sprite as one of them. A sprite shares ownership of its
 * texture, but the quad appended by draw_self holds a raw pointer, so the texture must outlive the
 * quads. Setting a frame also adopts the texture's size, while setting an image or texture keeps
 * the current size.
 */
#include "pw/sprite.h"

#include <cmath>

namespace pw {

Quad make_quad(const Affine& m, Size size, const Texture* texture, Color color, BlendFunc blend, bool flip_x,
               bool flip_y) {
  Quad q;
  q.corner[0] = m.apply(Vec2{0, 0});
  q.corner[1] = m.apply(Vec2{size.width, 0});
  q.corner[2] = m.apply(Vec2{size.width, size.height});
  q.corner[3] = m.apply(Vec2{0, size.height});
  // Flipping swaps texture coordinates and leaves the corners alone: flip_x makes u0 = 1 and u1 =
  // 0.
  float u0 = flip_x ? 1.0f : 0.0f, u1 = 1.0f - u0;
  float vb = flip_y ? 0.0f : 1.0f, vt = 1.0f - vb;  // v = 0 is the top row
  q.uv[0] = {u0, vb};
  q.uv[1] = {u1, vb};
  q.uv[2] = {u1, vt};
  q.uv[3] = {u0, vt};
  q.color = color;
  q.blend = blend;
  q.texture = texture;
  return q;
}

static std::uint8_t to_alpha(float opacity) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

std::shared_ptr<Sprite> Sprite::create(const std::string& file) { return create(TextureCache::shared().get(file)); }

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture) {
  auto s = std::make_shared<Sprite>();
  s->set_frame(std::move(texture));
  return s;
}

const std::string& Sprite::image_name() const {
  static const std::string none;
  return texture_ ? texture_->name() : none;
}

void Sprite::set_image(const std::string& file) { set_texture(TextureCache::shared().get(file)); }

void Sprite::set_texture(TexturePtr texture) { texture_ = std::move(texture); }

void Sprite::set_frame(TexturePtr texture) {
  texture_ = std::move(texture);
  if (texture_)
    set_content_size({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void Sprite::draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const {
  if (!texture_) return;
  std::uint8_t a = to_alpha(opacity);
  // Zero alpha hides the sprite only when the blend multiplies by it; other blends would still add
  // colour.
  if (a == 0 && blend_.multiplies_source_alpha()) return;
  Color c = color();
  c.a = a;
  out.push_back(make_quad(to_world, content_size(), texture_.get(), c, blend_, flip_x_, flip_y_));
}

}  // namespace pw
