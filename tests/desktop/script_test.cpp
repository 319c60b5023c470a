// The QA script language: what each line becomes, and lines that are skipped with a warning.
#include "script.h"

#include "pw/log.h"

#include <gtest/gtest.h>

namespace {

using K = ScriptCommand::Kind;

TEST(Script, ParsesEveryCommand) {
  pw::set_log_to_stderr(false);
  pw::reset_log_counts();
  auto cmds = parse_script(
      "# a comment\n"
      "wait 1.5\n"
      "tap 384 512   # trailing comment\n"
      "down 1 2\nmove 3 4\nup 5 6\n"
      "drag 10 20 30 40\n"
      "drag 10 20 30 40 3\n"
      "back\nbackground\nforeground\n"
      "host-scale 85.9\n"
      "host-ad-available\nhost-ad-shown\n"
      "screenshot title\n"
      "dump title-tree\n"
      "quit\n",
      "test");
  ASSERT_EQ(cmds.size(), 16u);
  EXPECT_EQ(pw::warning_count(), 0);
  EXPECT_EQ(cmds[0].kind, K::wait);
  EXPECT_DOUBLE_EQ(cmds[0].seconds, 1.5);
  EXPECT_EQ(cmds[1].kind, K::tap);
  EXPECT_EQ(cmds[1].x1, 384);
  EXPECT_EQ(cmds[1].y1, 512);
  EXPECT_EQ(cmds[1].line, 3);
  EXPECT_EQ(cmds[5].kind, K::drag);
  EXPECT_EQ(cmds[5].steps, 10);
  EXPECT_EQ(cmds[5].y2, 40);
  EXPECT_EQ(cmds[6].steps, 3);
  EXPECT_EQ(cmds[10].kind, K::host_scale);
  EXPECT_EQ(cmds[10].text, "85.9");
  EXPECT_EQ(cmds[13].text, "title");
  EXPECT_EQ(cmds[14].kind, K::dump);
  EXPECT_EQ(cmds[15].kind, K::quit);
  pw::set_log_to_stderr(true);
}

TEST(Script, BadLinesAreSkippedWithAWarningEach) {
  pw::set_log_to_stderr(false);
  const char* bad[] = {
      "jump 1 2",            // unknown
      "tap 1",               // too few
      "tap 1 2 3",           // too many
      "wait soon",           // not a number
      "wait -1",             // negative
      "drag 1 2 3 4 0",      // no moves
      "drag 1 2 3 4 2.5",    // not whole
      "screenshot ../x",     // leaves the folder
      "screenshot a/b",      //
      "dump",                // no name
      "host-scale",          // no text
      "tap nan 2",           //
  };
  for (const char* line : bad) {
    pw::reset_log_counts();
    auto cmds = parse_script(std::string(line) + "\nwait 1\n", "bad");
    EXPECT_EQ(cmds.size(), 1u) << line;
    EXPECT_EQ(pw::warning_count(), 1) << line;
  }
  pw::set_log_to_stderr(true);
}

}  // namespace
