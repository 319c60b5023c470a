// The makeover names its pictures before it comes: decoding that list ahead leaves its build
// nothing to decode on the game thread, for every character, and the level screen's tap on the
// makeover button starts it, so the build a second later takes every picture from the workers.
#include "makeover_support.h"

#include "screens/Level_Screen.h"
#include "shell/Navigation.h"

#include "pw/texture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

using makeover_test::MakeoverScene;

namespace {

void wait_for_workers() {
  auto& cache = pw::TextureCache::shared();
  for (int i = 0; i < 2000 && cache.predecode_busy() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(cache.predecode_busy(), 0u);
}

// The pictures that particle files name (their own small textures, embedded or not): they are read
// with the particle files during the build, not named ahead.
std::set<std::string> particle_pictures() {
  std::set<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(PW_ASSETS_DIR)) {
    if (entry.path().extension() != ".plist") continue;
    pw::ParticleConfig c;
    if (c.load(entry.path().filename().string()) && c.texture) out.insert(c.texture->name());
  }
  return out;
}

bool named_by_particles(const std::string& f) {
  static const std::set<std::string> names = particle_pictures();
  return f.find('#') != std::string::npos || names.count(f);
}

// The pictures the build decoded itself (on the game thread) besides the particle files' own.
std::vector<std::string> decoded_here(const std::set<std::string>& named) {
  std::vector<std::string> out;
  for (const std::string& f : pw::TextureCache::shared().decoded())
    if (!named_by_particles(f) && !named.count(f)) out.push_back(f);
  return out;
}

std::string joined(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += " \"" + n + "\"";
  return s;
}

TEST(MakeoverEntryPictures, TheListDecodedAheadIsEveryPictureTheBuildLoads) {
  for (int character = 1; character <= 5; ++character) {
    SCOPED_TRACE("character " + std::to_string(character));
    MakeoverScene t;
    named_by_particles("");
    auto& cache = pw::TextureCache::shared();
    cache.clear();
    const auto list = Makeover_Playarea::pictures(character);
    const std::set<std::string> named(list.begin(), list.end());
    cache.predecode(list);
    wait_for_workers();
    t.enter(character);
    ASSERT_TRUE(t.scene());
    const auto missed = decoded_here(named);
    EXPECT_TRUE(missed.empty()) << "decoded by the build, not named ahead:" << joined(missed);
    const std::size_t files = cache.decode_count() - static_cast<std::size_t>(std::count_if(
                                                          cache.decoded().begin(), cache.decoded().end(), named_by_particles));
    EXPECT_EQ(cache.predecoded_count(), files);
    EXPECT_GT(files, 100u);
    // Nothing named is left unused: the list holds no picture the build does not load.
    EXPECT_EQ(cache.predecode_outstanding(), 0u);
  }
}

TEST(MakeoverEntryPictures, TheLevelScreensMakeoverButtonStartsTheDecodingAhead) {
  MakeoverScene t;
  makeover_character_no = 3;
  pw::TextureCache::shared().clear();
  t.boot(Level_Screen::scene());
  t.run.seconds(3);  // the buttons have come in
  auto* level = t.layer<Level_Screen>();
  ASSERT_TRUE(level && level->makeover_item);
  t.tap(level->makeover_item);
  t.run.frames(1);
  EXPECT_GT(pw::TextureCache::shared().predecode_outstanding() + pw::TextureCache::shared().predecoded_count(), 100u);
  t.run.seconds(1.5);
  ASSERT_EQ(t.screen(), "Makeover_Playarea");
  EXPECT_GT(pw::TextureCache::shared().predecoded_count(), 100u);
  EXPECT_EQ(pw::TextureCache::shared().predecode_outstanding(), 0u);
}

}  // namespace
