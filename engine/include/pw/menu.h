#pragma once
// Menus of image items. A touch that begins on an enabled item of a visible menu belongs to that
// menu: the topmost such item takes it and shows its selected picture, and the item's callback
// fires when the touch ends inside the same item.
#include "pw/node.h"
#include "pw/texture.h"

#include <functional>
#include <initializer_list>

namespace pw {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem*)>;
  static std::shared_ptr<MenuItem> create(const std::string& normal, const std::string& selected,
                                          Callback callback);
  // The same with pictures already loaded (or made in memory); `selected` may be null.
  static std::shared_ptr<MenuItem> create(TexturePtr normal, TexturePtr selected, Callback callback);
  NodeKind kind() const override { return NodeKind::item; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool selected() const { return selected_; }
  void set_selected(bool on) { selected_ = on; }
  // Fires the callback (the menu does this on release).
  void activate();
  void set_callback(Callback cb) { callback_ = std::move(cb); }

  // Replacing the normal picture; the content size follows the new picture.
  void set_normal_image(const std::string& file);
  void set_selected_image(const std::string& file);
  void set_disabled_image(const std::string& file);
  void set_normal_texture(TexturePtr texture);
  // The file name of the picture shown now.
  const std::string& image_name() const;
  const Texture* shown_texture() const;
  // Whether a point in world coordinates falls on the item.
  bool hit(Vec2 world) const;

 protected:
  void draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const override;

 private:
  TexturePtr normal_, selected_tex_, disabled_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class Menu : public Node {
 public:
  Menu();
  static std::shared_ptr<Menu> create(std::initializer_list<std::shared_ptr<MenuItem>> items = {});
  NodeKind kind() const override { return NodeKind::menu; }
  MenuItem* add_item(std::shared_ptr<MenuItem> item, int z = 0, int tag = -1);

  bool enabled() const { return enabled_; }
  void set_enabled(bool on) { enabled_ = on; }

 private:
  bool enabled_ = true;
};

}  // namespace pw
