/*
 * Implements clickable items and the menu that holds them. An item picks one texture from its
 * enabled and selected state, and drawing and image_name() both go through that choice, so they
 * agree. Its content size follows the normal texture alone, and hit testing and the drawn quad use
 * that size whichever texture is shown.
 */
#include "pw/menu.h"

#include "pw/director.h"
#include "pw/sprite.h"

#include <cmath>

namespace pw {

std::shared_ptr<MenuItem> MenuItem::create(const std::string& normal, const std::string& selected, Callback callback) {
  auto item = std::make_shared<MenuItem>();
  item->set_normal_image(normal);
  if (!selected.empty()) item->set_selected_image(selected);
  item->callback_ = std::move(callback);
  return item;
}

std::shared_ptr<MenuItem> MenuItem::create(TexturePtr normal, TexturePtr selected, Callback callback) {
  auto item = std::make_shared<MenuItem>();
  item->set_normal_texture(std::move(normal));
  item->selected_tex_ = std::move(selected);
  item->callback_ = std::move(callback);
  return item;
}

void MenuItem::set_enabled(bool on) {
  enabled_ = on;
  // Enabling the item again does not bring the selection back.
  if (!on) selected_ = false;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  auto self = shared_from_this();  // the callback may remove the item
  // Calling a copy keeps the running function alive even if callback_ is replaced during the call.
  auto cb = callback_;
  cb(this);
}

void MenuItem::set_normal_image(const std::string& file) { set_normal_texture(TextureCache::shared().get(file)); }

void MenuItem::set_normal_texture(TexturePtr texture) {
  normal_ = texture ? std::move(texture) : TextureCache::shared().placeholder();
  set_content_size({static_cast<float>(normal_->width()), static_cast<float>(normal_->height())});
}

void MenuItem::set_selected_image(const std::string& file) { selected_tex_ = TextureCache::shared().get(file); }
void MenuItem::set_disabled_image(const std::string& file) { disabled_ = TextureCache::shared().get(file); }

// A state without its own texture falls through: a disabled item with no disabled image shows the
// normal one, since disabling also cleared the selection.
const Texture* MenuItem::shown_texture() const {
  if (!enabled_ && disabled_) return disabled_.get();
  if (selected_ && selected_tex_) return selected_tex_.get();
  return normal_.get();
}

const std::string& MenuItem::image_name() const {
  static const std::string none;
  const Texture* t = shown_texture();
  return t ? t->name() : none;
}

bool MenuItem::hit(Vec2 world) const {
  // A node scaled to nothing covers no point (its transform has no inverse).
  Affine m = node_to_world();
  if (m.a * m.d - m.b * m.c == 0) return false;
  Vec2 local = m.inverse().apply(world);
  Size c = content_size();
  return local.x >= 0 && local.y >= 0 && local.x <= c.width && local.y <= c.height;
}

void MenuItem::draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const {
  const Texture* t = shown_texture();
  if (!t) return;
  auto a = static_cast<std::uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
  // Opacity under about 0.002 rounds to alpha 0, and no quad is emitted.
  if (a == 0) return;
  Color c = color();
  c.a = a;
  out.push_back(make_quad(to_world, content_size(), t, c, BlendFunc::alpha()));
}

Menu::Menu() {
  use_window_as_content();
  Size w = Director::shared().window_size();
  // Puts the menu's local origin at the window centre: in an 800 by 600 window, an item at (0, 0)
  // sits at (400, 300) if nothing above it is moved or scaled.
  set_position(w.width / 2, w.height / 2);
}

std::shared_ptr<Menu> Menu::create(std::initializer_list<std::shared_ptr<MenuItem>> items) {
  auto m = std::make_shared<Menu>();
  for (const auto& i : items) m->add_item(i);
  return m;
}

MenuItem* Menu::add_item(std::shared_ptr<MenuItem> item, int z, int tag) {
  // Overwrites any earlier position, so place an item after adding it. The item must not be null.
  item->set_position(0, 0);
  return add_child(std::move(item), z, tag);
}

}  // namespace pw
