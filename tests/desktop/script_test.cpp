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
      "tap 1e300 2",         // no float holds it
      "drag 1 2 3 -4e7",     //
  };
  for (const char* line : bad) {
    pw::reset_log_counts();
    auto cmds = parse_script(std::string(line) + "\nwait 1\n", "bad");
    EXPECT_EQ(cmds.size(), 1u) << line;
    EXPECT_EQ(pw::warning_count(), 1) << line;
  }
  pw::set_log_to_stderr(true);
}


// A byte order mark and the line ends of other systems read as any script does.
TEST(Script, ByteOrderMarkAndLineEndsOfEverySystem) {
  pw::set_log_to_stderr(false);
  for (const char* text : {"\xEF\xBB\xBFwait 1\ntap 2 3\n", "wait 1\r\ntap 2 3\r\n", "wait 1\rtap 2 3\r",
                           "\xEF\xBB\xBFwait 1\r\rtap 2 3"}) {
    pw::reset_log_counts();
    auto cmds = parse_script(text, "ends");
    ASSERT_EQ(cmds.size(), 2u) << text;
    EXPECT_EQ(pw::warning_count(), 0) << text;
    EXPECT_EQ(cmds[0].kind, K::wait);
    EXPECT_EQ(cmds[1].kind, K::tap);
    EXPECT_EQ(cmds[1].y1, 3);
  }
  EXPECT_EQ(parse_script("wait 1\r\rtap 2 3", "ends")[1].line, 3);
  pw::set_log_to_stderr(true);
}

// Waits are bounded to a day of game time, with a warning: longer ones would never end, or
// overflow the frame count and wait no frame at all.
TEST(Script, WaitsBeyondADayWaitADay) {
  pw::set_log_to_stderr(false);
  for (const char* line : {"wait 1e16", "wait 1e300", "wait 86400.5"}) {
    pw::reset_log_counts();
    auto cmds = parse_script(line, "long");
    ASSERT_EQ(cmds.size(), 1u) << line;
    EXPECT_DOUBLE_EQ(cmds[0].seconds, 86400) << line;
    EXPECT_EQ(pw::warning_count(), 1) << line;
  }
  pw::reset_log_counts();
  EXPECT_DOUBLE_EQ(parse_script("wait 86400", "day")[0].seconds, 86400);
  EXPECT_EQ(pw::warning_count(), 0);
  pw::set_log_to_stderr(true);
}

}  // namespace
