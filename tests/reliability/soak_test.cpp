// The scripted playthroughs of desktop/scripts/ (every "*_tour.txt", "*_playthrough.txt" and
// "makeover_*.txt", so new ones join by their name) played in a 768 x 1024 window round after round in one process. Each round must see the same
// largest node count on every scene as the first, and resident memory must stay flat after the
// first rounds. PW_SOAK_ROUNDS sets the rounds (default 3, a short run).
#include "script_player.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> soak_scripts() {
  std::vector<fs::path> out;
  const std::regex pattern(R"(.*_(tour|playthrough)\.txt|makeover_.*\.txt)");
  for (const auto& entry : fs::directory_iterator(PW_SCRIPTS_DIR))
    if (std::regex_match(entry.path().filename().string(), pattern)) out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif

int soak_rounds() {
  const char* env = std::getenv("PW_SOAK_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 3;
}

TEST(Soak, PlaythroughsOverAndOverStayTheSameSize) {
  const auto scripts = soak_scripts();
  ASSERT_GE(scripts.size(), 2u) << "no playthroughs in " << PW_SCRIPTS_DIR;
  const int rounds = soak_rounds();
  std::map<std::string, std::size_t> first;  // "script: scene" -> largest node count
  std::vector<long> resident;                // after each round, kB
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    std::map<std::string, std::size_t> seen;
    for (const auto& script : scripts) {
      game_test::Game game;
      game.launch();
      reliability::ScriptPlayer player(game);
      player.play(parse_script(game_test::read_text(script), script.filename().string()));
      for (const auto& [scene, nodes] : player.largest()) seen[script.filename().string() + ": " + scene] = nodes;
    }
    if (round == 0) {
      first = seen;
    } else {
      EXPECT_EQ(seen, first) << "the scenes of a later round are not the size of the first round's";
    }
    malloc_trim(0);  // what the allocator keeps free is not the game's: give it back before measuring
    resident.push_back(reliability::resident_kb());
    if (::testing::Test::HasFailure()) break;
  }
  std::printf("soak: %d rounds of %zu scripts; resident kB after each round:", rounds, scripts.size());
  for (long kb : resident) std::printf(" %ld", kb);
  std::printf("\nsoak: largest node count per scene:\n");
  for (const auto& [scene, nodes] : first) std::printf("  %s %zu\n", scene.c_str(), nodes);
  // The first round fills the caches (pictures, sounds); from the second on nothing should grow.
  // A sanitizer's own bookkeeping (the quarantine of freed memory) grows on its own: there the leak
  // checker watches memory instead.
  if (kMeasuresMemory && resident.size() >= 3) {
    const long settled = resident[1], last = resident.back();
    EXPECT_LE(last - settled, std::max(2048L, settled / 50)) << "resident memory grew from " << settled << " kB to "
                                                             << last << " kB";
  }
}

}  // namespace
