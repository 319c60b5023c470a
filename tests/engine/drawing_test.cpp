// Drawing order, visibility, cascading opacity, flips and what is never sent to the renderer.
#include "pw/headless.h"
#include "pw/sprite.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace pw;
using pw::test::solid_texture;

namespace {

// The texture's name is the node's label: drawn_names reads it back from the quads, and image_name
// gives the same string.
std::shared_ptr<Sprite> named(const char* name) { return Sprite::create(solid_texture(name, 10, 10)); }

// Quads come in drawing order, so the first name lies at the bottom and the last one on top.
std::vector<std::string> drawn_names(const HeadlessRun& run) {
  std::vector<std::string> out;
  for (const Quad& q : run.quads()) out.push_back(q.texture->name());
  return out;
}

TEST(DrawOrder, ZOrderThenArrivalNegativeBeforeParent) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto parent = scene->add_child(named("parent"));
  parent->add_child(named("a z0"));
  parent->add_child(named("b z-1"), -1);
  parent->add_child(named("c z2"), 2);
  auto d = parent->add_child(named("d z0"));
  parent->add_child(named("e z-5"), -5);
  run.boot(scene);
  // Negative z-orders come first, lowest at the bottom, then the parent's own picture, then 0 and
  // above; a and d share 0 and keep the order they were added in.
  EXPECT_EQ(drawn_names(run), (std::vector<std::string>{"e z-5", "b z-1", "parent", "a z0", "d z0", "c z2"}));

  // Setting the z-order again gives a new arrival: among equal z-orders the node is now on top.
  auto* a = parent->children()[2].get();
  // Index 2 counts in drawing order (e, b, a, d, c); in the order of adding it would be c. The
  // assertion ends the test before a wrong node is moved.
  ASSERT_EQ(static_cast<Sprite*>(a)->image_name(), "a z0");
  a->set_z_order(0);
  EXPECT_EQ(drawn_names(run), (std::vector<std::string>{"e z-5", "b z-1", "parent", "d z0", "a z0", "c z2"}));
  d->set_z_order(3);
  EXPECT_EQ(drawn_names(run).back(), "d z0");
}

TEST(DrawOrder, HiddenNodesAndTheirChildrenAreNotDrawn) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto p = scene->add_child(named("p"));
  p->add_child(named("child"));
  scene->add_child(named("other"));
  run.boot(scene);
  p->set_visible(false);
  EXPECT_EQ(drawn_names(run), std::vector<std::string>{"other"});
}

TEST(Opacity, CascadesAndInvisibleQuadsAreSkipped) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto layer = scene->add_child(Layer::create());
  layer->set_opacity(128);
  auto s = layer->add_child(named("half of half"));
  s->set_opacity(128);
  auto gone = layer->add_child(named("gone"));
  gone->set_opacity(0);
  auto additive = layer->add_child(named("one-one at 0"));
  additive->set_opacity(0);
  additive->set_blend({blend_one, blend_one});  // does not multiply by source alpha: still drawn
  run.boot(scene);
  auto quads = run.quads();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].texture->name(), "half of half");
  // Opacities multiply down the tree: 255 * (128 / 255) * (128 / 255) is about 64.25, and the
  // tolerance allows for rounding either way.
  EXPECT_NEAR(quads[0].color.a, 64, 1);
  EXPECT_EQ(quads[1].texture->name(), "one-one at 0");
}

TEST(Flip, MirrorsThePictureOnlyNotChildrenOrBox) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto s = scene->add_child(Sprite::create(solid_texture("s", 20, 10)));
  s->set_position(100, 100);
  auto child = s->add_child(named("child"));
  child->set_position(0, 0);
  run.boot(scene);
  Rect box_before = s->bounding_box();
  // The child has z-order 0 and is drawn after its parent, so its quad is at index 1.
  Vec2 child_before = run.quads()[1].corner[0];
  s->set_flip_x(true);
  auto q = run.quads();
  // Same corners, u swapped.
  EXPECT_EQ(q[0].corner[0], (Vec2{90, 95}));
  // Corner 0 is the bottom left and v runs downwards: unflipped it has uv (0, 1), as the child's
  // quad below still shows. Flipping x turns u from 0 to 1 and leaves v.
  EXPECT_EQ(q[0].uv[0], (Vec2{1, 1}));
  EXPECT_EQ(q[0].uv[1], (Vec2{0, 1}));
  EXPECT_EQ(q[1].corner[0], child_before);
  EXPECT_EQ(q[1].uv[0], (Vec2{0, 1}));
  EXPECT_EQ(s->bounding_box(), box_before);
  s->set_flip_x(false);
  s->set_flip_y(true);
  EXPECT_EQ(run.quads()[0].uv[0], (Vec2{0, 0}));  // bottom left shows the top row
}


// Counts the times the frame asks it for its picture.
struct CountedSprite : Sprite {
  // Mutable because draw_self is const.
  mutable int asked = 0;
  void draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const override {
    ++asked;
    Sprite::draw_self(out, to_world, opacity);
  }
};

struct CountingRenderer : Renderer {
  std::size_t quads = 0;
  void begin_frame(Size) override {}
  void draw(std::span<const Quad> q) override { quads += q.size(); }
  void end_frame() override {}
};

// A frame that nobody draws (headless, no renderer) does not collect its quads; one that is drawn does.
TEST(DrawnFrames, QuadsAreCollectedOnlyForFramesThatAreDrawn) {
  HeadlessRun run;
  auto scene = Scene::create();
  auto s = std::make_shared<CountedSprite>();
  s->set_frame(solid_texture("counted", 10, 10));
  scene->add_child(s);
  run.boot(scene);
  // Taken after boot, so that whatever booting asked for does not count.
  const int before = s->asked;
  run.frames(10);
  EXPECT_EQ(s->asked, before);
  EXPECT_TRUE(Director::shared().frame_quads().empty());
  CountingRenderer r;
  Director::shared().set_renderer(&r);
  run.frames(3);
  // r lives on this test's stack and the Director is shared, so the pointer has to be taken back
  // before r goes away.
  Director::shared().set_renderer(nullptr);
  EXPECT_EQ(s->asked, before + 3);
  EXPECT_EQ(r.quads, 3u);
}

}  // namespace
