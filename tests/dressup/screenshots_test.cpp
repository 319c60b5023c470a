// Screenshots of the dress-up scene for each child at two window sizes, drawn by the real renderer
// into the build tree for a person to look at: as the scene settles, and dressed with the menu
// folded out. Each is also checked where the elements must be.
#include "dressup_support.h"

#include "pw/dump.h"
#include "pw/image.h"
#include "pw/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace dressup_test;

namespace {

pw::Image draw(const pw::HeadlessRun& run, pw::Size window) {
  auto renderer = pw::SdlRenderer::create_offscreen(static_cast<int>(window.width), static_cast<int>(window.height));
  pw::Image img;
  if (!renderer) return img;
  renderer->begin_frame(window);
  auto quads = run.quads();
  renderer->draw(quads);
  renderer->end_frame();
  renderer->read_pixels(img);
  return img;
}

// At a point in engine coordinates (origin bottom left).
pw::Color pixel(const pw::Image& img, pw::Vec2 p) {
  int px = static_cast<int>(p.x), py = img.height - 1 - static_cast<int>(p.y);
  const std::uint8_t* c = &img.rgba[static_cast<std::size_t>((py * img.width + px) * 4)];
  return {c[0], c[1], c[2], c[3]};
}

int difference(pw::Color a, pw::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The share of the pixels inside `box` (engine coordinates) that differ between two pictures.
double changed_share(const pw::Image& a, const pw::Image& b, const pw::Rect& box) {
  int changed = 0, all = 0;
  for (int y = static_cast<int>(box.min_y()) + 1; y < static_cast<int>(box.max_y()) && y < a.height; y += 2)
    for (int x = static_cast<int>(box.min_x()) + 1; x < static_cast<int>(box.max_x()) && x < a.width; x += 2) {
      if (x < 0 || y < 0) continue;
      ++all;
      if (difference(pixel(a, {float(x), float(y)}), pixel(b, {float(x), float(y)})) > 30) ++changed;
    }
  return all ? double(changed) / all : 0;
}

void save(const pw::Image& img, const std::string& name, pw::Size window) {
  std::filesystem::create_directories(PW_SHOTS_DIR);
  std::string file = std::string(PW_SHOTS_DIR) + "/" + name + "_" + std::to_string(static_cast<int>(window.width)) +
                     "x" + std::to_string(static_cast<int>(window.height)) + ".png";
  EXPECT_TRUE(pw::write_png(img, file)) << file;
}

TEST(DressupScreenshots, EachChildSettledAndDressedAtTwoWindowSizes) {
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{720, 1280}}) {
    for (int character = 1; character <= 4; ++character) {
      SCOPED_TRACE("character " + std::to_string(character) + " at " + std::to_string(int(window.width)));
      DressupScene t(window);
      t.enter(character);
      pw::Image first = draw(t.run, window);
      ASSERT_EQ(first.width, static_cast<int>(window.width));
      // Boards down, buttons in, the hand showing; before the first random expression.
      t.until(3.0);
      pw::Image settled = draw(t.run, window);
      save(settled, "dressup_child" + std::to_string(character), window);
      for (const auto& b : wardrobe::kButtons) {
        EXPECT_GT(difference(pixel(first, t.design(693, b.button_y)), pixel(settled, t.design(693, b.button_y))), 30)
            << b.image;
      }
      EXPECT_GT(difference(pixel(first, t.design(634, 807)), pixel(settled, t.design(634, 807))), 30) << "hand";

      // Every category three times: the menu folds out by itself; hat, goggles and shoes appear.
      for (int round = 0; round < 3; ++round)
        for (Category c : kCategories) t.tap_category_and_rearm(c);
      t.run.seconds(3.5);
      pw::Image dressed = draw(t.run, window);
      save(dressed, "dressup_child" + std::to_string(character) + "_dressed", window);
      Dressup_Playarea* d = t.scene();
      for (const pw::Node* n : {static_cast<const pw::Node*>(d->home_item), static_cast<const pw::Node*>(d->sound_item),
                                static_cast<const pw::Node*>(d->hat), static_cast<const pw::Node*>(d->goggles),
                                static_cast<const pw::Node*>(d->shoes), static_cast<const pw::Node*>(d->outfit_sprite(Category::top))})
        EXPECT_GT(changed_share(settled, dressed, n->world_box()), 0.1) << pw::shown_image(*n);
    }
  }
}

}  // namespace
