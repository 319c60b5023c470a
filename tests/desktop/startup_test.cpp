// Start-up and limits of the desktop program: what is in the data folder's place of the log, a
// settings store another process holds, no home folder, and window sizes beyond the renderer.
#include "game_support.h"

#include "pw/render.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// The program with the given arguments and environment changes, in FOLDER, bounded by a timeout
// (a start-up that hangs fails the test instead of stopping it); its console goes to OUT.
int run_program(const fs::path& folder, const std::string& env, const std::string& args, const fs::path& out) {
  const std::string cmd = "cd \"" + folder.string() + "\" && env " + env + " timeout 60 \"" + PW_POMMELWICK +
                          "\" --headless --assets \"" + PW_ASSETS_DIR + "\" " + args + " > \"" + out.string() +
                          "\" 2>&1";
  return exit_status(std::system(cmd.c_str()));
}

struct StartUp : ::testing::Test {
  game_test::Program program{"startup"};
  fs::path script() {
    const fs::path s = program.dir() / "short.txt";
    std::ofstream(s) << "wait 0.5\n";
    return s;
  }
};

// A FIFO nobody reads where the log goes: the start does not wait on it for ever; one warning, and
// the run plays on without a log file.
TEST_F(StartUp, ALogThatIsNoRegularFileIsSkippedWithAWarning) {
  const fs::path data = program.dir() / "data";
  fs::create_directories(data);
  ASSERT_EQ(mkfifo((data / "pommelwick.log").c_str(), 0644), 0);
  const fs::path out = program.dir() / "out.txt";
  EXPECT_EQ(run_program(program.dir(), "", "--data-dir \"" + data.string() + "\" --script \"" + script().string() + "\"",
                        out),
            0);
  const std::string console = game_test::read_text(out);
  EXPECT_NE(console.find("pommelwick.log\" is not a regular file"), std::string::npos) << console;
  EXPECT_TRUE(fs::is_fifo(data / "pommelwick.log"));
}

// Without HOME or XDG_DATA_HOME the settings and the log go into the working folder, and the run
// says where.
TEST_F(StartUp, WithoutAHomeTheRunSaysWhereItsDataWent) {
  const fs::path out = program.dir() / "out.txt";
  EXPECT_EQ(run_program(program.dir(), "-u HOME -u XDG_DATA_HOME", "--script \"" + script().string() + "\"", out), 0);
  const std::string console = game_test::read_text(out);
  const fs::path where = program.dir() / "pommelwick-data";
  EXPECT_NE(console.find("neither HOME nor XDG_DATA_HOME is set"), std::string::npos) << console;
  EXPECT_NE(console.find(where.string()), std::string::npos) << console;
  EXPECT_TRUE(fs::exists(where / "settings.sqlite"));
}

// The settings store held locked by another process for the whole run: the store is left alone
// (not moved aside), the game plays, and the choice that cannot be saved fails the run.
TEST_F(StartUp, AChoiceThatCannotBeSavedFailsTheRun) {
  const fs::path data = program.dir() / "data";
  ASSERT_EQ(program.run_text("wait 0.2\n"), 0);
  ASSERT_TRUE(fs::exists(data / "settings.sqlite"));
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    close(go[1]);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((data / "settings.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
      _exit(3);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(4);
    while (read(go[0], &c, 1) > 0) {
    }
    sqlite3_close(db);
    _exit(0);
  }
  close(ready[1]);
  close(go[0]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  // From the title, the language popup and French.
  const int status = program.run_text("wait 0.5\ntap 398 236\nwait 3.2\ntap 597 670\nwait 0.2\ntap 380 740\nwait 1\n");
  close(go[1]);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(exit_status(status), 1) << program.output();
  EXPECT_NE(program.output().find("is busy"), std::string::npos) << program.output();
  EXPECT_NE(program.output().find("settings could not be saved"), std::string::npos) << program.output();
  size_t asides = 0;
  for (const auto& e : fs::directory_iterator(data))
    asides += e.path().filename().string().find("unreadable") != std::string::npos;
  EXPECT_EQ(asides, 0u);
}

// A window beyond what the renderer draws is refused before anything is allocated (50000 x 50000
// would take gigabytes); the limit is in --help. A thin strip within it plays (the extremes test).
TEST(StartUpLimits, AWindowBeyondTheRendererIsRefusedAndHelpSaysTheLimit) {
  const fs::path out = fs::temp_directory_path() / ("pommelwick-limits-" + std::to_string(::getpid()) + ".txt");
  const std::string limit = std::to_string(pw::kMaxWindowPixels);
  for (const std::string size : {"50000x50000", "8193x8192", "99999x672"}) {
    EXPECT_EQ(run_program(fs::temp_directory_path(), "", "--window " + size, out), 2) << size;
    const std::string console = game_test::read_text(out);
    EXPECT_NE(console.find("at most " + limit + " pixels"), std::string::npos) << console;
  }
  EXPECT_EQ(exit_status(std::system(("\"" + std::string(PW_POMMELWICK) + "\" --help > \"" + out.string() + "\"").c_str())), 0);
  EXPECT_NE(game_test::read_text(out).find("at most " + limit + " pixels"), std::string::npos);
  fs::remove(out);
}

}  // namespace
