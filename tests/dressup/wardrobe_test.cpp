// Trying clothes on, tap by tap: the item cycles of every category for girls and boys, the hidden
// accessories, the hint hand, the spoken lines, the clicks, sparkles, wiggles and re-arming, the
// menu that opens by itself, the touch count and the gaze.
#include "dressup_support.h"

#include "pw/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace dressup_test;

namespace {

std::string item(const char* pattern, int n) {
  char file[64];
  std::snprintf(file, sizeof file, pattern, n);
  return file;
}

// What one category shows after each tap: the picture and the counter.
struct Step {
  int item;
  int counter;
};

// From item 1: items 2 to 10, then the counter resets to 1 with item 10 still showing, then 2.
std::vector<Step> ten_item_cycle() {
  std::vector<Step> steps;
  for (int k = 2; k <= 10; ++k) steps.push_back({k, k});
  steps.push_back({10, 1});
  steps.push_back({2, 2});
  return steps;
}

TEST(Wardrobe, EveryCategoryCyclesThroughItsItemsForGirlsAndBoys) {
  struct Case {
    int character;
    Category category;
    const char* pattern;
    std::vector<Step> steps;
  };
  // The girls' trousers alternate: 2, then the counter goes to 0 with 2 showing, then 1, 2, 0 ...
  const std::vector<Step> girls_trousers = {{2, 2}, {2, 0}, {1, 1}, {2, 2}, {2, 0}, {1, 1}};
  const std::vector<Case> cases = {
      {1, Category::top, "Frock_0%d.png", ten_item_cycle()},
      {2, Category::trousers, "Pant_0%d.png", girls_trousers},
      {1, Category::trousers, "Pant_0%d.png", girls_trousers},
      {3, Category::top, "Boy_Shart_0%d.png", ten_item_cycle()},
      {4, Category::trousers, "Boy_Pants_0%d.png", ten_item_cycle()},
      {2, Category::hat, "changes_Hat_0%d.png", ten_item_cycle()},
      {3, Category::goggles, "goggle_0%d.png", ten_item_cycle()},
      {4, Category::shoes, "Shose_image_0%d.png", ten_item_cycle()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name_of(c.category)) + " of character " + std::to_string(c.character));
    DressupScene t;
    Dressup_Playarea* d = t.enter_ready(c.character);
    pw::Sprite* piece = d->outfit_sprite(c.category);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->image_name(), item(c.pattern, 1));
    const pw::Size size = piece->content_size();
    int tap = 0;
    for (const Step& s : c.steps) {
      ++tap;
      t.tap_category_and_rearm(c.category);
      EXPECT_EQ(piece->image_name(), item(c.pattern, s.item)) << "tap " << tap;
      EXPECT_EQ(d->category_counter(c.category), s.counter) << "tap " << tap;
    }
    // An image swap keeps the sprite's size; no other category moved.
    EXPECT_EQ(piece->content_size(), size);
    for (Category other : kCategories) {
      if (other == c.category) continue;
      EXPECT_EQ(d->category_counter(other), 1) << name_of(other);
    }
  }
}

TEST(Wardrobe, HatGogglesAndShoesAppearAtTheirOwnFirstTapAndPop) {
  for (Category c : {Category::hat, Category::goggles, Category::shoes}) {
    SCOPED_TRACE(name_of(c));
    DressupScene t;
    Dressup_Playarea* d = t.enter_ready(2);
    t.tap_category(c);
    for (Category a : {Category::hat, Category::goggles, Category::shoes})
      EXPECT_EQ(d->outfit_sprite(a)->visible(), a == c) << name_of(a);
    // The new item pops: up to 1.05 of the mean scale in 0.3 s, back in 0.3 s, from the frame the
    // finger came down (the tap's release is a frame later).
    pw::Sprite* s = d->outfit_sprite(c);
    t.run.seconds(0.3 - 2.0 / 60);
    EXPECT_NEAR(s->scale(), 1.05f * t.mean(), 0.002);
    t.run.seconds(0.3);
    EXPECT_NEAR(s->scale(), t.mean(), 1e-4);
  }
  // The top and trousers do not pop.
  DressupScene t;
  Dressup_Playarea* d = t.enter_ready(3);
  t.tap_category(Category::top);
  t.run.seconds(0.28);
  EXPECT_FLOAT_EQ(d->boy_shirt->scale_x(), 1.1f);
}

TEST(Wardrobe, TheHintHandGoesAtTheFirstCategoryTapOnly) {
  for (Category c : kCategories) {
    DressupScene t;
    Dressup_Playarea* d = t.enter_ready(1);
    t.tap_nothing();
    t.run.seconds(0.3);
    EXPECT_TRUE(d->hint_hand->visible());
    t.tap_category(c);
    EXPECT_FALSE(d->hint_hand->visible()) << name_of(c);
  }
}

// A seed whose first draw gives `outcome` modulo 10.
std::uint32_t seed_for(unsigned outcome) {
  for (std::uint32_t s = 1;; ++s) {
    pw::Random r(s);
    if (r.next_u32() % 10 == outcome) return s;
  }
}

TEST(Wardrobe, SpokenLinesComeOnlyOnEveryTenthTouchAndForListedOutcomes) {
  struct Row {
    Category category;
    std::vector<const char*> lines;  // by outcome 0 to 3
  } rows[] = {
      {Category::top,
       {"can i have some cool trousers.mp3", "i need a colourful top.mp3", "i need a colourful t-shirt.mp3", "lovely.mp3"}},
      {Category::trousers,
       {"can i have a matching bottom.mp3", "can i have a matching bottom.mp3", "can i have a matching bottom.mp3",
        "so different.mp3"}},
      {Category::hat, {"can i have a smart cap.mp3", "i need a nice hat.mp3", "can i have a smart cap.mp3", "i look so cool.mp3"}},
      {Category::goggles, {"i need some cool glares.mp3", "wonderful.mp3", nullptr, nullptr}},
      {Category::shoes, {"i want to look smart today.mp3", "i am ready.mp3", nullptr, nullptr}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(name_of(row.category));
    DressupScene t;
    Dressup_Playarea* d = t.enter_ready(3);
    for (unsigned outcome = 0; outcome < 10; ++outcome) {
      // The touch count is a multiple of 10 here: the draw decides.
      ASSERT_EQ(d->touch_count % 10, 0);
      pw::game_random().seed_with(seed_for(outcome));
      t.clear();
      t.tap_category(row.category);
      std::vector<std::string> want;
      const char* line = outcome < 4 ? row.lines[outcome] : nullptr;
      if (line) want.push_back(line);
      want.push_back("button tap.mp3");
      want.push_back("Partical.mp3");
      EXPECT_EQ(t.effects(), want) << "outcome " << outcome;
      // Nine touches elsewhere bring the count to the next multiple of 10; in between a category
      // tap never speaks, whatever the draw.
      for (int k = 1; k < 10; ++k) {
        if (k == 5) {
          t.run.seconds(0.35);
          pw::game_random().seed_with(seed_for(0));
          t.clear();
          t.tap_category(row.category);
          EXPECT_EQ(t.effects(), (std::vector<std::string>{"button tap.mp3", "Partical.mp3"})) << "touch " << k;
        } else {
          t.tap_nothing();
        }
      }
      t.run.seconds(0.35);
    }
  }
}

TEST(Wardrobe, ATapClicksSparklesWigglesAndTheButtonWaitsBeforeTheNext) {
  struct Case {
    Category category;
    pw::Vec2 button_sparkle, item_sparkle;
    bool item_scaled;
  } cases[] = {
      {Category::top, {900, 860}, {400, 500}, true},      {Category::trousers, {900, 707}, {397, 337}, true},
      {Category::hat, {900, 550}, {380, 875}, false},     {Category::goggles, {900, 398}, {393, 735}, true},
      {Category::shoes, {900, 236}, {407, 175}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.category));
    DressupScene t({720, 1280});
    Dressup_Playarea* d = t.enter_ready(3);
    t.tap_nothing();  // touch count 1: no spoken line
    t.run.seconds(0.5);
    t.clear();
    pw::Sprite* icon = d->category_icons[wardrobe::index_of(c.category)];

    // Finger down: the click and the burst sound at once, the button's sparkle 0.1 s later.
    t.run.down(t.run.to_view(t.on_button(c.category)));
    t.run.frames(1);
    EXPECT_EQ(t.effects(), (std::vector<std::string>{"button tap.mp3", "Partical.mp3"}));
    EXPECT_TRUE(particle_systems(d).empty());
    t.run.seconds(0.1);
    auto bursts = particle_systems(d);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->file(), "mainMenuSelectingSceneBehindButton.plist");
    expect_near(bursts[0]->position(), t.design(c.button_sparkle.x, c.button_sparkle.y));
    EXPECT_FLOAT_EQ(bursts[0]->scale(), t.mean());
    EXPECT_EQ(bursts[0]->z_order(), 3);
    EXPECT_EQ(d->newest_sparkle(), bursts[0]);

    // Finger up: the item's two sparkles 0.1 s later, and the button wiggles.
    t.run.up(t.run.to_view(t.on_button(c.category)));
    t.run.frames(1);
    const double released = pw::Director::shared().game_time();
    EXPECT_FALSE(d->category_flag(c.category));
    t.run.seconds(0.1);
    bursts = particle_systems(d);
    ASSERT_EQ(bursts.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
      EXPECT_EQ(bursts[i]->file(), i == 1 ? "Dressup_Particle.plist" : "curedParticles.plist");
      expect_near(bursts[i]->position(), t.design(c.item_sparkle.x, c.item_sparkle.y));
      EXPECT_FLOAT_EQ(bursts[i]->scale(), c.item_scaled ? t.mean() : 1.0f);
    }
    EXPECT_EQ(d->newest_sparkle(), bursts[2]);

    // Within 0.3 s of the release the button ignores a tap; after that it takes one.
    const int counter = d->category_counter(c.category);
    t.clear();
    t.tap_category(c.category);
    EXPECT_TRUE(t.effects().empty());
    EXPECT_EQ(d->category_counter(c.category), counter);
    t.until(released + 0.5);
    EXPECT_NEAR(icon->rotation(), 30, 1.5);
    t.until(released + 1.0);
    EXPECT_NEAR(icon->rotation(), 0, 1.5);
    t.tap_category(c.category);
    EXPECT_EQ(t.effects(), (std::vector<std::string>{"button tap.mp3", "Partical.mp3"}));
    EXPECT_EQ(d->category_counter(c.category), counter + 1);

    // Finished bursts leave the scene; the handle to the newest then reads null.
    t.run.seconds(4);
    EXPECT_TRUE(particle_systems(d).empty());
    EXPECT_EQ(d->newest_sparkle(), nullptr);
  }
}

// The fold-out menu opens by itself after every counter has passed 1, once per scene.
TEST(Wardrobe, TheMenuOpensByItselfOnceAllFiveCategoriesWereUsed) {
  using C = Category;
  struct Case {
    const char* name;
    int character;
    std::vector<C> before;  // taps after which the menu must still be closed
    std::vector<C> opening;  // the taps that then open it (only the last one does)
  } cases[] = {
      {"one of each", 1, {C::top, C::trousers, C::hat, C::goggles}, {C::shoes}},
      {"a wrapped top waits for the next top",
       3,
       {C::top, C::top, C::top, C::top, C::top, C::top, C::top, C::top, C::top, C::top, C::trousers, C::hat,
        C::goggles, C::shoes},
       {C::top}},
      {"girls' trousers at 0 and then 1 wait for 2",
       2,
       {C::trousers, C::trousers, C::top, C::hat, C::goggles, C::shoes, C::trousers},
       {C::trousers}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DressupScene t;
    Dressup_Playarea* d = t.enter_ready(c.character);
    for (C cat : c.before) t.tap_category_and_rearm(cat);
    EXPECT_TRUE(d->menu_reveal_pending);
    expect_near(d->home_menu->position(), t.design(50, 960));
    for (C cat : c.opening) t.tap_category(cat);
    EXPECT_FALSE(d->menu_reveal_pending);
    EXPECT_GT(d->home_menu->running_action_count(), 0u);
    t.run.seconds(2.0);
    expect_near(d->home_menu->position(), t.design(50, 870), 0.01f);
    expect_near(d->sound_menu->position(), t.design(50, 770), 0.01f);
    expect_near(d->setting_menu->position(), t.design(50, 960));
    EXPECT_EQ(menu_close, 1);  // not yet settled open
    t.run.seconds(1.0);
    EXPECT_EQ(menu_close, 0);
    EXPECT_FALSE(menu_close_flag);

    // Folded away with the settings button, it stays closed through more taps of every category.
    t.tap(d->setting_item);
    t.run.seconds(2.1);
    EXPECT_EQ(menu_close, 1);
    EXPECT_TRUE(menu_close_flag);
    for (C cat : kCategories) t.tap_category_and_rearm(cat);
    t.run.seconds(2.5);
    expect_near(d->home_menu->position(), t.design(50, 960), 0.01f);
    EXPECT_EQ(menu_close, 1);
  }
}

TEST(Wardrobe, EveryTouchEndCountsAndMovesDriveTheGaze) {
  DressupScene t;
  Dressup_Playarea* d = t.enter(1);
  CharacterRig& rig = *d->rig;
  const pw::Vec2 eye_home = rig.eyeball_L_home, face_home = rig.face_home, ear_home = rig.ear_L_home;
  expect_near(rig.eyeball_L->position(), eye_home);

  // The finger goes down on the floor: no gaze yet.
  const pw::Vec2 p{700, 100};
  t.run.down(t.run.to_view(p));
  t.run.frames(1);
  expect_near(rig.eyeball_L->position(), eye_home);
  // A move pulls the eyeballs 2 % of the way to the finger and pushes face and left ear away.
  const pw::Vec2 q{100, 950};
  t.run.move(t.run.to_view(q));
  t.run.frames(1);
  expect_near(rig.eyeball_L->position(), eye_home + (q - eye_home) * 0.02f, 0.01f);
  expect_near(rig.eyeball_R->position(), rig.eyeball_R_home + (q - rig.eyeball_R_home) * 0.02f, 0.01f);
  expect_near(rig.face->position(), face_home - (q - face_home) * 0.005f, 0.01f);
  expect_near(rig.ear_L->position(), ear_home - (q - ear_home) * 0.005f, 0.01f);
  expect_near(d->touch_point, q);
  EXPECT_EQ(d->touch_count, 0);
  // The release counts the touch and lets everything glide home.
  t.run.up(t.run.to_view(q));
  t.run.frames(1);
  EXPECT_EQ(d->touch_count, 1);
  t.run.seconds(0.2);
  expect_near(rig.eyeball_L->position(), eye_home, 0.01f);
  t.run.seconds(0.8);
  expect_near(rig.face->position(), face_home, 0.01f);
  expect_near(rig.ear_L->position(), ear_home, 0.01f);
  // Each of the three events wrote the touch to the log.
  int posx = 0;
  for (const auto& l : t.lines)
    if (l.rfind("posx->", 0) == 0) ++posx;
  EXPECT_EQ(posx, 3);
  EXPECT_TRUE(t.logged("posx->100,posy->950"));

  // A touch the settings button takes is the menu's: the scene does not count it.
  t.run.seconds(2);
  t.tap(d->setting_item);
  EXPECT_EQ(d->touch_count, 1);
  t.tap_nothing();
  EXPECT_EQ(d->touch_count, 2);
}

// A finger's touch is lowered by 44 design units (scaled with the window) before the scene tests
// it, so a touch just above a button hits it and one on its lower part does not; a mouse pointer's
// touch is taken where it is.
TEST(Wardrobe, TheHitTestLowersFingerTouchesBy44DesignUnits) {
  struct Case {
    const char* where;
    float from_top;     // raw touch relative to the box's top edge (design units, up is +)
    float from_bottom;  // ... or to its bottom edge; NaN for the other one
    pw::TouchSource source;
    bool hits;
  } cases[] = {
      {"finger 40 above the top", 40, NAN, pw::TouchSource::finger, true},
      {"finger 48 above the top", 48, NAN, pw::TouchSource::finger, false},
      {"finger 40 above the bottom", NAN, 40, pw::TouchSource::finger, false},
      {"finger 48 above the bottom", NAN, 48, pw::TouchSource::finger, true},
      {"mouse 4 below the top", -4, NAN, pw::TouchSource::mouse, true},
      {"mouse 4 above the top", 4, NAN, pw::TouchSource::mouse, false},
      {"mouse 4 above the bottom", NAN, 4, pw::TouchSource::mouse, true},
      {"mouse 4 below the bottom", NAN, -4, pw::TouchSource::mouse, false},
  };
  for (pw::Size window : {pw::Size{768, 1024}, pw::Size{576, 768}, pw::Size{1080, 1440}}) {
    const float unit = window.height / 1024;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.where) + " at " + std::to_string(int(window.width)));
      DressupScene t(window);
      Dressup_Playarea* d = t.enter_ready(3);
      t.tap_nothing();  // no spoken line
      t.run.seconds(0.4);
      const pw::Rect box = d->category_icons[wardrobe::index_of(Category::hat)]->bounding_box();
      const float y = std::isnan(c.from_top) ? box.min_y() + c.from_bottom * unit : box.max_y() + c.from_top * unit;
      t.clear();
      t.run.tap_engine({box.mid_x(), y}, 0, c.source);
      EXPECT_EQ(hat_click, c.hits ? 2 : 1);
      EXPECT_EQ(t.effects().size(), c.hits ? 2u : 0u);
    }
  }
}

TEST(Wardrobe, TheGogglesTapWritesItsCounter) {
  DressupScene t;
  t.enter_ready(4);
  t.tap_category_and_rearm(Category::goggles);
  t.tap_category_and_rearm(Category::goggles);
  EXPECT_TRUE(t.logged("goo=2"));
  EXPECT_TRUE(t.logged("goo=3"));
}

}  // namespace
