// The desktop program end to end: a headless script that taps, drags, waits, takes a screenshot
// and a dump, with the trace and dump checked against their documented fields.
#include "game_support.h"

#include "pw/sdl_backend.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

struct ProgramRun : ::testing::Test {
  game_test::Program program{"program"};
};

TEST_F(ProgramRun, ScriptRunsEndToEndWithTraceScreenshotAndDump) {
  ASSERT_EQ(program.run_text("wait 0.5\n"
                             "tap 398 236\n"
                             "wait 0.5\n"
                             "drag 100 100 600 700 5\n"
                             "down 200 200\nmove 210 210\nup 210 210\n"
                             "background\nforeground\n"
                             "host-scale 85\n"
                             "wait 1\n"
                             "screenshot shot\n"
                             "dump tree\n",
                             "--window 600x800"),
            0)
      << program.output();

  // Trace: JSON lines with t and ev first.
  std::ifstream trace(program.trace_file());
  std::string line;
  int lines = 0;
  bool launch = false, scene = false, background = false, foreground = false;
  double last_t = -1;
  std::regex head(R"(^\{"t":([0-9.e+-]+),"ev":"([a-z]+)\".*\}$)");
  while (std::getline(trace, line)) {
    ++lines;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, head)) << line;
    double t = std::stod(m[1]);
    EXPECT_GE(t, last_t) << line;
    last_t = t;
    std::string ev = m[2];
    if (ev == "lifecycle" && line.find("\"op\":\"launch\"") != std::string::npos) launch = true;
    if (ev == "lifecycle" && line.find("\"op\":\"background\"") != std::string::npos) background = true;
    if (ev == "lifecycle" && line.find("\"op\":\"foreground\"") != std::string::npos) foreground = true;
    if (ev == "scene") {
      EXPECT_NE(line.find("\"name\":\""), std::string::npos) << line;
      scene = true;
    }
  }
  EXPECT_GT(lines, 3);
  EXPECT_TRUE(launch && scene && background && foreground);
  // 0.5 + 2 + 0.5 + 7 frames + 3 frames + 1 s of frames at 1/60 s.
  EXPECT_NEAR(last_t, 0.5 + 2.0 / 60 + 0.5 + 7.0 / 60 + 3.0 / 60 + 1.0, 0.05);

  // Screenshot: a PNG of the window's size, not all one colour.
  auto decoder = pw::make_sdl_image_decoder();
  auto img = decoder->decode_file((program.shots() / "shot.png").string());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 600);
  EXPECT_EQ(img->height, 800);
  EXPECT_TRUE(game_test::varied(*img));

  // Dump: the documented fields on every node.
  std::string dump = game_test::read_text(program.shots() / "tree.json");
  EXPECT_EQ(dump.rfind("{\"scene\":\"", 0), 0u);
  EXPECT_NE(dump.find("\"window\":[600,800]"), std::string::npos);
  for (const char* key : {"\"kind\":", "\"image\":", "\"tag\":", "\"z\":", "\"pos\":[", "\"anchor\":[", "\"scale\":[",
                          "\"rotation\":", "\"opacity\":", "\"visible\":", "\"box\":[", "\"world\":[", "\"children\":["})
    EXPECT_NE(dump.find(key), std::string::npos) << key;
  std::size_t nodes = 0;
  for (std::size_t p = dump.find("\"kind\":"); p != std::string::npos; p = dump.find("\"kind\":", p + 1)) ++nodes;
  std::size_t worlds = 0;
  for (std::size_t p = dump.find("\"world\":"); p != std::string::npos; p = dump.find("\"world\":", p + 1)) ++worlds;
  EXPECT_EQ(nodes, worlds);
  EXPECT_GT(nodes, 3u);
}

TEST_F(ProgramRun, BadScriptLinesAreReportedAndTheRunGoesOn) {
  ASSERT_EQ(program.run_text("wait 0.1\nfly 1 2\nscreenshot ../../escape\nwait 0.1\nscreenshot ok\n"), 0);
  std::string out = program.output();
  EXPECT_NE(out.find("unknown command"), std::string::npos) << out;
  EXPECT_NE(out.find("path separators"), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(program.shots() / "ok.png"));
  EXPECT_FALSE(fs::exists(program.dir() / "escape.png"));
}

// The back key on the splash screen asks the host for its instance; on the desktop that closes
// the program, as a phone's activity would close.
TEST_F(ProgramRun, TheHostsInstanceGetterEndsTheRun) {
  ASSERT_EQ(program.run_text("wait 0.5\nback\nwait 5\nscreenshot never\n"), 0);
  std::string trace = game_test::read_text(program.trace_file());
  EXPECT_NE(trace.find("\"ev\":\"host\",\"call\":\"getInstance\""), std::string::npos) << trace;
  EXPECT_FALSE(fs::exists(program.shots() / "never.png"));
}

TEST_F(ProgramRun, BadCommandLineIsRefused) {
  EXPECT_NE(program.run_text("wait 0.1\n", "--window big"), 0);
  EXPECT_NE(program.run_text("wait 0.1\n", "--tracking-id UA-1"), 0);  // needs an endpoint too
  EXPECT_NE(program.run_text("wait 0.1\n", "--seed ''"), 0);
  // Given empty, the data folder is refused rather than taken for the default under the home folder.
  const std::string empty_data_dir = std::string("\"") + PW_POMMELWICK + "\" --headless --data-dir '' --assets \"" +
                                     PW_ASSETS_DIR + "\" > /dev/null 2>&1";
  EXPECT_NE(std::system(empty_data_dir.c_str()), 0);
}


// A full disk: the trace, a screenshot and a dump that cannot be written are one warning each, no
// "written" line, and the run exits with 1; what can be written still is.
TEST_F(ProgramRun, OutputsThatCannotBeWrittenFailTheRun) {
  fs::create_directories(program.shots());
  fs::create_symlink("/dev/full", program.trace_file());
  fs::create_symlink("/dev/full", program.shots() / "full.png");
  fs::create_symlink("/dev/full", program.shots() / "full.json");
  int status = program.run_text("wait 0.2\nscreenshot full\ndump full\nscreenshot fine\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::string out = program.output();
  auto count = [&out](const std::string& part) {
    size_t n = 0;
    for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("warning: trace: writing"), 1u) << out;
  EXPECT_EQ(count("full.png\": No space left on device"), 1u) << out;
  EXPECT_EQ(count("warning: dump: writing"), 1u) << out;
  EXPECT_EQ(count("screenshot: " + (program.shots() / "full.png").string()), 0u) << out;
  EXPECT_EQ(count("dump: " + (program.shots() / "full.json").string()), 0u) << out;
  EXPECT_NE(out.find("3 of the run's outputs"), std::string::npos) << out;
  EXPECT_TRUE(fs::is_regular_file(program.shots() / "fine.png"));
}

// A file size limit cuts the writes short: the cut pictures are removed, not left behind as whole.
TEST_F(ProgramRun, PicturesCutShortByAFileSizeLimitAreRemoved) {
  const std::string limited = "ulimit -f 8; trap '' XFSZ; ";
  const std::string command = limited + "\"" + PW_POMMELWICK + "\" --headless --assets \"" + PW_ASSETS_DIR +
                              "\" --data-dir \"" + (program.dir() / "data").string() + "\" --script \"" +
                              (program.dir() / "script.txt").string() + "\" --screenshots \"" +
                              program.shots().string() + "\" > /dev/null 2>&1";
  std::ofstream(program.dir() / "script.txt") << "wait 0.5\nscreenshot big\n";
  int status = std::system(("bash -c '" + std::regex_replace(command, std::regex("'"), "'\\''") + "'").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(fs::exists(program.shots() / "big.png"));
}

// A script that cannot be read is an error and a failed run, not an empty one.
TEST_F(ProgramRun, AnUnreadableScriptFailsTheRun) {
  int status = program.run("/proc/self/mem");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(program.output().find("cannot read the script"), std::string::npos) << program.output();
}

}  // namespace
