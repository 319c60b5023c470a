// The desktop program end to end: a headless script that taps, drags, waits, takes a screenshot
// and a dump, with the trace and dump checked against their documented fields.
#include "game_support.h"

#include "pw/sdl_backend.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>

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
  auto decoder = pw::make_picture_decoder();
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

// The back key on the splash screen asks the host for its instance. A phone's activity would
// close there; the desktop first asks in its own box (with --no-confirm it quits at once).
TEST_F(ProgramRun, TheHostsInstanceGetterEndsTheRunWithoutConfirmation) {
  ASSERT_EQ(program.run_text("wait 0.5\nback\nwait 5\nscreenshot never\n", "--no-confirm"), 0);
  std::string trace = game_test::read_text(program.trace_file());
  EXPECT_NE(trace.find("\"ev\":\"host\",\"call\":\"getInstance\""), std::string::npos) << trace;
  EXPECT_FALSE(fs::exists(program.shots() / "never.png"));
}

TEST_F(ProgramRun, LeavingAsksFirstAndTheBoxTakesTheTouches) {
  auto buttons = pw::DrawnMessageBoxes::button_positions(2);  // leave, stay
  auto at = [](pw::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
  // Back on the splash: the box asks. A tap on the splash's play picture is the box's, not the
  // splash's; "stay" closes the box and the game goes on. Back asks again, and back on the box
  // is "stay"; the third question is answered "leave", which ends the run.
  ASSERT_EQ(program.run_text("wait 0.5\nback\nwait 0.5\nscreenshot asking\ntap 398 236\nwait 3\n"
                             "tap " + at(buttons[1]) + "\nwait 0.5\nscreenshot stayed\n"
                             "back\nwait 0.2\nback\nwait 0.2\nback\nwait 0.2\ntap " + at(buttons[0]) + "\nwait 1\nscreenshot never\n"),
            0)
      << program.output();
  const auto trace = game_test::read_trace(program.trace_file());
  int asked = 0;
  for (const auto& e : trace) {
    if (e.ev == "host" && e.field("call") == "getInstance") ++asked;
    EXPECT_FALSE(e.ev == "scene" && e.field("name") == "Main_Screen") << "the tap under the box reached the splash";
  }
  // The second back of the three went to the box, not to the splash.
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(fs::exists(program.shots() / "asking.png"));
  EXPECT_TRUE(fs::exists(program.shots() / "stayed.png"));
  EXPECT_FALSE(fs::exists(program.shots() / "never.png"));

  auto decoder = pw::make_picture_decoder();
  auto asking = decoder->decode_file((program.shots() / "asking.png").string());
  auto stayed = decoder->decode_file((program.shots() / "stayed.png").string());
  ASSERT_TRUE(asking && stayed);
  // The box dims the screen: the frame with it is darker than the one after it.
  auto brightness = [](const pw::Image& img) {
    double sum = 0;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) sum += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
    return sum / static_cast<double>(img.rgba.size());
  };
  EXPECT_LT(brightness(*asking), brightness(*stayed));
}

// The command line on its own, without a display: what it prints and the exit status.
struct CommandLine {
  int status;
  std::string out;
};
CommandLine command_line(const std::string& args) {
  fs::path out = fs::temp_directory_path() / ("pommelwick-cli-" + std::to_string(::getpid()) + ".txt");
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + PW_POMMELWICK + "\" " + args + " > \"" +
                    out.string() + "\" 2>&1";
  int status = std::system(cmd.c_str());
  CommandLine r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, game_test::read_text(out)};
  fs::remove(out);
  return r;
}

TEST(CommandLine, UsageErrorsExitWith2AndOneLine) {
  for (const char* args : {"--window big", "--tracking-id UA-1", "--frobnicate", "--script /no/such/file", "--seed x"}) {
    CommandLine r = command_line(args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    EXPECT_EQ(r.out.rfind("pommelwick: ", 0), 0u) << r.out;
  }
}

TEST(CommandLine, VersionAndHelpNeedNoDisplay) {
  CommandLine v = command_line("--version");
  EXPECT_EQ(v.status, 0);
  EXPECT_TRUE(std::regex_match(v.out, std::regex("pommelwick [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << v.out;
  CommandLine h = command_line("--help");
  EXPECT_EQ(h.status, 0);
  // A family's options and the keys come apart from the QA and analytics options.
  for (const char* want : {"Playing:", "Tests and QA:", "Analytics:", "Keys:", "Escape", "F11", "M ", "--fullscreen",
                           "--headless", "--host-keys", "--no-confirm", "--verbose"})
    EXPECT_NE(h.out.find(want), std::string::npos) << want;
  EXPECT_LT(h.out.find("--fullscreen"), h.out.find("Tests and QA:"));
  EXPECT_GT(h.out.find("--headless"), h.out.find("Tests and QA:"));
}

// Without a display a window cannot be had: one clear line pointing at --headless, not an
// invisible run.
TEST(CommandLine, NoDisplayIsSaidPlainly) {
  CommandLine r = command_line("--data-dir \"" + (fs::temp_directory_path() / "pommelwick-cli-data").string() + "\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

// The console of a headless run shows warnings only; the game's own lines are in the log file.
TEST_F(ProgramRun, TheConsoleIsQuietAndTheLogFileHoldsTheGamesLines) {
  ASSERT_EQ(program.run_text("wait 1\ntap 398 236\nwait 3\n"), 0);
  EXPECT_EQ(program.output(), "");
  std::string log = game_test::read_text(program.dir() / "data" / "pommelwick.log");
  EXPECT_NE(log.find("host: com/"), std::string::npos) << log;
  EXPECT_NE(log.find("content from"), std::string::npos) << log;
  ASSERT_EQ(program.run_text("wait 0.5\n", "--verbose"), 0);
  EXPECT_NE(program.output().find("host: com/"), std::string::npos) << program.output();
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
