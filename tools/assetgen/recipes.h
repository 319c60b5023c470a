#pragma once
// Every picture the generator knows how to draw, gathered from the picture modules.
#include "canvas.h"

#include <string_view>
#include <vector>

namespace assetgen {

// All recipes, built once; names are unique.
const std::vector<Recipe>& all_recipes();
const Recipe* find_recipe(std::string_view name);

// The picture modules, one per part of the game.
void add_screen_recipes(std::vector<Recipe>& out);    // splash, title, language popup, level and character screens
void add_kid_recipes(std::vector<Recipe>& out);       // the four children's rig parts
void add_dog_recipes(std::vector<Recipe>& out);       // the dog's rig parts
void add_face_recipes(std::vector<Recipe>& out);      // mouths, eyelid frames and eyes of all five
void add_makeover_recipes(std::vector<Recipe>& out);  // bathroom, tray, tools, magnified hand and paw
void add_dirt_recipes(std::vector<Recipe>& out);      // dirt, clothes and overlays of the makeover
void add_dressup_recipes(std::vector<Recipe>& out);   // room, category buttons and wardrobe items
void add_icon_recipes(std::vector<Recipe>& out);      // the desktop program's icon

}  // namespace assetgen
