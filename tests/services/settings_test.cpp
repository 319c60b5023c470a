/*
 * Drives one process-wide settings store against real SQLite files and checks what a restart would
 * find by closing that store and opening it again. Because the same object serves all the tests
 * that use it, the fixture closes it before and after each one and gives each its own temporary
 * folder. Files are inspected and damaged behind the store's back, as raw bytes or through a
 * separate SQLite connection, and warnings are counted through a capture object. The heavier tests
 * kill a forked writer at random moments or run several threads at once; the data folder test
 * touches only environment variables.
 */
#include "pw/settings.h"

#include "capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <thread>

namespace pw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// A file that cannot be opened reads as an empty string, so a failure shows up in the caller's
// comparison and not here.
std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file and creates it if missing, but not its folder, which callers have to
// make first.
void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the file with SQLite directly, bypassing the store; returns the first column of the first row.
std::string sql_first(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // The result starts as the failure text of the current stage, so a failed comparison shows how
  // far the call got: not opened, SQL not compiled, or SQLite's own message from the step.
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    result = "error";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      int rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // The text belongs to the statement, so it is copied before the finalize below. A NULL
        // column reads as "", the same as a statement without rows, which is why callers compare
        // CREATE and INSERT with "".
        result = text ? reinterpret_cast<const char*>(text) : "";
      } else if (rc == SQLITE_DONE) {
        result = "";
      } else {
        result = std::string("error: ") + sqlite3_errmsg(db);
      }
    }
    // Finalizing comes before closing because SQLite will not close a connection that still has
    // statements. After a failed prepare the pointer is null, which finalize accepts.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

std::vector<fs::path> files_with_prefix(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  // Directory order is unspecified, so callers that expect several files sort what they read. The
  // rfind from position 0 can match only at the start of the name.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
  return out;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Values set while no file is open carry over into the next open, so the store is closed here
    // too, before the test writes anything.
    store().close();
    std::string pattern = (fs::path(::testing::TempDir()) / "pw-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // mkdtemp replaces the XXXXXX inside the string itself, so the path is known only after the
    // call.
    root_ = pattern;
    dir_ = root_ / "data";
  }
  void TearDown() override {
    store().close();
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static SettingsStore& store() { return SettingsStore::shared(); }
  fs::path file() const { return dir_ / "settings.sqlite"; }

  fs::path root_;
  fs::path dir_;  // created by the store
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_EQ(store().path(), file().string());
  store().set_bool("IsLocalAppLanguage", true);
  store().set_int("MyLanguageCode", 9);
  store().set_int("lowest", std::numeric_limits<int>::min());
  store().flush();
  store().set_int("MyLanguageCode", 4);  // overwritten after a flush, saved by close
  store().set_bool("isAdColonyAdAvailable", false);
  EXPECT_EQ(store().get_int("MyLanguageCode"), 4) << "reads see writes that are not flushed yet";
  store().close();
  EXPECT_EQ(store().get_int("MyLanguageCode", -1), -1) << "a closed store forgets its values";

  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_TRUE(store().get_bool("IsLocalAppLanguage"));
  EXPECT_EQ(store().get_int("MyLanguageCode"), 4);
  EXPECT_EQ(store().get_int("lowest"), std::numeric_limits<int>::min());
  EXPECT_FALSE(store().get_bool("isAdColonyAdAvailable", true)) << "a stored false is not a missing key";
  // Five writes used four different keys: MyLanguageCode was set to 9 and then 4, and the
  // overwrite must replace its row, not add one.
  EXPECT_EQ(sql_first(file(), "SELECT count(*) FROM settings"), "4");
}

// The browser copies the store's file to its own storage when told a flush has committed: it is
// told once per committed flush, after the commit (the file already holds the values), outside the
// store's lock (it may read settings), and not for flushes that had nothing to write.
TEST_F(SettingsTest, CommitListenerRunsAfterEachCommittedFlush) {
  ASSERT_TRUE(store().open(dir_.string()));
  std::vector<std::string> seen;
  // Each entry pairs the value another connection sees in the file with the value the store
  // returns, so a call made before the commit would record an older or missing value on the left.
  store().set_commit_listener([&] {
    seen.push_back(sql_first(file(), "SELECT value FROM settings WHERE key = 'MyLanguageCode'") + "/" +
                   std::to_string(store().get_int("MyLanguageCode")));
  });
  store().flush();
  EXPECT_TRUE(seen.empty()) << "nothing was written";
  store().set_int("MyLanguageCode", 3);
  store().flush();
  store().flush();
  store().set_int("MyLanguageCode", 5);
  store().close();  // closing flushes, but the store is going: nothing to copy
  // The listener refers to the local vector and the store outlives this test, so it is taken off
  // before the vector is destroyed.
  store().set_commit_listener({});
  // Of the three flushes only the second had something to write, the value 3. The 5 went out
  // through close, which does not call the listener.
  EXPECT_THAT(seen, ::testing::ElementsAre("3/3"));
}

TEST_F(SettingsTest, MissingKeysReadAsTheFallback) {
  ASSERT_TRUE(store().open(dir_.string()));
  store().set_bool("flag", true);
  store().set_int("number", 7);
  // The reads run while the array is being built, so both writes above must come first. Bool
  // results are converted to int, so true is compared as 1.
  struct Case {
    const char* what;
    int got;
    int want;
  } cases[] = {
      {"missing bool, default fallback", store().get_bool("IsLocalAppLanguage"), false},
      {"missing bool, given fallback", store().get_bool("IsLocalAppLanguage", true), true},
      {"missing int, default fallback", store().get_int("MyLanguageCode"), 0},
      {"missing int, given fallback", store().get_int("MyLanguageCode", 42), 42},
      {"bool read as int", store().get_int("flag", 5), 1},
      {"int read as bool", store().get_bool("number"), true},
      {"keys are case-sensitive", store().get_int("Number", -1), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(SettingsTest, EveryWriteIsTracedWithItsType) {
  // No file is opened here: the events have to come from the set calls themselves, not from a
  // flush.
  testing::Capture capture;
  store().set_bool("IsLocalAppLanguage", true);
  store().set_int("MyLanguageCode", -3);
  auto events = capture.events("setting");
  ASSERT_THAT(events, SizeIs(2));
  EXPECT_EQ(events[0].str("key"), "IsLocalAppLanguage");
  EXPECT_EQ(*events[0].field("value"), TraceValue(true));
  EXPECT_EQ(events[1].str("key"), "MyLanguageCode");
  EXPECT_EQ(*events[1].field("value"), TraceValue(std::int64_t{-3}));
}

// Writes made while no file is open (before start-up opened it) are not lost when it opens.
TEST_F(SettingsTest, WritesBeforeOpenOverrideTheFile) {
  ASSERT_TRUE(store().open(dir_.string()));
  store().set_int("a", 1);
  store().set_int("b", 2);
  store().close();
  // The file holds a = 1 and b = 2 at this point. Opening must merge the two sources: a reads 10
  // from the pending write, b still reads 2 from the file.
  store().set_int("a", 10);
  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_EQ(store().get_int("a"), 10);
  EXPECT_EQ(store().get_int("b"), 2);
  // The second restart shows that the override reached the file; had it stayed in memory only, a
  // would read 1 again.
  store().close();
  ASSERT_TRUE(store().open(dir_.string()));
  EXPECT_EQ(store().get_int("a"), 10);
}

TEST_F(SettingsTest, FolderThatCannotBeMadeKeepsValuesInMemory) {
  // A regular file stands where a parent folder is needed, so creating the data folder has to
  // fail.
  write_bytes(root_ / "plain-file", "x");
  testing::Capture capture;
  EXPECT_FALSE(store().open((root_ / "plain-file" / "data").string()));
  ASSERT_THAT(capture.warnings(), SizeIs(1));
  EXPECT_THAT(capture.warnings()[0], HasSubstr("plain-file"));
  EXPECT_EQ(store().path(), "");
  store().set_int("MyLanguageCode", 3);
  store().flush();
  EXPECT_EQ(store().get_int("MyLanguageCode"), 3);
  // Still the one warning from the open: setting and flushing without a file add none.
  EXPECT_THAT(capture.warnings(), SizeIs(1));
}

// Files that are not a usable store, each made in DIR/settings.sqlite.
struct Unreadable {
  const char* what;
  // Gets a path whose folder already exists. A maker that uses the store must close it before
  // returning, because the test reads the file's bytes next and then opens the store itself. A
  // failed ASSERT inside leaves only the maker, not the test.
  std::function<void(const fs::path& file)> make;
};

const Unreadable kUnreadable[] = {
    {"garbage bytes",
     [](const fs::path& file) {
       std::string bytes;
       // The fixed seed gives the same 3000 bytes on every run, so a failure can be repeated.
       std::mt19937 random(7);
       for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(random());
       write_bytes(file, bytes);
     }},
    {"text that starts like a database",
     [](const fs::path& file) { write_bytes(file, std::string("SQLite format 3\0", 16) + std::string(200, 'z')); }},
    {"another program's database",
     [](const fs::path& file) {
       // A sound database that SQLite reads without complaint, so it can be turned down only for
       // what it contains.
       ASSERT_EQ(sql_first(file, "CREATE TABLE scores (name TEXT, points INTEGER)"), "");
       ASSERT_EQ(sql_first(file, "INSERT INTO scores VALUES ('ada', 3)"), "");
     }},
    {"a store of an unknown schema version",
     [](const fs::path& file) {
       SettingsStore::shared().open(file.parent_path().string());
       SettingsStore::shared().set_int("MyLanguageCode", 2);
       SettingsStore::shared().close();
       // Only the version number differs from a good store. The 2 saved above must not come back,
       // which the test checks by reading MyLanguageCode with a fallback of -1.
       ASSERT_EQ(sql_first(file, "PRAGMA user_version = 7"), "");
     }},
    {"a store whose table pages are overwritten",
     [](const fs::path& file) {
       SettingsStore::shared().open(file.parent_path().string());
       for (int i = 0; i < 400; ++i) SettingsStore::shared().set_int("key number " + std::to_string(i), i);
       SettingsStore::shared().close();
       std::string bytes = read_bytes(file);
       ASSERT_GT(bytes.size(), 8192u);
       // The first 4096 bytes, with the SQLite header, stay intact, so the file looks right until
       // later pages are read. The rest gets a pattern that follows the offset: 0x5a at 4096, 0x5b
       // at 4097. The size check above ensures that more than 4096 bytes are hit.
       for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a ^ (i & 0xff));
       write_bytes(file, bytes);
     }},
};

TEST_F(SettingsTest, UnreadableFileIsKeptAsideAndDefaultsApply) {
  for (const auto& c : kUnreadable) {
    SCOPED_TRACE(c.what);
    // Starting from an empty folder keeps the copy set aside for one case from being counted in
    // the next.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(file());
    // Taken before the open, which moves this file away and puts a fresh store under its name.
    const std::string original = read_bytes(file());

    testing::Capture capture;
    ASSERT_TRUE(store().open(dir_.string()));
    EXPECT_EQ(store().get_int("MyLanguageCode", -1), -1);
    EXPECT_FALSE(store().get_bool("IsLocalAppLanguage"));

    auto aside = files_with_prefix(dir_, "settings.sqlite.unreadable-");
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_EQ(read_bytes(aside[0]), original) << "the unreadable file is kept as it was";
    ASSERT_THAT(capture.warnings(), SizeIs(1));
    EXPECT_THAT(capture.warnings()[0], HasSubstr(file().string()));
    EXPECT_THAT(capture.warnings()[0], HasSubstr(aside[0].string()));

    // The fresh store works and the next start finds it readable.
    store().set_int("MyLanguageCode", 5);
    store().close();
    ASSERT_TRUE(store().open(dir_.string()));
    EXPECT_EQ(store().get_int("MyLanguageCode"), 5);
    store().close();
    EXPECT_THAT(files_with_prefix(dir_, "settings.sqlite.unreadable-"), SizeIs(1));
    EXPECT_THAT(capture.warnings(), SizeIs(1));
  }
}

TEST_F(SettingsTest, SecondUnreadableFileInTheSameSecondGetsItsOwnName) {
  fs::create_directories(dir_);
  write_bytes(file(), std::string(600, 'a'));
  ASSERT_TRUE(store().open(dir_.string()));
  store().close();
  // The two opens run back to back, so a name made only from the time in seconds could repeat. The
  // different fill letters show that neither copy replaced the other.
  write_bytes(file(), std::string(600, 'b'));
  ASSERT_TRUE(store().open(dir_.string()));
  std::vector<std::string> contents;
  for (const auto& path : files_with_prefix(dir_, "settings.sqlite.unreadable-")) contents.push_back(read_bytes(path));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(600, 'a'), std::string(600, 'b')}));
}

// A child process writes generation after generation of values, each in one flush, and is killed at random
// moments. Every reopened file must be intact and hold one whole generation, at least the last one the child
// saw flushed.
TEST_F(SettingsTest, KillDuringFlushLeavesOneWholeGeneration) {
  constexpr int kKeys = 300;  // enough to span several pages of the file
  auto key = [](int i) { return "a longer key name that fills pages " + std::to_string(i); };
  std::mt19937 random(20240611);
  int newest = 0;
  int kills_mid_transaction = 0;
  int rounds = 0;
  // Runs at least 40 rounds, then goes on only while fewer than 8 kills have landed inside a
  // transaction, and gives up at 300. With 8 such kills by round 20 it stops at 40; with 7 by then
  // it continues.
  for (; rounds < 300 && (rounds < 40 || kills_mid_transaction < 8); ++rounds) {
    SCOPED_TRACE("round " + std::to_string(rounds));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int first = newest + 1;
    // The parent's store is closed at this point, by SetUp or by the end of the previous round.
    // That matters because an open SQLite connection must not be carried across a fork.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      SettingsStore& child = SettingsStore::shared();
      // The child leaves through _exit so that it never returns into the test framework or runs
      // the parent's cleanup. The codes 3 and 4 appear in the parent's failure message.
      if (!child.open(dir_.string())) _exit(3);
      for (int gen = first;; ++gen) {
        for (int i = 0; i < kKeys; ++i) child.set_int(key(i), gen);
        child.set_int("generation", gen);
        child.flush();
        // Sent only after flush has returned, so each number the parent reads stands for a
        // generation that should already be in the file.
        if (write(fds[1], &gen, sizeof gen) != sizeof gen) _exit(4);
      }
    }
    // With its own copy of the write end open, the parent would never see end of file in the
    // draining loop below.
    close(fds[1]);
    int reported = 0;
    // Blocks until the first generation has been flushed, so the kill cannot come before the file
    // holds one.
    ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported)) << "child started";
    usleep(std::uniform_int_distribution<useconds_t>(0, 15000)(random));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited on its own with " << WEXITSTATUS(status);
    // Reads what the dead child left in the pipe. At end of file read stores nothing, so the
    // variable keeps the last generation reported.
    while (read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
    }
    close(fds[0]);
    // A journal left on disk marks a transaction that was cut off. It has to be looked for before
    // the open below, where SQLite rolls the transaction back and removes the journal.
    if (fs::exists(dir_ / "settings.sqlite-journal")) ++kills_mid_transaction;

    testing::Capture capture;
    ASSERT_TRUE(store().open(dir_.string()));
    const int gen = store().get_int("generation");
    EXPECT_GE(gen, reported) << "a flush that returned is durable";
    // The child can die after a commit but before reporting it. With 12 reported, the file may
    // hold 12 or 13, but never 14, since 13 would have been reported first.
    EXPECT_LE(gen, reported + 1);
    int torn = 0;
    // Counts keys that differ from the generation read above; a missing key reads as -1 and counts
    // too.
    for (int i = 0; i < kKeys; ++i) torn += store().get_int(key(i), -1) != gen;
    EXPECT_EQ(torn, 0) << "keys from another generation than " << gen;
    store().close();
    EXPECT_THAT(capture.warnings(), SizeIs(0));
    EXPECT_EQ(sql_first(file(), "PRAGMA integrity_check"), "ok");
    ASSERT_THAT(files_with_prefix(dir_, "settings.sqlite.unreadable-"), SizeIs(0));
    // The child may already have been setting values for the generation after the last one seen,
    // so that number is skipped. If 12 was read and reported, this becomes 13 and the next child
    // starts at 14.
    newest = std::max(gen, reported) + 1;
    // All rounds share one file, so after a failure the later ones would only repeat its effects.
    if (::testing::Test::HasFailure()) break;
  }
  // Kills that land between two flushes prove nothing; make sure enough landed inside one.
  EXPECT_GE(kills_mid_transaction, 8) << "in " << rounds << " rounds";
  RecordProperty("rounds", rounds);
  RecordProperty("kills_mid_transaction", kills_mid_transaction);
}

TEST_F(SettingsTest, ThreadsWriteReadAndFlushAtOnce) {
  ASSERT_TRUE(store().open(dir_.string()));
  constexpr int kThreads = 4;
  constexpr int kRounds = 400;
  std::atomic<int> stale_reads{0};
  std::atomic<bool> writing{true};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &stale_reads] {
      const std::string own = "thread " + std::to_string(t);
      for (int round = 1; round <= kRounds; ++round) {
        // No other thread writes this key, so the read two lines down must return this round's
        // value even while flushes and other writers run.
        store().set_int(own, round);
        store().set_bool(own + " odd", round % 2 == 1);
        if (store().get_int(own) != round) ++stale_reads;
        store().get_int("shared");
        // Each thread ends on a multiple of 400, for example 2 * 400 + 400 = 1200 for thread 2, so
        // the check after the reopen holds whichever thread wrote last.
        store().set_int("shared", t * kRounds + round);
      }
    });
  }
  std::thread flusher([&writing] {
    while (writing) store().flush();
  });
  for (auto& thread : threads) thread.join();
  // Cleared only after the writers are joined, so the flusher keeps going through all their
  // writes.
  writing = false;
  flusher.join();
  EXPECT_EQ(stale_reads, 0);
  store().close();

  ASSERT_TRUE(store().open(dir_.string()));
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(store().get_int("thread " + std::to_string(t)), kRounds);
    // The last round, 400, is even, so false was stored; the fallback of true tells that apart
    // from a missing key.
    EXPECT_FALSE(store().get_bool("thread " + std::to_string(t) + " odd", true));
  }
  EXPECT_EQ(store().get_int("shared") % kRounds, 0) << "the last write of some thread";
}

TEST(DefaultDataDir, FollowsTheUsersDataHome) {
  // An absolute XDG_DATA_HOME wins. Unset, empty or relative, it gives way to HOME, and when HOME
  // is unset or empty too, a folder under the current directory is used.
  struct Case {
    std::optional<std::string> xdg, home;
    std::string want;
  } cases[] = {
      {"/xdg/data", "/home/kid", "/xdg/data/pommelwick"},
      {std::nullopt, "/home/kid", "/home/kid/.local/share/pommelwick"},
      {"", "/home/kid", "/home/kid/.local/share/pommelwick"},
      {"relative/data", "/home/kid", "/home/kid/.local/share/pommelwick"},
      {std::nullopt, std::nullopt, "./pommelwick-data"},
      {std::nullopt, "", "./pommelwick-data"},
  };
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    // The value is copied because a later setenv may invalidate the pointer from getenv.
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto put = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  for (const auto& c : cases) {
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    // A failed EXPECT does not leave the test, so the lines that restore both variables for the
    // rest of the process are still reached.
    EXPECT_EQ(default_data_dir(), c.want) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)")
                                          << " HOME=" << c.home.value_or("(unset)");
  }
  put("XDG_DATA_HOME", xdg);
  put("HOME", home);
}


// What sits beside or in place of the store: a folder where the file should be is moved aside like any
// unreadable store; a folder named as its journal is moved aside without touching the good store; an empty
// file is said to be empty.
TEST_F(SettingsTest, NeighboursOfTheStoreNeverStopItSaving) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // given the data folder
    int kept_value;            // MyLanguageCode read after the open, -1 for defaults
    const char* warning;       // a part of the one warning expected
    size_t store_asides;       // "settings.sqlite.unreadable-*" entries afterwards
  };
  const Case cases[] = {
      {"a folder in place of the store",
       [](const fs::path& dir) {
         fs::create_directories(dir / "settings.sqlite" / "inside");
         write_bytes(dir / "settings.sqlite" / "inside" / "note", "x");
       },
       -1, "is unreadable (it is not a file)", 1},
      {"a folder named as the journal of a good store",
       [](const fs::path& dir) {
         ASSERT_TRUE(store().open(dir.string()));
         store().set_int("MyLanguageCode", 7);
         // Closing writes the 7 to the file and lets go of it before a folder takes the journal's
         // name.
         store().close();
         fs::create_directories(dir / "settings.sqlite-journal");
       },
       7, "settings.sqlite-journal is not a file; moved it to", 0},
      {"an empty file", [](const fs::path& dir) { write_bytes(dir / "settings.sqlite", ""); }, -1, "is empty", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(dir_);
    // Created after the maker has run, so only warnings from the opens below are counted.
    testing::Capture capture;
    ASSERT_TRUE(store().open(dir_.string()));
    EXPECT_EQ(store().path(), file().string());
    EXPECT_EQ(store().get_int("MyLanguageCode", -1), c.kept_value);
    ASSERT_THAT(capture.warnings(), SizeIs(1));
    EXPECT_THAT(capture.warnings()[0], HasSubstr(c.warning));
    // Entries with "-journal" in their path are left out, so a moved journal folder is not
    // mistaken for a moved store.
    size_t asides = 0;
    for (const auto& p : files_with_prefix(dir_, "settings.sqlite.unreadable-"))
      asides += p.string().find("-journal") == std::string::npos;
    EXPECT_EQ(asides, c.store_asides);
    // Saving works again, and the next start opens the store without a word.
    store().set_int("MyLanguageCode", 4);
    store().close();
    ASSERT_TRUE(store().open(dir_.string()));
    EXPECT_EQ(store().get_int("MyLanguageCode"), 4);
    store().close();
    EXPECT_THAT(capture.warnings(), SizeIs(1));
  }
}

// A store found damaged at every start leaves only the newest few copies beside it.
TEST_F(SettingsTest, OnlyTheNewestUnreadableStoresAreKept) {
  fs::create_directories(dir_);
  testing::Capture capture;
  for (char c = 'a'; c <= 'f'; ++c) {
    // Overwrites the fresh store that the previous round's open created, so each of the six opens
    // finds a damaged file.
    write_bytes(file(), std::string(600, c));
    ASSERT_TRUE(store().open(dir_.string()));
    store().close();
  }
  std::vector<std::string> contents;
  for (const auto& path : files_with_prefix(dir_, "settings.sqlite.unreadable-")) contents.push_back(read_bytes(path));
  std::sort(contents.begin(), contents.end());
  // Six stores went bad, a to f, and three copies remain. The letters show that the oldest were
  // the ones removed.
  EXPECT_EQ(contents, (std::vector<std::string>{std::string(600, 'd'), std::string(600, 'e'), std::string(600, 'f')}));
  EXPECT_THAT(capture.warnings(), SizeIs(6)) << "one warning a damaged start; the removals are housekeeping";
}

}  // namespace
}  // namespace pw
