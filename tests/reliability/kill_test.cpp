// The desktop program killed (SIGKILL) at random moments while it saves language choices. After each
// kill the store must open without a warning and hold the last whole choice: nothing chosen yet, or
// both keys naming one of the last two languages the program set (the newest if its flush finished).
// A kill before the first choice may leave an empty file, which the store reports.
// PW_KILL_ROUNDS sets the number of kills (default 60, a few seconds).
#include "game_support.h"

#include "pw/log.h"
#include "pw/settings.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The popup's language buttons on the 768 x 1024 grid: columns by id % 3, rows by id / 3.
constexpr float kColumns[] = {180, 380, 580};
constexpr float kRows[] = {740, 570, 400, 240};

// From the splash to the title, then language after language (from 1 on, so a stored 0 would show
// a half-saved first choice), each from a fresh popup.
std::string choosing_script() {
  std::string s = "wait 0.5\ntap 398 236\nwait 3.2\n";
  for (int round = 0; round < 3; ++round)
    for (int id = 1; id <= 10; ++id) {
      s += "tap 597 670\nwait 0.2\n";
      s += "tap " + std::to_string(static_cast<int>(kColumns[id % 3])) + " " +
           std::to_string(static_cast<int>(kRows[id / 3])) + "\nwait 3.2\n";
    }
  return s;
}

// The values of MyLanguageCode the trace shows being set, in order.
std::vector<int> codes_set(const fs::path& trace) {
  std::vector<int> out;
  std::ifstream in(trace);
  const std::string marker = "\"key\":\"MyLanguageCode\",\"value\":";
  for (std::string line; std::getline(in, line);)
    if (auto at = line.find(marker); at != std::string::npos && line.back() == '}')
      out.push_back(std::atoi(line.c_str() + at + marker.size()));
  return out;
}

int kill_rounds() {
  const char* env = std::getenv("PW_KILL_ROUNDS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 60;
}

TEST(KillDuringLanguageChoice, TheStoreHoldsTheLastWholeChoice) {
  const fs::path dir = game_test::Game::fresh_dir();
  fs::create_directories(dir);
  const fs::path script = dir / "choose.txt";
  std::ofstream(script) << choosing_script();
  std::mt19937 random(20261224);
  int between_set_and_saved = 0, before_any = 0, after_saves = 0, finished = 0;
  const int rounds = kill_rounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path data = dir / "data";
    const fs::path trace = dir / "trace.jsonl";
    fs::remove_all(data);
    fs::remove(trace);
    std::vector<std::string> args = {PW_POMMELWICK,   "--headless", "--assets",       PW_ASSETS_DIR,
                                     "--data-dir",    data.string(), "--script",      script.string(),
                                     "--trace",       trace.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, PW_POMMELWICK, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The whole script takes about 0.14 s here: most kills land while it chooses.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 140000)(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (!WIFSIGNALED(status)) ++finished;

    const std::vector<int> set = codes_set(trace);
    std::vector<std::string> warnings;
    int listener = pw::add_log_listener([&warnings](pw::LogLevel level, std::string_view text) {
      if (level == pw::LogLevel::warning) warnings.emplace_back(text);
    });
    pw::SettingsStore& store = pw::SettingsStore::shared();
    ASSERT_TRUE(store.open(data.string()));
    const bool chosen = store.get_bool("IsLocalAppLanguage");
    const int code = store.get_int("MyLanguageCode", -1);
    store.close();
    pw::remove_log_listener(listener);
    // Killed while SQLite creates the file, the store is left empty: said so, and nothing is lost.
    if (set.empty() && warnings.size() == 1 && warnings[0].find(" is empty; ") != std::string::npos) warnings.clear();
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    if (!chosen) {
      EXPECT_EQ(code, -1) << "a language stored without the choice";
      EXPECT_LE(set.size(), 1u) << "a finished choice was lost";
      if (set.empty()) ++before_any; else ++between_set_and_saved;
      continue;
    }
    ASSERT_NE(code, -1) << "half a choice: IsLocalAppLanguage without MyLanguageCode (a start reads language 0)";
    ASSERT_FALSE(set.empty()) << "a choice stored that was never made";
    const bool newest = code == set.back();
    const bool previous = set.size() >= 2 && code == set[set.size() - 2];
    EXPECT_TRUE(newest || previous) << "stored " << code << ", last set " << set.back();
    if (newest) ++after_saves; else ++between_set_and_saved;
    if (::testing::Test::HasFailure()) break;
  }
  RecordProperty("rounds", rounds);
  RecordProperty("between_set_and_saved", between_set_and_saved);
  RecordProperty("before_any_choice", before_any);
  RecordProperty("after_a_save", after_saves);
  RecordProperty("finished_before_the_kill", finished);
  std::printf("kills: %d; before any choice %d, between a choice and its save %d, after a save %d, run over %d\n",
              rounds, before_any, between_set_and_saved, after_saves, finished);
  fs::remove_all(dir);
}

}  // namespace
