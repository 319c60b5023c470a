// The foam tables against the characters as the game draws them: each bubble of the children's
// tables lies on an opaque pixel of every child's assembled makeover rig, each of the dog's on the
// dog (its shampoo on the head), the points spread over the character without an empty band, a
// hole or a heap, and every drop can be lit by the second rinse. The rigs
// are built and drawn by the real code and the SDL renderer; a picture with the bubbles on each
// character is written for a person to look at.
#include "game_support.h"

#include "makeover/Makeover_Foam.h"
#include "rig/CharacterRig.h"

#include "pw/director.h"
#include "pw/headless.h"
#include "pw/layer.h"
#include "pw/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

using game_test::difference;
using game_test::draw;
using game_test::pixel;

namespace {

constexpr pw::Size kDesign{768, 1024};

// A layer with one makeover rig, set up as the scene does right after building it.
class RigLayer : public pw::Layer {
 public:
  explicit RigLayer(int character) : rig(RigProfile::makeover(), this, character, 1.0f, 1.0f) {}
  CharacterRig rig;
};

// Which design pixels of a character are opaque: the rig drawn over black and over the bathroom
// gives the same colour there and only there.
class Opaque {
 public:
  explicit Opaque(int character) {
    pw::HeadlessRun run(game_test::run_options(kDesign));
    auto scene = pw::Scene::create();
    auto background = pw::Sprite::create("Makeover_Ipad.png");
    background->set_position(kDesign.width / 2, kDesign.height / 2);
    pw::Sprite* bg = scene->add_child(background, -1);
    auto layer = scene->add_child(std::make_shared<RigLayer>(character), 0);
    if (character == 5)
      layer->rig.Character_create5();
    else
      layer->rig.Character_Create1();
    layer->rig.apply_setup_corrections();
    run.boot(scene);
    run.frames(1);
    bg->set_visible(false);
    const pw::Image over_black = draw(run.quads(), kDesign);
    bg->set_visible(true);
    const pw::Image over_room = draw(run.quads(), kDesign);
    // The head alone, for the dog's shampoo.
    layer->rig.body_layer->set_visible(false);
    const pw::Image head_over_room = draw(run.quads(), kDesign);
    bg->set_visible(false);
    const pw::Image head_over_black = draw(run.quads(), kDesign);
    all_.assign(static_cast<std::size_t>(kDesign.width * kDesign.height), false);
    head_ = all_;
    for (int y = 0; y < static_cast<int>(kDesign.height); ++y)
      for (int x = 0; x < static_cast<int>(kDesign.width); ++x) {
        const pw::Vec2 p{x + 0.5f, y + 0.5f};
        all_[index(x, y)] = difference(pixel(over_black, p), pixel(over_room, p)) < 24;
        head_[index(x, y)] = difference(pixel(head_over_black, p), pixel(head_over_room, p)) < 24;
      }
    EXPECT_EQ(pw::error_count(), 0) << "a picture of character " << character << " is missing";
  }

  bool at(pw::Vec2 p) const { return on(all_, p); }
  bool head_at(pw::Vec2 p) const { return on(head_, p); }
  const std::vector<bool>& mask() const { return all_; }
  const std::vector<bool>& head_mask() const { return head_; }
  static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * 768 + static_cast<std::size_t>(x); }

 private:
  static bool on(const std::vector<bool>& m, pw::Vec2 p) {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return x >= 0 && y >= 0 && x < 768 && y < 1024 && m[index(x, y)];
  }
  std::vector<bool> all_, head_;
};

const std::vector<Opaque>& characters() {
  static const std::vector<Opaque> all = [] {
    std::vector<Opaque> v;
    for (int c = 1; c <= 5; ++c) v.emplace_back(c);
    return v;
  }();
  return all;
}

struct Table {
  const char* name;
  std::span<const pw::Vec2> rows;
  int given_first;  // the hand-placed rows: the first few and the last
  // The box the document gives the set, or the table's own bounds (x1 < x0).
  float x0, y0, x1, y1;
};

bool given(const Table& t, std::size_t i) {
  return i < static_cast<std::size_t>(t.given_first) || i + 1 == t.rows.size();
}

// Three hand-placed rows of the children lie just beside every child as the art draws them:
// between the shoulder and the neck, at the edge of the face of the two girls, and in the gap
// between the left arm and the trunk. They stay as given; the foam still touches the child there.
bool beside_the_child(pw::Vec2 p) {
  static const pw::Vec2 kBeside[] = {{245, 631}, {179, 804}, {200, 500}};
  return std::any_of(std::begin(kBeside), std::end(kBeside), [&](pw::Vec2 b) { return b.x == p.x && b.y == p.y; });
}

// Distance to the nearest opaque pixel, searched up to `limit`.
float distance_to(const Opaque& c, pw::Vec2 p, int limit) {
  float best = 1e9f;
  for (int dy = -limit; dy <= limit; ++dy)
    for (int dx = -limit; dx <= limit; ++dx)
      if (c.at({p.x + static_cast<float>(dx), p.y + static_cast<float>(dy)}))
        best = std::min(best, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
  return best;
}

const Table kKidShampoo{"kShampooBubblePos", makeover::shampoo_bubble_points(), 10, 139, 215, 428, 964};
const Table kKidSoap{"kSoapBubblePos", makeover::soap_bubble_points(), 8, 106, 188, 422, 973};
const Table kDogShampoo{"kDogShampooBubblePos", makeover::dog_shampoo_bubble_points(), 5, 1, 0, 0, 0};
const Table kDogSoap{"kDogSoapBubblePos", makeover::dog_soap_bubble_points(), 5, 1, 0, 0, 0};

TEST(Foam, TheHandPlacedRowsAreKept) {
  const pw::Vec2 shampoo[] = {{230, 927}, {269, 922}, {309, 920}, {343, 903}, {202, 852}, {234, 852},
                              {275, 840}, {310, 795}, {190, 840}, {304, 759}};
  const pw::Vec2 soap[] = {{179, 804}, {189, 813}, {194, 815}, {204, 820}, {220, 823}, {220, 815}, {220, 600}, {200, 500}};
  const pw::Vec2 dog_shampoo[] = {{178, 568}, {187, 520}, {214, 559}, {207, 488}, {232, 530}};
  const pw::Vec2 dog_soap[] = {{292, 368}, {258, 423}, {281, 398}, {213, 406}, {231, 384}};
  auto same = [](std::span<const pw::Vec2> table, std::span<const pw::Vec2> first, pw::Vec2 last) {
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(table[i].x, first[i].x) << "row " << i;
      EXPECT_EQ(table[i].y, first[i].y) << "row " << i;
    }
    EXPECT_EQ(table.back().x, last.x);
    EXPECT_EQ(table.back().y, last.y);
  };
  same(makeover::shampoo_bubble_points(), shampoo, {245, 631});
  same(makeover::soap_bubble_points(), soap, {320, 691});
  same(makeover::dog_shampoo_bubble_points(), dog_shampoo, {496, 486});
  same(makeover::dog_soap_bubble_points(), dog_soap, {499, 491});
}

TEST(Foam, TheRowsStayInTheirRangesAndNoneIsRepeated) {
  for (const Table* t : {&kKidShampoo, &kKidSoap, &kDogShampoo, &kDogSoap}) {
    SCOPED_TRACE(t->name);
    for (std::size_t i = 0; i < t->rows.size(); ++i) {
      const pw::Vec2 p = t->rows[i];
      if (t->x1 > t->x0) {
        EXPECT_TRUE(p.x >= t->x0 && p.x <= t->x1 && p.y >= t->y0 && p.y <= t->y1)
            << "row " << i << " (" << p.x << ", " << p.y << ") is outside the set's range";
      }
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_FALSE(t->rows[j].x == p.x && t->rows[j].y == p.y) << "rows " << j << " and " << i << " are one point";
    }
  }
}

TEST(Foam, EveryChildBubbleLiesOnEveryChild) {
  for (int c = 1; c <= 4; ++c) {
    SCOPED_TRACE("character " + std::to_string(c));
    const Opaque& child = characters()[static_cast<std::size_t>(c - 1)];
    for (const Table* t : {&kKidShampoo, &kKidSoap})
      for (std::size_t i = 0; i < t->rows.size(); ++i) {
        const pw::Vec2 p = t->rows[i];
        if (given(*t, i) && beside_the_child(p)) {
          // Within a bubble's radius (the picture is 40 design units across at its scale).
          EXPECT_LE(distance_to(child, p, 24), 20.0f) << t->name << "[" << i << "] has moved away from the child";
          continue;
        }
        EXPECT_TRUE(child.at(p)) << t->name << "[" << i << "] (" << p.x << ", " << p.y << ") is beside the child";
      }
  }
}

TEST(Foam, EveryDogBubbleLiesOnTheDogAndItsShampooOnTheHead) {
  const Opaque& dog = characters()[4];
  for (const Table* t : {&kDogShampoo, &kDogSoap}) {
    SCOPED_TRACE(t->name);
    for (std::size_t i = 0; i < t->rows.size(); ++i) {
      const pw::Vec2 p = t->rows[i];
      EXPECT_TRUE(dog.at(p)) << "row " << i << " (" << p.x << ", " << p.y << ") is beside the dog";
      if (t == &kDogShampoo) {
        EXPECT_TRUE(dog.head_at(p)) << "row " << i << " is off the head";
      }
    }
  }
}

// The second rinse lights a drop only in a move that also clears soap foam under its 60 x 60
// square: every drop needs a soap bubble near enough that one square meets both, or the rinse
// could never finish. (Boxes at the design scale: a bubble is 40 units across, a drop 36 x 48.)
TEST(Foam, TheSecondRinseCanLightEveryDropOverSoapFoam) {
  constexpr float kSquare = 60, kBubble = 40, kDropW = 36, kDropH = 48;
  auto reachable = [&](pw::Vec2 drop, std::span<const pw::Vec2> soap) {
    return std::any_of(soap.begin(), soap.end(), [&](pw::Vec2 b) {
      const float gap_x = std::abs(b.x - drop.x) - (kBubble + kDropW) / 2;
      const float gap_y = std::abs(b.y - drop.y) - (kBubble + kDropH) / 2;
      return gap_x <= kSquare && gap_y <= kSquare;
    });
  };
  for (pw::Vec2 d : makeover::shower_drop_points())
    EXPECT_TRUE(reachable(d, makeover::soap_bubble_points())) << "child drop (" << d.x << ", " << d.y << ")";
  const auto dog_drops = makeover::dog_shower_drop_points();
  for (std::size_t i = 0; i + 1 < dog_drops.size(); ++i)  // the thirteenth lies off screen
    EXPECT_TRUE(reachable(dog_drops[i], makeover::dog_soap_bubble_points()))
        << "dog drop (" << dog_drops[i].x << ", " << dog_drops[i].y << ")";
}

// The area a table covers: opaque on every character it is for (the dog's shampoo: its head), in
// the table's box when it has one.
std::vector<bool> area_of(const Table& t) {
  std::vector<bool> a(static_cast<std::size_t>(768 * 1024), true);
  const bool dog = &t == &kDogShampoo || &t == &kDogSoap;
  for (int c = dog ? 5 : 1; c <= (dog ? 5 : 4); ++c) {
    const Opaque& o = characters()[static_cast<std::size_t>(c - 1)];
    const std::vector<bool>& m = &t == &kDogShampoo ? o.head_mask() : o.mask();
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = a[i] && m[i];
  }
  if (t.x1 > t.x0)
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 768; ++x)
        if (x < t.x0 || x > t.x1 || y < t.y0 || y > t.y1) a[Opaque::index(x, y)] = false;
  return a;
}

TEST(Foam, ThePointsSpreadEvenlyOverTheCharacter) {
  for (const Table* t : {&kKidShampoo, &kKidSoap, &kDogShampoo, &kDogSoap}) {
    SCOPED_TRACE(t->name);
    const std::vector<bool> area = area_of(*t);
    int lo = 1024, hi = -1;
    double total = 0;
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 768; ++x)
        if (area[Opaque::index(x, y)]) lo = std::min(lo, y), hi = std::max(hi, y), total += 1;
    ASSERT_GT(total, 0);
    const double n = static_cast<double>(t->rows.size());
    // The side of the square each point would have to itself.
    const double spacing = std::sqrt(total / n);

    // Bands from the top of the hair (or head) down to the feet: each holds its share of points.
    constexpr int kBands = 8;
    const double band = (hi - lo + 1) / static_cast<double>(kBands);
    for (int b = 0; b < kBands; ++b) {
      const int y0 = lo + static_cast<int>(b * band), y1 = lo + static_cast<int>((b + 1) * band);
      double share = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 768; ++x) share += area[Opaque::index(x, y)];
      const double expected = n * share / total;
      const auto got = std::count_if(t->rows.begin(), t->rows.end(),
                                     [&](pw::Vec2 p) { return p.y >= y0 && p.y < y1; });
      if (expected >= 2) {
        EXPECT_GE(static_cast<double>(got), 0.6 * expected) << "band " << y0 << ".." << y1 << " is thin";
      }
      EXPECT_LE(static_cast<double>(got), 1.5 * expected + 3) << "band " << y0 << ".." << y1 << " is crowded";
    }

    // No hole: every pixel of the area, away from its edge, has a point near it. (The points keep
    // off the outlines by the margin below.)
    constexpr int kEdge = 6;
    auto inside = [&](int x, int y) {
      for (int dy = -kEdge; dy <= kEdge; ++dy)
        for (int dx = -kEdge; dx <= kEdge; ++dx)
          if (dx * dx + dy * dy <= kEdge * kEdge &&
              (x + dx < 0 || x + dx >= 768 || y + dy < 0 || y + dy >= 1024 || !area[Opaque::index(x + dx, y + dy)]))
            return false;
      return true;
    };
    double worst = 0;
    pw::Vec2 worst_at;
    for (int y = lo; y <= hi; y += 3)
      for (int x = 0; x < 768; x += 3) {
        if (!area[Opaque::index(x, y)] || !inside(x, y)) continue;
        double nearest = 1e9;
        for (pw::Vec2 p : t->rows) nearest = std::min(nearest, static_cast<double>(std::hypot(p.x - static_cast<float>(x), p.y - static_cast<float>(y))));
        if (nearest > worst) worst = nearest, worst_at = {static_cast<float>(x), static_cast<float>(y)};
      }
    EXPECT_LE(worst, 1.5 * spacing) << "no point near (" << worst_at.x << ", " << worst_at.y << ")";

    // No heap: a laid-out point keeps its distance from every other point (somewhat less than half
    // the spacing only where a narrow part, an ear or an arm, holds two).
    for (std::size_t i = 0; i < t->rows.size(); ++i) {
      if (given(*t, i)) continue;
      for (std::size_t j = 0; j < t->rows.size(); ++j) {
        if (j == i) continue;
        const double d = static_cast<double>(std::hypot(t->rows[i].x - t->rows[j].x, t->rows[i].y - t->rows[j].y));
        EXPECT_GE(d, 0.45 * spacing) << "rows " << i << " and " << j << " crowd together";
      }
    }
  }
}

// The bubbles drawn on each character, for a person to look at.
TEST(Foam, PicturesOfTheFoamOnEachCharacter) {
  for (int c = 1; c <= 5; ++c) {
    pw::HeadlessRun run(game_test::run_options(kDesign));
    auto scene = pw::Scene::create();
    auto background = pw::Sprite::create("Makeover_Ipad.png");
    background->set_position(kDesign.width / 2, kDesign.height / 2);
    scene->add_child(background, -1);
    auto layer = scene->add_child(std::make_shared<RigLayer>(c), 0);
    if (c == 5)
      layer->rig.Character_create5();
    else
      layer->rig.Character_Create1();
    layer->rig.apply_setup_corrections();
    auto bubbles = [&](std::span<const pw::Vec2> rows, pw::Color tint) {
      for (pw::Vec2 p : rows) {
        auto b = pw::Sprite::create("Bubbles.png");
        b->set_position(p.x, p.y);
        b->set_scale(0.5f);
        b->set_color(tint);
        layer->rig.head_layer->add_child(b, 3);
      }
    };
    // Soap foam white, shampoo foam tinted pink.
    bubbles(c == 5 ? std::span<const pw::Vec2>(makeover::dog_soap_bubble_points()) : makeover::soap_bubble_points(), {255, 255, 255, 255});
    bubbles(c == 5 ? std::span<const pw::Vec2>(makeover::dog_shampoo_bubble_points()) : makeover::shampoo_bubble_points(),
            {255, 120, 200, 255});
    run.boot(scene);
    run.frames(1);
    const pw::Image shot = draw(run.quads(), kDesign);
    EXPECT_TRUE(game_test::varied(shot));
    game_test::save_png(shot, PW_MAKEOVER_SHOTS_DIR, "foam_" + std::to_string(c));
    EXPECT_EQ(pw::error_count(), 0);
  }
}

}  // namespace
