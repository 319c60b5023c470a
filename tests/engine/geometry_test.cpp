// Placement rules, bounding boxes and conversions between world and node space.
#include "pw/director.h"
#include "pw/headless.h"
#include "pw/layer.h"
#include "pw/menu.h"
#include "pw/sprite.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pw;
using pw::test::expect_near;
using pw::test::solid_texture;

namespace {

struct PlacementCase {
  const char* what;
  // Builds what the case needs in the scene and returns the node to look at.
  std::function<Node*(Scene&)> make;
  Vec2 local;
  Vec2 world;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// Builds the node inside a 768 x 1024 scene and maps the local point to the screen.
TEST_P(Placement, LocalPointLandsOnScreen) {
  HeadlessRun run;
  auto scene = Scene::create();
  const auto& c = GetParam();
  Node* n = c.make(*scene);
  run.boot(scene);
  expect_near(n->convert_to_world_space(c.local), c.world);
  expect_near(n->convert_to_node_space(c.world), c.local);
}

Sprite* sprite(Scene& scene, Vec2 pos, int w, int h) {
  auto s = Sprite::create(solid_texture("s.png", w, h));
  s->set_position(pos);
  return scene.add_child(s);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Placement,
    ::testing::Values(
        PlacementCase{"turned menu shows its item's origin at (48, 944)",
                      [](Scene& sc) {
                        auto menu = Menu::create();
                        menu->set_position(-720, -80);
                        menu->set_rotation(180);
                        auto item = MenuItem::create(solid_texture("i.png", 96, 40), nullptr, nullptr);
                        menu->add_item(item);
                        sc.add_child(menu);
                        return static_cast<Node*>(item.get());
                      },
                      {48, 20}, {48, 944}},  // the item's anchor point
        PlacementCase{"new menu sits at the window centre",
                      [](Scene& sc) {
                        auto menu = Menu::create();
                        return static_cast<Node*>(sc.add_child(menu));
                      },
                      {0, 0}, {384, 512}},
        PlacementCase{"layer scaled about anchor (0.5, 1) keeps its top edge",
                      [](Scene& sc) {
                        auto l = Layer::create();
                        l->set_anchor({0.5f, 1.0f});
                        l->set_scale(0.8f);
                        return static_cast<Node*>(sc.add_child(l));
                      },
                      {0, 1024}, {76.8f, 1024}},
        PlacementCase{"layer scaled about anchor (0.5, 1): bottom edge moves up",
                      [](Scene& sc) {
                        auto l = Layer::create();
                        l->set_anchor({0.5f, 1.0f});
                        l->set_scale(0.8f);
                        return static_cast<Node*>(sc.add_child(l));
                      },
                      {0, 0}, {76.8f, 204.8f}},
        PlacementCase{"unscaled layer puts its origin at its position",
                      [](Scene& sc) {
                        auto l = Layer::create();
                        l->set_position(100, 50);
                        return static_cast<Node*>(sc.add_child(l));
                      },
                      {0, 0}, {100, 50}},
        PlacementCase{"sprite is placed by its anchor", [](Scene& sc) { return static_cast<Node*>(sprite(sc, {200, 300}, 100, 50)); }, {0, 0}, {150, 275}},
        PlacementCase{"sprite anchored at a corner and scaled",
                      [](Scene& sc) {
                        auto s = sprite(sc, {200, 300}, 100, 50);
                        s->set_anchor({0, 0});
                        s->set_scale(2);
                        return static_cast<Node*>(s);
                      },
                      {10, 10}, {220, 320}},
        PlacementCase{"positive rotation turns clockwise",
                      [](Scene& sc) {
                        auto s = sprite(sc, {0, 0}, 100, 50);
                        s->set_rotation(90);
                        return static_cast<Node*>(s);
                      },
                      {100, 50}, {25, -50}},
        PlacementCase{"x and y scales apart",
                      [](Scene& sc) {
                        auto s = sprite(sc, {0, 0}, 100, 50);
                        s->set_scale(2, 3);
                        return static_cast<Node*>(s);
                      },
                      {100, 50}, {100, 75}},
        PlacementCase{"child of a half-size layer",
                      [](Scene& sc) {
                        auto l = Layer::create();
                        l->set_scale(0.5f);
                        auto s = l->add_child(Sprite::create(solid_texture("s.png", 10, 10)));
                        s->set_anchor({0, 0});
                        sc.add_child(l);
                        return static_cast<Node*>(s);
                      },
                      {0, 0}, {192, 256}}),
    [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

TEST(BoundingBox, RotatedChildIsExpressedInItsParentsSpace) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto parent = Node::create();
  parent->set_position(1000, 1000);
  parent->set_scale(2);
  auto child = Sprite::create(solid_texture("c.png", 100, 50));
  child->set_position(200, 200);
  child->set_rotation(90);
  parent->add_child(child);
  scene->add_child(parent);
  run.boot(scene);
  // In the parent's coordinates, whatever the parent's own transform.
  expect_near(child->bounding_box(), Rect{175, 150, 50, 100});
  // On the screen the parent's scale and position apply; plain nodes have no content, so the
  // parent's origin is its position.
  expect_near(child->world_box(), Rect{1000 + 350, 1000 + 300, 100, 200});
}

TEST(BoundingBox, FollowsAnchorScaleAndFlipDoesNotChangeIt) {
  HeadlessRun run;
  auto s = Sprite::create(solid_texture("c.png", 40, 20));
  s->set_position(100, 100);
  s->set_anchor({0, 1});
  s->set_scale(0.5f);
  expect_near(s->bounding_box(), Rect{100, 90, 20, 10});
  s->set_flip_x(true);
  s->set_flip_y(true);
  expect_near(s->bounding_box(), Rect{100, 90, 20, 10});
}

// A node scaled to 0 so that it can neither be seen nor hit has a box of no area at its own
// point: that point, and every other, lies outside it. Edges of a real box still count as inside.
TEST(BoundingBox, ABoxOfZeroWidthOrHeightContainsNoPoint) {
  struct Case {
    Rect box;
    Vec2 p;
    bool inside;
  };
  const Case cases[] = {
      {{654, 868, 0, 0}, {654, 868}, false},   {{100, 100, 0, 40}, {100, 120}, false},
      {{100, 100, 40, 0}, {120, 100}, false},  {{100, 100, 40, 40}, {100, 100}, true},
      {{100, 100, 40, 40}, {140, 140}, true},  {{100, 100, 40, 40}, {141, 120}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.box.contains(c.p), c.inside) << c.box.origin.x << "," << c.box.origin.y << " " << c.box.size.width
                                             << "x" << c.box.size.height;
  HeadlessRun run;
  auto s = Sprite::create(solid_texture("z.png", 40, 20));
  s->set_position(654, 868);
  s->set_scale(0);
  EXPECT_FALSE(s->bounding_box().contains({654, 868}));
}

TEST(Affine, InverseAndComposition) {
  Affine m = Affine::translation({5, -3}) * Affine::rotation(30) * Affine::scaling(2, 0.5f);
  Vec2 p{7, 11};
  expect_near(m.inverse().apply(m.apply(p)), p);
  expect_near((m * m.inverse()).apply(p), p);
  Rect r{0, 0, 10, 10};
  expect_near(Affine::rotation(45).apply(r), Rect{0, -7.0710678f, 14.142136f, 14.142136f});
}

// a x + c y + t with each product and sum rounded to float in turn: what every processor computes
// when nothing is fused. A product (and here a sum) of two floats is exact in double, so the
// compiler has nothing to fuse in this reference.
float unfused(float a, float x, float c, float y, float t) {
  const float ax = static_cast<float>(static_cast<double>(a) * x);
  const float cy = static_cast<float>(static_cast<double>(c) * y);
  return static_cast<float>(static_cast<double>(static_cast<float>(static_cast<double>(ax) + cy)) + t);
}

// A compiler may fuse a * x + c * y into one multiply-add that rounds once (GCC does by default where
// the processor has the instruction: every 64-bit ARM); the same node would then land elsewhere on
// one processor than on another, and the makeover parks its idle markers a million units away,
// where a float's step is a sixteenth. The engine is built so that nothing is fused.
TEST(Affine, NothingIsFusedSoFarNodesLandAlikeOnEveryProcessor) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto parent = Node::create();  // the makeover's body layer, turned by its breathing
  parent->set_position(-0.266667f, 4.73333f);
  parent->set_rotation(-0.333334f);
  parent->set_scale(1.01f);
  scene->add_child(parent);
  std::vector<Node*> marks;
  for (int i = 0; i < 64; ++i) {
    auto mark = Node::create();
    mark->set_position(100000 + 0.5f * i, 1000000 + 16.0f * i);
    parent->add_child(mark);
    marks.push_back(mark.get());
  }
  run.boot(scene);
  const Affine p = parent->node_to_world();
  int fused_a_first = 0, fused_c_first = 0;
  for (const Node* mark : marks) {
    const Vec2 at = mark->position();
    const float x = unfused(p.a, at.x, p.c, at.y, p.tx), y = unfused(p.b, at.x, p.d, at.y, p.ty);
    // The world box of a node without content is its origin on the screen.
    EXPECT_EQ(mark->world_box().origin.x, x) << at.x << ", " << at.y;
    EXPECT_EQ(mark->world_box().origin.y, y) << at.x << ", " << at.y;
    fused_a_first += std::fma(p.a, at.x, p.c * at.y) + p.tx != x;
    fused_c_first += std::fma(p.c, at.y, p.a * at.x) + p.tx != x;
  }
  // The points are chosen so that either way of fusing would be seen.
  EXPECT_GT(fused_a_first, 0);
  EXPECT_GT(fused_c_first, 0);
}

}  // namespace
