/*
 * Collects the recipes of all picture modules on first use and finds them by exact name through a
 * hash index. The list does not change afterwards, so pointers from find_recipe stay valid while
 * the program runs.
 */
#include "recipes.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace assetgen {
namespace {

struct Registry {
  std::vector<Recipe> recipes;
  std::unordered_map<std::string, std::size_t> index;
};

const Registry& registry() {
  static const Registry reg = [] {
    Registry r;
    add_screen_recipes(r.recipes);
    add_kid_recipes(r.recipes);
    add_dog_recipes(r.recipes);
    add_face_recipes(r.recipes);
    add_makeover_recipes(r.recipes);
    add_dirt_recipes(r.recipes);
    add_dressup_recipes(r.recipes);
    add_icon_recipes(r.recipes);
    // Runs after the last module has added its recipes, because the index stores positions in the
    // finished vector.
    for (std::size_t i = 0; i < r.recipes.size(); ++i)
      if (!r.index.emplace(r.recipes[i].name, i).second)
        throw std::logic_error("two recipes for " + r.recipes[i].name);
    return r;
  }();
  return reg;
}

}  // namespace

const std::vector<Recipe>& all_recipes() { return registry().recipes; }

const Recipe* find_recipe(std::string_view name) {
  const auto& reg = registry();
  auto it = reg.index.find(std::string(name));
  return it == reg.index.end() ? nullptr : &reg.recipes[it->second];
}

}  // namespace assetgen
