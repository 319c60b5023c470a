// The texture cache with real decoding: shared pictures, placeholders, image swaps and frames.
#include "claiming_png.h"
#include "pw/action.h"
#include "pw/headless.h"
#include "pw/sdl_backend.h"
#include "pw/log.h"
#include "pw/sprite.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace pw;
namespace fs = std::filesystem;

namespace {

// The folder carries the process id, so test processes running side by side do not overwrite each
// other's pictures. The four sizes differ, so a content size tells which picture a sprite took.
class TextureFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pw-textures-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    write("small.png", 20, 10);
    write("big.png", 80, 40);
    write("frame 1.png", 30, 30);
    write("frame 2.png", 50, 20);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& name, int w, int h) {
    Image img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 200)};
    // A failed ASSERT here leaves write() but not SetUp(), which goes on to the next picture.
    ASSERT_TRUE(write_png(img, (dir_ / name).string()));
  }
  HeadlessRun::Options options(bool strict) {
    HeadlessRun::Options o;
    o.asset_root = dir_.string();
    o.strict = strict;
    return o;
  }
  fs::path dir_;
};

// Comparing the texture pointers shows that the picture is shared, not merely equal, and 20 x 10
// rules out the 64 x 64 placeholder.
TEST_F(TextureFiles, DecodesOnceAndSharesAndGivesRealSizes) {
  HeadlessRun run(options(true));
  auto a = Sprite::create("small.png");
  auto b = Sprite::create("small.png");
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(a->content_size(), (Size{20, 10}));
  EXPECT_EQ(error_count(), 0);
}

TEST_F(TextureFiles, ImageSwapKeepsSizeWhileFramesTakeTheirOwn) {
  HeadlessRun run(options(true));
  auto scene = Scene::create();
  auto s = scene->add_child(Sprite::create("small.png"));
  s->set_image("big.png");
  EXPECT_EQ(s->image_name(), "big.png");
  EXPECT_EQ(s->content_size(), (Size{20, 10}));
  // Drawn into the kept size.
  run.boot(scene);
  // The distance between the first two corners is the drawn width: 20, although big.png is 80
  // wide.
  auto q = run.quads();
  EXPECT_FLOAT_EQ(q[0].corner[1].x - q[0].corner[0].x, 20);

  // Two frames of 0.1 s last 0.2 s, so the 0.3 s run below goes past the end and the action is
  // gone by then.
  s->run_action(animate(Animation::from_files({"frame 1.png", "frame 2.png"}, 0.1f)));
  run.frames(1);
  EXPECT_EQ(s->image_name(), "frame 1.png");
  EXPECT_EQ(s->content_size(), (Size{30, 30}));
  run.seconds(0.3);
  EXPECT_EQ(s->image_name(), "frame 2.png");  // the last frame stays
  EXPECT_EQ(s->content_size(), (Size{50, 20}));
  EXPECT_EQ(s->running_action_count(), 0u);
}

// The counts are read before the last sprite asks for another name, so they speak of the first
// name alone.
TEST_F(TextureFiles, MissingPictureGivesOnePlaceholderAndOneWarning) {
  HeadlessRun run(options(false));
  auto a = Sprite::create("no such.png");
  auto b = Sprite::create("no such.png");
  EXPECT_TRUE(a->texture()->is_placeholder());
  EXPECT_EQ(a->content_size(), (Size{64, 64}));
  EXPECT_EQ(warning_count(), 1);
  EXPECT_EQ(error_count(), 0);
  auto c = Sprite::create("../outside.png");
  EXPECT_TRUE(c->texture()->is_placeholder());
}

TEST_F(TextureFiles, APictureClaimingAHugeSizeIsRefusedWithOneWarningNamingIt) {
  // At four bytes a pixel the claimed size would need 4 GiB. Binary mode keeps the bytes from
  // being changed on the way to disk.
  std::ofstream(dir_ / "huge.png", std::ios::binary) << fixtures::png_claiming(32768, 32768);
  HeadlessRun run(options(false));
  std::vector<std::string> lines;
  // The listener holds a reference to the local vector, so it is removed before that vector goes
  // away. It keeps lines of any level, which makes the single line expected below a stricter check
  // than the warning count.
  int id = add_log_listener([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
  auto a = Sprite::create("huge.png");
  auto b = Sprite::create("huge.png");
  remove_log_listener(id);
  EXPECT_TRUE(a->texture()->is_placeholder());
  EXPECT_EQ(a->texture(), b->texture());
  EXPECT_EQ(warning_count(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"huge.png\": declared size 32768 x 32768 is beyond the limit"), std::string::npos)
      << lines[0];
}

TEST_F(TextureFiles, StrictModeMakesAMissingPictureAnError) {
  HeadlessRun run(options(true));
  Sprite::create("absent.png");
  EXPECT_EQ(error_count(), 1);
}

// Two dots inside a name, as in "a..b.png", are accepted; as a whole path part they are refused
// here. The output is looked at for accepted names alone, so a refused name promises nothing about
// it.
TEST(AssetPath, RefusesNamesLeavingTheFolder) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"a.png", true},          {"OTHER  BUTTON.mp3", true}, {"dir/a.png", true}, {"a..b.png", true},
               {"../a.png", false},      {"dir/../../a", false},      {"/etc/passwd", false}, {"", false},
               {"..", false}};
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(asset_path("/assets", c.name, out), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(out, std::string("/assets/") + c.name);
    }
  }
}

}  // namespace
