// The blink loops: both eyelids start together when the rig is built, play 1..11..1 at the scene's
// frame delay, keep the eyes open 3 s, and blink again; NormalExpression restarts them at 0.15 s
// with the scene's own frame list.
#include "rig_support.h"

using namespace rig_test;

namespace {

struct Change {
  double t;
  std::string image;
};

// Every change of a sprite's picture while `seconds` pass, frame by frame.
std::vector<Change> watch(RigRun& r, const pw::Sprite* s, double seconds) {
  std::vector<Change> changes{{r.now(), s->image_name()}};
  int frames = static_cast<int>(std::lround(seconds * 60));
  for (int i = 0; i < frames; ++i) {
    r.frames(1);
    if (s->image_name() != changes.back().image) changes.push_back({r.now(), s->image_name()});
  }
  return changes;
}

std::string lid(int character, char side, int frame) {
  return "changes_char" + std::to_string(character) + "_eye_ani_" + side + "_" + std::to_string(frame) + ".png";
}

std::vector<std::string> images(const std::vector<Change>& c, std::size_t from, std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < from + count && i < c.size(); ++i) out.push_back(c[i].image);
  return out;
}

std::vector<std::string> lid_run(int character, char side, std::initializer_list<int> frames) {
  std::vector<std::string> out;
  for (int f : frames) out.push_back(lid(character, side, f));
  return out;
}

struct BlinkCase {
  const char* name;
  const RigProfile* profile;
  int character;
  double blink_length;  // 22 frames at the scene's delay
};

void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }

class Blink : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(Blink, FirstBlinkThenThreeSecondsOpenThenAgain) {
  const BlinkCase& c = GetParam();
  constexpr double frame = 1.0 / 60;
  double delay = c.blink_length / 22;
  for (char side : {'L', 'R'}) {
    SCOPED_TRACE(side);
    RigRun run({c.profile, c.character});
    const pw::Sprite* eyelid = side == 'L' ? run.rig().eyelid_L : run.rig().eyelid_R;
    auto changes = watch(run, eyelid, c.blink_length + 3 + 0.5);
    // 1 -> 2 ... 11 -> 10 ... 1 (11 shows twice in a row), then 1 until the next blink.
    ASSERT_GE(changes.size(), 22u);
    EXPECT_EQ(images(changes, 0, 20),
              lid_run(c.character, side, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    EXPECT_EQ(changes[20].image, lid(c.character, side, 1));
    // Both eyelids start at once, in the first frame after the build.
    EXPECT_NEAR(changes[1].t, delay + frame, frame + 1e-6) << "frame 2 after one frame delay";
    // The blink's last frame shows for one delay: the blink ends at 22 delays.
    EXPECT_NEAR(changes[20].t + delay, c.blink_length, frame + 1e-6);
    // Then 3 s of open eyes; the next blink shows frame 2 one delay after it starts.
    ASSERT_GE(changes.size(), 22u);
    EXPECT_EQ(changes[21].image, lid(c.character, side, 2));
    EXPECT_NEAR(changes[21].t - changes[20].t, delay + 3 + delay, frame + 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, Blink,
                         ::testing::Values(BlinkCase{"dressup", &RigProfile::dressup(), 1, 2.2},
                                           BlinkCase{"makeover", &RigProfile::makeover(), 3, 3.3},
                                           BlinkCase{"dog", &RigProfile::makeover(), 5, 3.3}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Blink, StoredAnimationsHoldTheBuildFrames) {
  for (const RigProfile* profile : {&RigProfile::dressup(), &RigProfile::makeover()}) {
    RigRun r({profile, 2});
    const pw::Animation& a = r.rig().blink_anim_R;
    ASSERT_EQ(a.frames.size(), 22u);
    EXPECT_FLOAT_EQ(a.delay_per_frame, profile == &RigProfile::dressup() ? 0.1f : 0.15f);
    EXPECT_EQ(a.frames.front()->name(), lid(2, 'R', 1));
    EXPECT_EQ(a.frames[10]->name(), lid(2, 'R', 11));
    EXPECT_EQ(a.frames[11]->name(), lid(2, 'R', 11));
    EXPECT_EQ(a.frames.back()->name(), lid(2, 'R', 1));
  }
}

TEST(Blink, NormalExpressionRestartsTheLoopAtTheExpressionDelayWithTheScenesFrames) {
  // Dress-up passes through frame 14 at the far end of the blink; the makeover does not.
  for (const RigProfile* profile : {&RigProfile::dressup(), &RigProfile::makeover()}) {
    SCOPED_TRACE(profile->name);
    bool dressup = profile == &RigProfile::dressup();
    RigRun r({profile, 1});
    r.rig().HappyExpression();  // stops the build's loop and ends on frame 14
    r.seconds(4);
    ASSERT_EQ(r.rig().eyelid_L->image_name(), lid(1, 'L', 14));
    r.rig().NormalExpression();
    auto changes = watch(r, r.rig().eyelid_L, 4 + 3.5);
    std::vector<std::string> want =
        dressup ? lid_run(1, 'L', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 2})
                : lid_run(1, 'L', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 2});
    EXPECT_EQ(images(changes, 1, want.size()), want);
    ASSERT_GE(changes.size(), 3u);
    EXPECT_NEAR(changes[2].t - changes[1].t, 0.15, 1.0 / 60 + 1e-6);
    EXPECT_EQ(r.rig().blink_anim_L.frames.size(), dressup ? 23u : 22u);
    EXPECT_FLOAT_EQ(r.rig().blink_anim_L.delay_per_frame, 0.15f);
  }
}

}  // namespace
