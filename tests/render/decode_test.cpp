// Nothing is decoded during play: the dress-up playthrough script played in-process, frame by
// frame, where every picture decoded must be decoded in a frame that built the scene it starts.
#include "game_support.h"
#include "script.h"

#include "pw/particle_library.h"
#include "pw/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The script's commands on a test's game, as the desktop program performs them.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(game_test::Game& game) : game_(game) {}

  void perform(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
      case K::wait:
        for (long i = std::lround(c.seconds * 60); i > 0; --i) frame();
        break;
      case K::tap:
        touch(pw::InputKind::touch_began, c.x1, c.y1);
        touch(pw::InputKind::touch_ended, c.x1, c.y1);
        break;
      case K::back:
        pw::Director::shared().queue_input({pw::InputKind::back_key, 0, {}, 0});
        frame();
        break;
      default:  // screenshots and dumps change nothing; the playthrough has no other commands
        break;
    }
  }

  // "file (Screen)" for every picture decoded in a frame that started no new scene.
  std::vector<std::string> decoded_in_play;
  std::size_t particle_parses_in_play = 0;

 private:
  void touch(pw::InputKind kind, float x, float y) {
    pw::Size w = game_.window();
    pw::Vec2 engine{x * w.width / 768, y * w.height / 1024};
    pw::Director::shared().queue_input({kind, 0, game_.run.to_view(engine), 0});
    frame();
  }

  void frame() {
    auto& cache = pw::TextureCache::shared();
    const std::size_t decodes = cache.decode_count(), parses = pw::ParticleLibrary::shared().parse_count();
    const pw::Scene* before = pw::Director::shared().running_scene();
    game_.run.frames(1);
    if (pw::Director::shared().running_scene() != before) return;  // a build: it may decode
    for (std::size_t i = decodes; i < cache.decode_count(); ++i)
      decoded_in_play.push_back(cache.decoded()[i] + " (" + game_.screen() + ")");
    particle_parses_in_play += pw::ParticleLibrary::shared().parse_count() - parses;
  }

  game_test::Game& game_;
};

TEST(NoDecodingInPlay, TheDressupPlaythroughDecodesOnlyWhileScenesAreBuilt) {
  game_test::Game game;
  const auto script = parse_script(game_test::read_text(PW_PLAYTHROUGH_SCRIPT), "dressup_playthrough.txt");
  ASSERT_GT(script.size(), 100u);
  game.launch();
  ScriptPlayer player(game);
  for (const ScriptCommand& c : script) player.perform(c);
  // The run went all the way: four visits of the dress-up scene and home.
  auto scenes = game.scenes();
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "Dressup_Playarea"), 4);
  EXPECT_EQ(game.screen(), "Main_Screen");
  EXPECT_GT(pw::TextureCache::shared().decode_count(), 100u);
  EXPECT_EQ(player.decoded_in_play, std::vector<std::string>{});
  EXPECT_EQ(player.particle_parses_in_play, 0u);
}

// Bursts made from one file share one reading of it, its texture included; a file that cannot be
// read warns once, however many bursts ask for it.
TEST(ParticleDefinitions, AreReadOncePerRunAndShared) {
  game_test::Game game;
  game.fail_on_problems = false;
  auto& library = pw::ParticleLibrary::shared();
  const std::size_t decodes = pw::TextureCache::shared().decode_count();
  auto first = pw::ParticleSystem::create("Play_btn_particale.plist");
  auto second = pw::ParticleSystem::create("Play_btn_particale.plist");
  ASSERT_TRUE(first->ok());
  EXPECT_EQ(library.parse_count(), 1u);
  EXPECT_EQ(first->config().texture, second->config().texture);
  EXPECT_EQ(pw::TextureCache::shared().decode_count(), decodes + 1);
  // Each system runs on its own: stopping one leaves the other emitting.
  first->stop_system();
  EXPECT_TRUE(second->active());

  for (int i = 0; i < 3; ++i) EXPECT_FALSE(pw::ParticleSystem::create("no such burst.plist")->ok());
  EXPECT_EQ(library.parse_count(), 2u);
  EXPECT_EQ(game.problems.size(), 1u) << ::testing::PrintToString(game.problems);
}

}  // namespace
