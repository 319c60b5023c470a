// Trying clothes on: the outfit sprites in the rig's layers, the category taps with their sounds,
// spoken lines, sparkles and wiggles, the automatic opening of the fold-out menu, and the gaze that
// every move and release drives.
#include "dressup/Dressup_Playarea.h"

#include "shell/Globals.h"

#include "pw/action.h"
#include "pw/audio.h"
#include "pw/log.h"
#include "pw/particle_library.h"
#include "pw/random.h"
#include "pw/texture.h"

#include <cstdio>

using namespace wardrobe;

namespace {

// The three one-shot timers of each category, by name: the sparkle behind its button, the sparkle
// on its item, and its button accepting taps again. A name is the timer's identity on the scene, so
// a tap while one is pending leaves that one as it is.
struct CategoryTimers {
  const char* button_sparkle;
  const char* item_sparkle;
  const char* rearm;
};
constexpr std::array<CategoryTimers, kCategoryCount> kTimers = {{
    {"button1_particles", "shirt_particles", "shirt_flag_true"},
    {"button2_particles", "pant_particles", "paint_flag_true"},
    {"button3_particles", "hat_particles", "hat_flag_true"},
    {"button4_particles", "googles_particles", "goggle_flag_true"},
    {"button5_particles", "shoes_particles", "shoes_flag_true"},
}};

// Hat, goggles and shoes start hidden and appear at their first tap; their item pops when it
// changes.
bool is_accessory(Category c) { return c == Category::hat || c == Category::goggles || c == Category::shoes; }

constexpr float kSparkleDelay = 0.1f, kRearmDelay = 0.3f;

}  // namespace

std::string wardrobe::item_picture(const OutfitPiece& piece, int item) {
  char file[64];
  std::snprintf(file, sizeof file, piece.pattern, item);
  return file;
}

// ---------------------------------------------------------------- by category

pw::Sprite* Dressup_Playarea::outfit_sprite(Category c) const {
  switch (c) {
    case Category::top: return is_girl() ? frock : boy_shirt;
    case Category::trousers: return is_girl() ? girl_pants : boy_pants;
    case Category::hat: return hat;
    case Category::goggles: return goggles;
    case Category::shoes: break;
  }
  return shoes;
}

bool& Dressup_Playarea::category_flag(Category c) {
  switch (c) {
    case Category::top: return shirt_flag;
    case Category::trousers: return paint_flag;
    case Category::hat: return hat_flag;
    case Category::goggles: return goggle_flag;
    case Category::shoes: break;
  }
  return shoes_flag;
}

int& Dressup_Playarea::category_counter(Category c) const {
  switch (c) {
    case Category::top: return shirt_click;
    case Category::trousers: return paint_click;
    case Category::hat: return hat_click;
    case Category::goggles: return goggle_click;
    case Category::shoes: break;
  }
  return shoes_click;
}

int Dressup_Playarea::item_count(Category c) const { return outfit_piece(c, is_girl()).items; }

// ---------------------------------------------------------------- the outfit

void Dressup_Playarea::create_outfit() {
  auto make = [this](Category c) {
    const OutfitPiece& piece = outfit_piece(c, is_girl());
    int item = category_counter(c);
    // The girls' trousers count 0 right after they wrapped, while item 2 still shows.
    if (item == 0 && c == Category::trousers && is_girl()) item = 2;
    if (item < 1 || item > piece.items) {
      pw::log_warning("Dressup_Playarea: item %d of \"%s\" does not exist; showing item 1", item, piece.pattern);
      item = 1;
    }
    auto sprite = pw::Sprite::create(item_picture(piece, item));
    if (piece.mean_scale)
      sprite->set_scale(mean_scale());
    else
      sprite->set_scale(piece.fx * scale_x, piece.fy * scale_y);
    sprite->set_position(design(piece.at.x, piece.at.y));
    pw::Layer* layer = piece.on_head ? rig->head_layer : rig->body_layer;
    return layer->add_child(sprite, piece.z);
  };
  if (is_girl()) {
    frock = make(Category::top);
    pw::log("Frok x position = %f", frock->position().y);
    girl_pants = make(Category::trousers);
  } else {
    boy_shirt = make(Category::top);
    pw::log("shirt x position = %f", boy_shirt->position().y);
    boy_pants = make(Category::trousers);
  }
  goggles = make(Category::goggles);
  hat = make(Category::hat);
  shoes = make(Category::shoes);
  // Item 1 of an accessory means none chosen yet: the child starts bare-headed and barefoot. Each
  // accessory goes by its own counter, so one that was chosen before stays on when the scene is
  // entered again.
  for (Category c : {Category::hat, Category::goggles, Category::shoes})
    if (category_counter(c) == 1) outfit_sprite(c)->set_visible(false);
}

void Dressup_Playarea::preload_play() {
  auto& cache = pw::TextureCache::shared();
  for (Category c : kCategories) {
    const OutfitPiece& piece = outfit_piece(c, is_girl());
    for (int item = 1; item <= piece.items; ++item) cache.get(item_picture(piece, item));
  }
  pw::ParticleLibrary::shared().get(kButtonSparkleFile);
  for (const char* file : kItemSparkleFiles) pw::ParticleLibrary::shared().get(file);
  cache.preload({"sound-on.png", "sound-off.png"});
}

void Dressup_Playarea::show_item(Category c, int item, bool pop) {
  pw::Sprite* sprite = outfit_sprite(c);
  sprite->set_image(item_picture(outfit_piece(c, is_girl()), item));
  if (pop) {
    const float s = mean_scale();
    sprite->run_action(pw::sequence({pw::scale_to(0.3f, 1.05f * s), pw::scale_to(0.3f, s)}));
  }
}

// ---------------------------------------------------------------- touches

bool Dressup_Playarea::hits(Category c, pw::TouchSource source) const {
  // The lowering makes up for a finger covering the button; a mouse pointer covers nothing.
  const float lowering = source == pw::TouchSource::finger ? kHitLowering * scale_y : 0.0f;
  const pw::Vec2 lowered{touch_point.x, touch_point.y - lowering};
  return category_icons[index_of(c)]->bounding_box().contains(lowered);
}

void Dressup_Playarea::touches_began(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_point = touches.front().location;
  pw::log("posx->%3.0f,posy->%3.0f", touch_point.x, touch_point.y);
  for (Category c : kCategories)
    if (hits(c, touches.front().source) && category_flag(c)) category_tap(c);
}

void Dressup_Playarea::touches_moved(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_point = touches.front().location;
  pw::log("posx->%3.0f,posy->%3.0f", touch_point.x, touch_point.y);
  fun_eyeRotateStart();
  fun_faceRotateStart();
}

void Dressup_Playarea::touches_ended(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_point = touches.front().location;
  pw::log("posx->%3.0f,posy->%3.0f", touch_point.x, touch_point.y);
  fun_eyeRotateStop();
  fun_faceRotateStop();
  for (Category c : kCategories)
    if (hits(c, touches.front().source) && category_flag(c)) category_release(c);
  reveal_menu_once();
  ++touch_count;
}

void Dressup_Playarea::category_tap(Category c) {
  if (is_accessory(c)) outfit_sprite(c)->set_visible(true);
  int& counter = category_counter(c);
  ++counter;
  if (c == Category::goggles) pw::log("goo=%d", counter);
  spoken_line(c);
  auto& audio = pw::Audio::shared();
  audio.play_effect("button tap.mp3");
  schedule_once_named(kTimers[index_of(c)].button_sparkle, [this, c] { button_particles(c); }, kSparkleDelay);
  audio.play_effect("Partical.mp3");
  hint_hand->set_visible(false);
  // The tap after the last item only resets the counter; the picture stays until the next tap.
  // The girls' trousers go back to 0, so that the next tap shows item 1.
  if (counter > item_count(c))
    counter = (c == Category::trousers && is_girl()) ? 0 : 1;
  else
    show_item(c, counter, is_accessory(c));
}

void Dressup_Playarea::category_release(Category c) {
  category_flag(c) = false;
  if (category_counter(c) <= item_count(c)) {
    schedule_once_named(kTimers[index_of(c)].item_sparkle, [this, c] { item_particles(c); }, kSparkleDelay);
    category_icons[index_of(c)]->run_action(pw::sequence({pw::rotate_by(0.5f, 30), pw::rotate_to(0.5f, 0)}));
  }
  schedule_once_named(kTimers[index_of(c)].rearm, [this, c] { category_flag(c) = true; }, kRearmDelay);
}

void Dressup_Playarea::spoken_line(Category c) {
  if (touch_count % 10 != 0) return;
  const char* line = spoken_line_for(c, pw::game_random().next_u32() % 10);
  if (line) pw::Audio::shared().play_effect(line);
}

void Dressup_Playarea::reveal_menu_once() {
  if (!menu_reveal_pending) return;
  for (Category c : kCategories)
    if (category_counter(c) <= 1) return;
  menu_reveal_pending = false;
  drawer->fold_out_quietly(3.0f);
}

// ---------------------------------------------------------------- sparkles

void Dressup_Playarea::add_sparkle(const char* file, pw::Vec2 at, bool scaled) {
  auto sparkle = pw::ParticleSystem::create(file);
  sparkle->set_position(design(at.x, at.y));
  if (scaled) sparkle->set_scale(mean_scale());
  // A burst leaves the scene once its emission has ended and its last particle has died, so that a
  // long session does not pile up finished systems. A file that could not be read gives an empty
  // system: it ends at once.
  sparkle->set_auto_remove(true);
  if (!sparkle->ok()) sparkle->stop_system();
  newest_sparkle_ = sparkle;
  add_child(sparkle, 3);
}

void Dressup_Playarea::button_particles(Category c) {
  add_sparkle(kButtonSparkleFile, kSparkles[index_of(c)].button, true);
}

void Dressup_Playarea::item_particles(Category c) {
  const CategorySparkles& at = kSparkles[index_of(c)];
  for (const char* file : kItemSparkleFiles) add_sparkle(file, at.item, at.item_scaled);
}
