// Building the rig: where every part stands after Character_Create1 and after the scene's set-up
// corrections, in both placement sets, on a window that is not 3:4 (so a swapped factor shows);
// the recorded homes and the first return to them; which parts exist; drawing order and z-orders.
#include "rig_support.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace rig_test;

namespace {

// One row of a placement table. The position is absolute, in design units, not an offset, and a
// row that leaves out the factors means a scale of exactly 1 by 1, even for the hair.
struct Expect {
  RigPart part;
  float x, y;
  float fx = 1, fy = 1;  // scale as factors of scale_x and scale_y
};

// The lists are layered: build rows over the set's base, setup rows over those, and homes over the
// built positions alone. In dressup_3 the left eyebrow is built at (462, 774) and corrected to
// (475, 773), but has no homes row, so its expected home stays (462, 774).
struct PlacementCase {
  const char* name;
  const RigProfile* profile;
  int character;
  std::vector<Expect> build;  // differences from the set's base after building
  std::vector<Expect> setup;  // further differences after the set-up corrections
  std::vector<std::pair<RigPart, pw::Vec2>> homes;  // homes that differ from the built position
};

using P = RigPart;

// The base positions of each set, as the character designer laid them out.
const std::map<P, pw::Vec2>& base(const RigProfile* profile) {
  static const std::map<P, pw::Vec2> dressup{
      {P::face, {400, 774}},        {P::body, {362, 392}},        {P::eye_white_L, {340, 723}},
      {P::eye_white_R, {466, 725}}, {P::ear_L, {274, 716}},       {P::ear_R, {524, 719}},
      {P::hair, {401, 793}},        {P::lips, {405, 655}},        {P::eyeball_L, {340, 720}},
      {P::eyeball_R, {466, 726}},   {P::eyelid_L, {340, 726}},    {P::eyelid_R, {466, 732}},
      {P::nose, {405, 684}},        {P::eyebrow_R, {335, 764}},   {P::eyebrow_L, {466, 767}},
  };
  static const std::map<P, pw::Vec2> makeover{
      {P::face, {303, 812}},        {P::body, {263, 429}},        {P::eye_white_L, {247, 765}},
      {P::eye_white_R, {358, 761}}, {P::ear_L, {172, 756}},       {P::ear_R, {423, 757}},
      {P::hair, {306, 827}},        {P::lips, {300, 699}},        {P::eyeball_L, {243, 761}},
      {P::eyeball_R, {357, 761}},   {P::eyelid_L, {244, 765}},    {P::eyelid_R, {356, 766}},
      {P::nose, {301, 725}},        {P::eyebrow_R, {229, 807}},   {P::eyebrow_L, {359, 805}},
  };
  // The profile is recognised by its address, so a copy of the dress-up profile would get the
  // makeover table.
  return profile == &RigProfile::dressup() ? dressup : makeover;
}

// D and M must stay above kCases: globals of one source file are initialised in the order they are
// written, and kCases copies these pointers while it is being built.
const RigProfile* D = &RigProfile::dressup();
const RigProfile* M = &RigProfile::makeover();

// An empty list means no difference from the layer below. Each name becomes part of a test's name,
// so it must be unique and hold only letters, digits and underscores.
const std::vector<PlacementCase> kCases = {
    {"dressup_1", D, 1, {}, {}, {}},
    {"dressup_2", D, 2, {{P::hair, 401, 793, 1.0f, 0.92f}}, {}, {}},
    {"dressup_3",
     D,
     3,
     {{P::eyebrow_L, 462, 774}, {P::eyebrow_R, 338, 768}},
     {{P::hair, 402, 835, 1, 1}, {P::face, 395, 777}, {P::nose, 401, 691}, {P::eyebrow_L, 475, 773}},
     {{P::ear_L, {276, 719}}, {P::ear_R, {515, 719}}, {P::face, {395, 777}}, {P::nose, {401, 691}}}},
    {"dressup_4",
     D,
     4,
     {{P::eyebrow_L, 455, 769},
      {P::eyebrow_R, 338, 770},
      {P::eye_white_R, 445, 725},
      {P::eyeball_R, 445, 720},
      {P::eyelid_R, 445, 725}},
     {{P::face, 394, 757, 1.1f, 1},
      {P::hair, 394, 768, 1.02f, 1.02f},
      {P::nose, 395, 685},
      {P::lips, 395, 650},
      {P::ear_L, 282, 719},
      {P::ear_R, 500, 719}},
     {{P::ear_L, {282, 719}},
      {P::ear_R, {500, 719}},
      {P::nose, {395, 685}},
      {P::lips, {395, 650}},
      {P::face, {394, 757}}}},
    {"makeover_1", M, 1, {}, {{P::hair, 302, 846, 0.92f, 0.92f}}, {}},
    {"makeover_2",
     M,
     2,
     {{P::face, 298, 812, 0.96f, 1}, {P::hair, 312, 827, 0.92f, 0.92f}},
     {{P::face, 298, 812, 0.95f, 1}, {P::hair, 300, 850, 1, 1.01f}},
     {}},
    {"makeover_3",
     M,
     3,
     {},
     {{P::face, 291, 817}, {P::hair, 295, 886, 1, 1.01f}, {P::ear_R, 411, 756}, {P::eyebrow_L, 366, 815}},
     {{P::ear_R, {411, 756}}, {P::face, {291, 817}}}},
    {"makeover_4",
     M,
     4,
     {{P::ear_L, 175, 760},
      {P::ear_R, 400, 760},
      {P::eyelid_R, 350, 766},
      {P::eye_white_R, 352, 761},
      {P::eyeball_R, 351, 761}},
     {{P::face, 291, 817, 1.1f, 1}, {P::hair, 295, 815, 0.92f, 0.92f}},
     {{P::ear_L, {185, 760}}, {P::face, {291, 817}}}},
};

// What one part should look like once the rows are layered. The factors have no defaults here,
// since expected() fills in each of them.
struct Want {
  pw::Vec2 at;
  float fx, fy;
};

// Layers the rows of a case over its base. For the hair of makeover_2 the base gives (306, 827) at
// 0.92, the build row (312, 827) at 0.92, and the setup row (300, 850) at 1 by 1.01, which is the
// result when with_setup is true.
std::map<P, Want> expected(const PlacementCase& c, bool with_setup) {
  std::map<P, Want> want;
  for (auto [part, at] : base(c.profile))
    want[part] = {at, part == P::hair ? 0.92f : 1.0f, part == P::hair ? 0.92f : 1.0f};
  // A row replaces the part's whole entry, scale included, and the last one wins. A hair row must
  // therefore repeat 0.92 if that scale is to stay.
  auto apply = [&](const std::vector<Expect>& rows) {
    for (const Expect& e : rows) want[e.part] = {{e.x, e.y}, e.fx, e.fy};
  };
  apply(c.build);
  if (with_setup) apply(c.setup);
  return want;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlacementCase; failures then print the case's name instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PartsStandWhereTheSetPutsThemAfterBuildingAndAfterSetup) {
  const PlacementCase& c = GetParam();
  for (bool with_setup : {false, true}) {
    SCOPED_TRACE(with_setup ? "after the set-up corrections" : "after building");
    // Each pass builds its own rig, so the positions after building are read from one that never
    // had the corrections.
    RigRun r({c.profile, c.character, with_setup});
    CharacterRig& rig = r.rig();
    for (auto [part, want] : expected(c, with_setup)) {
      SCOPED_TRACE(rig_part_name(part));
      pw::Sprite* s = rig.sprite(part);
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(near(s->position(), r.d(want.at.x, want.at.y)));
      // The two axes are checked apart: the face of dressup_4 after set-up must be 1.1 times
      // scale_x wide but only 1 times scale_y high.
      EXPECT_TRUE(scaled(s, want.fx * rig.scale_x(), want.fy * rig.scale_y()));
      EXPECT_EQ(s->anchor(), (pw::Vec2{0.5f, 0.5f}));
    }
  }
}

TEST_P(Placement, HomesAreTheBuiltPositionsWithTheCharactersOwnHomes) {
  const PlacementCase& c = GetParam();
  RigRun r({c.profile, c.character});
  CharacterRig& rig = r.rig();
  // Starts from the built positions even where set-up moves the sprite, then lays the character's
  // own homes over them. For dressup_4 the face is built at (400, 774) but its home is (394, 757).
  std::map<P, Want> built = expected(c, false);
  for (auto [part, home] : c.homes) built[part].at = home;
  for (auto [part, want] : built) {
    SCOPED_TRACE(rig_part_name(part));
    if (part == P::hair) {
      EXPECT_EQ(rig.home(part), nullptr) << "the hair has no home";
      continue;
    }
    // The home is a pointer that is null for a part without one, so this must stop the test before
    // the next line dereferences it.
    ASSERT_NE(rig.home(part), nullptr);
    EXPECT_TRUE(near(*rig.home(part), r.d(want.at.x, want.at.y)));
  }
  EXPECT_TRUE(near(rig.body_layer_home, {0, 0}));
  EXPECT_TRUE(near(rig.head_layer_home, {0, 0}));
}

// Compares each sprite with the home the rig itself reports, not with the tables; the test above
// is what ties those homes to the tables.
TEST_P(Placement, TheFirstReturnToNormalMovesThePartsHome) {
  const PlacementCase& c = GetParam();
  RigRun r({c.profile, c.character});
  CharacterRig& rig = r.rig();
  r.rig().NormalExpression();
  // The parts glide home rather than jump, so the wait must outlast the move or the positions
  // would be read on the way.
  r.seconds(0.5);
  // NormalExpression puts back every face part but the face itself, the hair and the body.
  for (P part : {P::ear_L, P::ear_R, P::nose, P::lips, P::eye_white_L, P::eye_white_R, P::eyelid_L, P::eyelid_R,
                 P::eyeball_L, P::eyeball_R, P::eyebrow_R, P::eyebrow_L}) {
    SCOPED_TRACE(rig_part_name(part));
    EXPECT_TRUE(near(rig.sprite(part)->position(), *rig.home(part)));
  }
}

INSTANTIATE_TEST_SUITE_P(BothSets, Placement, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A plain TEST can share the name Placement because the parameterised tests run under the suite
// name BothSets/Placement.
TEST(Placement, PartsThatSlideHomeAtTheFirstReset) {
  struct Slide {
    const RigProfile* profile;
    int character;
    P part;
    pw::Vec2 set_up, home;
  };
  // The positions repeat rows of kCases and must change with them. The eyebrow has to travel 13
  // units left and 1 up, the ear 10 units right.
  for (const Slide& s :
       {Slide{D, 3, P::eyebrow_L, {475, 773}, {462, 774}}, Slide{M, 4, P::ear_L, {175, 760}, {185, 760}}}) {
    SCOPED_TRACE(rig_part_name(s.part));
    RigRun r({s.profile, s.character});
    pw::Sprite* sprite = r.rig().sprite(s.part);
    EXPECT_TRUE(near(sprite->position(), r.d(s.set_up.x, s.set_up.y)));
    // Five idle seconds take in the whole first blink, 2.2 s in dress-up and 3.3 s in the
    // makeover, so the running blink loop is shown to leave these parts in place.
    r.seconds(5);
    EXPECT_TRUE(near(sprite->position(), r.d(s.set_up.x, s.set_up.y))) << "nothing moves it before a reset";
    r.rig().NormalExpression();
    r.seconds(0.3);
    EXPECT_TRUE(near(sprite->position(), r.d(s.home.x, s.home.y)));
  }
}

TEST(Placement, OnlyCharacterFourHasBackHairDrawnFirstWithItsSetsScale) {
  for (const RigProfile* profile : {D, M}) {
    for (int ch = 1; ch <= 4; ++ch) {
      SCOPED_TRACE(std::string(profile->name) + " character " + std::to_string(ch));
      RigRun r({profile, ch});
      CharacterRig& rig = r.rig();
      if (ch != 4) {
        EXPECT_EQ(rig.hair_back, nullptr);
        EXPECT_EQ(rig.home(P::hair_back), nullptr);
        EXPECT_EQ(r.run().find_image("char4_hair_back.png"), nullptr);
        // Operations that would move the back hair run without it.
        rig.tiredExpression();
        rig.RightEyeExpression();
        r.seconds(1);
        EXPECT_EQ(pw::warning_count(), 0);
        // The checks below dereference the back hair, which is null for characters 1 to 3.
        continue;
      }
      ASSERT_NE(rig.hair_back, nullptr);
      EXPECT_EQ(rig.head_layer->children().front().get(), rig.hair_back) << "the back hair is drawn behind the face";
      pw::Vec2 at = profile == D ? pw::Vec2{391, 778} : pw::Vec2{295, 824};
      EXPECT_TRUE(near(rig.hair_back->position(), r.d(at.x, at.y)));
      EXPECT_TRUE(near(rig.hair_back_home, r.d(at.x, at.y)));
      // The sets scale the back hair by different rules, which only unequal factors tell apart.
      // With 0.9375 and 1.25, dress-up gives the mean, 1.09375, on both axes, and the makeover
      // 0.91875 by 1.225.
      if (profile == D)
        EXPECT_TRUE(scaled(rig.hair_back, rig.mean_scale(), rig.mean_scale())) << "the mean of the two factors";
      else
        EXPECT_TRUE(scaled(rig.hair_back, 0.98f * rig.scale_x(), 0.98f * rig.scale_y()));
      // The glance to the right lifts it by 2 units, the tired face puts it home.
      rig.RightEyeExpression();
      r.seconds(0.3);
      EXPECT_TRUE(near(rig.hair_back->position(), rig.hair_back_home + r.d(0, 2)));
      // The tired face has to come after the glance: with the hair still at home, the last check
      // would pass even if this call moved nothing.
      rig.tiredExpression();
      r.seconds(0.2);
      EXPECT_TRUE(near(rig.hair_back->position(), rig.hair_back_home));
    }
  }
}

TEST(Placement, LayersAndDrawingOrder) {
  // Fragments of the image names in the order the head's children must be drawn. All of them have
  // z-order 0, so only their place in the list decides what covers what.
  const std::vector<std::string> head_order = {"face", "white_part_L", "white_part_R", "ear_L", "ear_R", "hair",
                                               "lips_12", "eyeball_L", "eyeball_R", "eye_ani_L_1", "eye_ani_R_1",
                                               "nose", "eyebrow_R_5", "eyebrow_L_5"};
  for (const RigProfile* profile : {D, M}) {
    SCOPED_TRACE(profile->name);
    RigRun r({profile, 2});
    CharacterRig& rig = r.rig();
    pw::Node* scene_layer = &r.layer();
    // Counted before the extra sprite is added further down; at this point the scene's layer holds
    // just the rig's body and head layers.
    ASSERT_EQ(scene_layer->children().size(), 2u);
    EXPECT_EQ(rig.body_layer->parent(), scene_layer);
    EXPECT_EQ(rig.head_layer->parent(), scene_layer);
    EXPECT_EQ(rig.body_layer->z_order(), 0);
    EXPECT_EQ(rig.head_layer->z_order(), profile == D ? 0 : 1);
    for (pw::Layer* layer : {rig.body_layer, rig.head_layer}) {
      EXPECT_EQ(layer->anchor(), (pw::Vec2{0.5f, 0.0f}));
      EXPECT_TRUE(near(layer->position(), {0, 0}));
    }
    ASSERT_EQ(rig.body_layer->children().size(), 1u);
    EXPECT_EQ(rig.body_layer->children()[0].get(), rig.body);
    const auto& head = rig.head_layer->children();
    // The loop indexes head_order by the child's number, so the sizes must match before it runs.
    ASSERT_EQ(head.size(), head_order.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
      // The cast is unchecked and relies on the head layer holding nothing but sprites.
      auto* s = static_cast<pw::Sprite*>(head[i].get());
      EXPECT_NE(s->image_name().find(head_order[i]), std::string::npos) << i << ": " << s->image_name();
      EXPECT_EQ(s->z_order(), 0);
    }
    // In the makeover a sprite the scene adds later at z 0 goes under the head, in dress-up over it.
    auto later = pw::Sprite::create("Bubbles.png");
    // In the makeover z 0 falls below the head layer's 1. In dress-up both have z 0, so the sprite
    // added later is drawn later.
    pw::Node* added = scene_layer->add_child(later, 0);
    const auto& drawn = scene_layer->children();
    // A child's place in the list serves as its drawing rank. The makeover check can hold only if
    // the list is sorted by z-order, because the sprite was added last.
    auto index = [&](const pw::Node* n) {
      return std::find_if(drawn.begin(), drawn.end(), [&](const auto& c) { return c.get() == n; }) - drawn.begin();
    };
    if (profile == M)
      EXPECT_LT(index(added), index(rig.head_layer));
    else
      EXPECT_GT(index(added), index(rig.head_layer));
  }
}

// The dog is character 5 of the makeover profile. It has a table of its own because its parts,
// positions and images differ from those that base() lists.
TEST(DogBuild, ItsOwnSetWithATailAndNoHairOrNose) {
  struct DogPart {
    P part;
    pw::Vec2 at;
    const char* image;
  };
  // Fourteen parts: the tail and body go to the body layer, the other twelve to the head layer.
  // The letters do not pair by eye: eye_white_L at (413, 504) stands with eyeball_R at (410, 504)
  // and eyelid_R at (411, 506).
  const std::vector<DogPart> parts = {
      {P::tail, {155, 400}, "char5_tell.png"},
      {P::face, {361, 446}, "char5_face.png"},
      {P::body, {294, 293}, "char5_body.png"},
      {P::ear_L, {219, 519}, "char5_ear_L.png"},
      {P::ear_R, {407, 577}, "char5_ear_R.png"},
      {P::eye_white_L, {413, 504}, "char5_white_part_L.png"},
      {P::eye_white_R, {338, 460}, "char5_white_part_R.png"},
      {P::eyeball_L, {338, 460}, "char5_eyeball_L.png"},
      {P::eyeball_R, {410, 504}, "char5_eyeball_R.png"},
      {P::eyelid_L, {341, 451}, "changes_char5_eye_ani_L_1.png"},
      {P::eyelid_R, {411, 506}, "changes_char5_eye_ani_R_1.png"},
      {P::eyebrow_R, {318, 516}, "char5_eyebrow_R_6.png"},
      {P::eyebrow_L, {392, 548}, "char5_eyebrow_L_5.png"},
      {P::lips, {414, 428}, "char5_lips_12.png"},
  };
  RigRun r({M, 5});
  CharacterRig& rig = r.rig();
  EXPECT_TRUE(rig.is_dog());
  EXPECT_EQ(rig.hair, nullptr);
  EXPECT_EQ(rig.hair_back, nullptr);
  EXPECT_EQ(rig.nose, nullptr);
  EXPECT_EQ(rig.home(P::nose), nullptr);
  for (const DogPart& p : parts) {
    SCOPED_TRACE(rig_part_name(p.part));
    pw::Sprite* s = rig.sprite(p.part);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->image_name(), p.image);
    EXPECT_TRUE(near(s->position(), r.d(p.at.x, p.at.y)));
    // The tail is the exception: one mean scale for both axes, an anchor off its centre, so its
    // position is that of a point 85 percent across and 20 percent up, and no home to return to.
    if (p.part == P::tail) {
      EXPECT_TRUE(scaled(s, rig.mean_scale(), rig.mean_scale()));
      EXPECT_EQ(s->anchor(), (pw::Vec2{0.85f, 0.2f}));
      EXPECT_EQ(rig.home(P::tail), nullptr);
    } else {
      EXPECT_TRUE(scaled(s, rig.scale_x(), rig.scale_y()));
      EXPECT_TRUE(near(*rig.home(p.part), s->position()));
    }
  }
  // Tail behind the body; the head on top of the scene's z-0 children; lips drawn last.
  ASSERT_EQ(rig.body_layer->children().size(), 2u);
  EXPECT_EQ(rig.body_layer->children()[0].get(), rig.tail);
  EXPECT_EQ(rig.head_layer->z_order(), 1);
  EXPECT_EQ(rig.head_layer->children().back().get(), rig.lips);
  EXPECT_EQ(rig.head_layer->children().size(), 12u);
  // The dog has no set-up corrections.
  rig.apply_setup_corrections();
  // Checks against the table again, so a correction that moved any part of the dog would show
  // here.
  for (const DogPart& p : parts) EXPECT_TRUE(near(rig.sprite(p.part)->position(), r.d(p.at.x, p.at.y)));
}

// Sets up the scene by hand because RigRun hands over a rig that is already built. The warning
// count is never reset on the way, so the expected values run on: 3, 4, 5.
TEST(BadUse, OperationsBeforeBuildingOrABadCharacterWarnAndPlayOn) {
  pw::HeadlessRun run(game_test::run_options(kTall));
  auto scene = pw::Scene::create();
  auto layer = pw::Layer::create();
  pw::Layer* raw = scene->add_child(layer);
  run.boot(scene);
  // Only constructed, never built. Each of the three calls below must add one warning and leave
  // the layer without children.
  CharacterRig unbuilt(RigProfile::makeover(), raw, 2, 0.9375f, 1.25f);
  unbuilt.RandomExpression();
  unbuilt.fun_eyeRotateStart({10, 10});
  unbuilt.NormalExpression();
  EXPECT_EQ(pw::warning_count(), 3);
  EXPECT_EQ(raw->children().size(), 0u);

  // There is no character 9: the rig warns once and falls back to character 1, whose face picture
  // is then expected.
  CharacterRig odd(RigProfile::dressup(), raw, 9, 0.9375f, 1.25f);
  odd.Character_Create1();
  EXPECT_EQ(pw::warning_count(), 4);
  EXPECT_EQ(odd.character_no(), 1);
  EXPECT_EQ(odd.face->image_name(), "char1_face.png");
  odd.Character_Create1();  // a second build is refused
  EXPECT_EQ(pw::warning_count(), 5);
  // Two children are the body and head layers of the first build; a second build that went through
  // would have added more.
  EXPECT_EQ(raw->children().size(), 2u);
  // Lets the scene play on with both rigs alive, so an error that shows only while frames run is
  // counted too.
  run.seconds(1);
  EXPECT_EQ(pw::error_count(), 0);
}

}  // namespace
