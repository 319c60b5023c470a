// The generator as the build runs it: a second run redraws nothing, a lost file or a stale stamp redraws
// exactly that picture, and a manifest with bad lines still yields every good file, with a warning that
// names the line and a failing exit status.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

#ifdef PW_ASSETGEN

// The status stays -1 when the process could not be started or did not exit normally, so it cannot
// be mistaken for the exit codes 0 and 1 that the tests expect.
struct RunResult {
  int status = -1;
  std::string output;
};

// Runs the generator through the shell and waits for it to end. The arguments go in as they are,
// so the caller quotes every path or name that may hold a space.
RunResult run(const std::string& args) {
  RunResult r;
  // Standard error is folded into standard output, because popen reads only the latter and the
  // tests look for warnings as well as for the summary.
  const std::string command = std::string("'") + PW_ASSETGEN + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
  const int raw = pclose(pipe);
  // pclose gives a wait status, not an exit code: an exit with 1 has to be unpacked before it
  // compares equal to 1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Gives each test an empty folder of its own for its manifest and output, and removes it
// afterwards.
class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run in parallel processes out of each
    // other's folders.
    dir_ = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an interrupted run could hold finished pictures, and the first run of a
    // test would then find them up to date.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string manifest(const std::string& text) {
    const fs::path path = dir_ / "test-manifest.txt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the generator is started.
    std::ofstream(path) << text;
    return path.string();
  }
  std::string out() const { return (dir_ / "out").string(); }
  fs::path dir_;
};

TEST_F(Generator, RedrawsOnlyWhatIsMissingOrStale) {
  // The middle pattern stands for three files, so these three lines make the 5 pictures counted
  // below.
  const std::string m = manifest("sun.png\nFrock_0{1-3}.png\nVerbosk Hand.png\n");
  const std::string args = "--only png --manifest '" + m + "' --out '" + out() + "'";
  RunResult first = run(args);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("5 pictures, 0 up to date, 5 to draw"), std::string::npos) << first.output;

  RunResult second = run(args);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("5 pictures, 5 up to date, 0 to draw"), std::string::npos) << second.output;

  // One picture lost, one stamp from another generator: exactly those two are drawn again.
  fs::remove(fs::path(out()) / "Frock_02.png");
  // The picture itself stays in place and only its stamp changes, which shows that an existing
  // file is not enough to count as up to date. With the removed picture that makes 2 to draw and
  // leaves 3.
  std::ofstream(fs::path(out()) / ".stamps" / "Verbosk Hand.png.stamp") << "picture from an older generator\n";
  RunResult third = run(args);
  ASSERT_EQ(third.status, 0) << third.output;
  EXPECT_NE(third.output.find("5 pictures, 3 up to date, 2 to draw"), std::string::npos) << third.output;
  EXPECT_TRUE(fs::is_regular_file(fs::path(out()) / "Frock_02.png"));

  // The third run brought everything up to date, so without the flag this run would have had 0 to
  // draw.
  RunResult forced = run(args + " --force");
  EXPECT_NE(forced.output.find("5 to draw"), std::string::npos) << forced.output;
}

TEST_F(Generator, BadLinesAreReportedAndTheGoodFilesStillMade) {
  // Two kinds of bad line: "broken{1-2.png" is a malformed pattern, while "no_such_picture.png" is
  // a well-formed name that nothing can draw.
  const std::string m = manifest("sun.png\n# a comment\nbroken{1-2.png\nno_such_picture.png\ncloude.png\n");
  RunResult r = run("--only png --manifest '" + m + "' --out '" + out() + "'");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find(":3: broken{1-2.png"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("no picture recipe for \"no_such_picture.png\""), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_regular_file(fs::path(out()) / "sun.png"));
  EXPECT_TRUE(fs::is_regular_file(fs::path(out()) / "cloude.png"));
  // The written list holds the names that parsed, sorted: the name without a recipe is in it
  // although no picture was made, and the malformed pattern is not.
  std::ifstream listed(fs::path(out()) / "manifest.txt");
  std::string a, b, c;
  std::getline(listed, a);
  std::getline(listed, b);
  std::getline(listed, c);
  EXPECT_EQ(a, "cloude.png");
  EXPECT_EQ(b, "no_such_picture.png");
  EXPECT_EQ(c, "sun.png");
}

TEST_F(Generator, AnUnreadableManifestStopsWithAnError) {
  RunResult r = run("--manifest '" + (dir_ / "missing.txt").string() + "' --out '" + out() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("cannot open"), std::string::npos) << r.output;
}

// The same sources give the same bytes, for sounds as for pictures: a tune, effects made of noise
// and a spoken line (English and French), generated twice into two folders.
TEST_F(Generator, TwoGenerationsGiveTheSameBytes) {
  // Without "--only png" the sounds are generated as well as the picture.
  const std::string m = manifest("MAIN SCREEN.mp3\nspray.mp3\nsoap scrub.mp3\npommelwick.mp3\nsun.png\n");
  const fs::path a = dir_ / "a", b = dir_ / "b";
  for (const fs::path& where : {a, b}) {
    RunResult r = run("--manifest '" + m + "' --out '" + where.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
  }
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(a)) {
    // Other files in the folder, such as the stamps, are left out of the comparison.
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".mp3" && ext != ".png")) continue;
    const fs::path twin = b / fs::relative(entry.path(), a);
    auto bytes = [](const fs::path& p) {
      std::ifstream in(p, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // A plain truth check keeps a failure from printing two whole binary files. A twin that is
    // missing reads as empty, so it differs from a picture or sound that has content.
    EXPECT_TRUE(bytes(entry.path()) == bytes(twin)) << fs::relative(entry.path(), a) << " differs";
    ++compared;
  }
  // Five manifest lines give at least six files because the spoken line also has a French one. The
  // count also keeps the test from passing when the loop found nothing to compare.
  EXPECT_GE(compared, 6) << "the four sounds, the French line and the picture";
}

#else

// Stands in for the suite when PW_ASSETGEN is not defined, so the test report shows a skip instead
// of nothing at all.
TEST(Generator, NotBuiltInThisTree) { GTEST_SKIP() << "assetgen is not part of this build"; }

#endif

}  // namespace
