// The comparison of two processors' runs: what counts as the same game and what does not.
#include "run_compare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

using cross_test::Comparison;

namespace {

// A dump of one sprite over a layer, its x position and picture given.
std::string dump(const std::string& x, const std::string& image = "a.png", const std::string& extra_child = "") {
  // `x` goes in as raw JSON, so "true" puts a flag where a number belongs. `extra_child` follows
  // the sprite inside the list and must bring its own leading comma.
  return R"({"scene":"S","window":[768,1024],"root":{"kind":"scene","image":null,"visible":true,"children":[)"
         R"({"kind":"sprite","image":")" + image + R"(","pos":[)" + x + R"(,20.5],"visible":true,"children":[]})" +
         extra_child + "]}}";
}

TEST(RunCompare, DumpsAgreeWithinTheToleranceAndNameTheFirstDifferenceBeyondIt) {
  const std::string kOther = R"(,{"kind":"node","image":null,"pos":[0,0],"visible":true,"children":[]})";
  struct Case {
    const char* what;
    std::string there;
    bool same;
    std::string where;  // part of the difference's text
  };
  // Each case is held against dump("100"). The place in a message shows the picture of the
  // expected side, hence a.png even where b.png is the other. The cut text ends right after
  // "root":, where a value must follow.
  const Case cases[] = {
      {"the same text", dump("100"), true, ""},
      {"a position off by less than the tolerance", dump("100.004"), true, ""},
      {"a position off by more", dump("100.02"), false, "root.children[0](a.png).pos[0]: 100 here, 100.02 there"},
      {"another picture", dump("100", "b.png"), false, "root.children[0](a.png).image"},
      {"one node more", dump("100", "a.png", kOther), false, "root.children: a list of 1 here, a list of 2 there"},
      {"a flag for a number", dump("true"), false, "pos[0]: a number here, a flag there"},
      {"cut short", dump("100").substr(0, 40), false, "unreadable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Comparison out;
    cross_test::compare_dumps(dump("100"), c.there, 0.01, out);
    EXPECT_EQ(out.same(), c.same);
    if (!c.same) {
      // Exactly one, because the walk ends at the first difference.
      ASSERT_EQ(out.differences.size(), 1u);
      EXPECT_NE(out.differences[0].find(c.where), std::string::npos) << out.differences[0];
    }
  }
  Comparison near;
  cross_test::compare_dumps(dump("100"), dump("100.004"), 0.01, near);
  // The deviation is kept although the dumps agree. The small margin is for 100.004, which a
  // double cannot hold exactly.
  EXPECT_NEAR(near.largest_deviation, 0.004, 1e-9);
}

TEST(RunCompare, TracesMustBeTheSameLineForLine) {
  const std::string here = "{\"t\":0,\"ev\":\"scene\",\"name\":\"A\"}\n{\"t\":1.5,\"ev\":\"effect\",\"op\":\"stop-all\"}\n";
  Comparison same;
  cross_test::compare_traces(here, here, same);
  EXPECT_TRUE(same.same());

  Comparison later;  // a sound one frame later is another game
  cross_test::compare_traces(here, "{\"t\":0,\"ev\":\"scene\",\"name\":\"A\"}\n{\"t\":1.51667,\"ev\":\"effect\",\"op\":\"stop-all\"}\n",
                             later);
  ASSERT_EQ(later.differences.size(), 1u);
  EXPECT_NE(later.differences[0].find("trace line 2"), std::string::npos) << later.differences[0];

  Comparison shorter;
  // Keeps the first line with its newline, so the shared line agrees and only the line count can
  // differ.
  cross_test::compare_traces(here, here.substr(0, here.find('\n') + 1), shorter);
  ASSERT_EQ(shorter.differences.size(), 1u);
  EXPECT_NE(shorter.differences[0].find("2 lines here, 1 there"), std::string::npos) << shorter.differences[0];
}

TEST(RunCompare, RunFoldersCompareTheirTracesAndEveryDumpOnBothSides) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("pw-run-compare-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // The parent folders are made on demand, dumps included. The stream is a temporary, so the file
  // is closed before anything reads it.
  const auto write = [&](const std::string& side, const std::string& file, const std::string& text) {
    fs::create_directories((root / side / file).parent_path());
    std::ofstream(root / side / file) << text;
  };
  for (const char* side : {"x86", "arm"}) {
    write(side, "trace.jsonl", "{\"t\":0,\"ev\":\"scene\",\"name\":\"A\"}\n");
    write(side, "dumps/cmp-0001.json", dump("100"));
  }
  write("arm", "dumps/cmp-0002.json", dump("5"));
  write("x86", "dumps/cmp-0003.json", dump("100"));
  write("arm", "dumps/cmp-0003.json", dump("100.5"));
  const Comparison c = cross_test::compare_runs(root / "x86", root / "arm", 0.01);
  // Removed before the assertions, so a failed one leaves no folder behind, and the last check
  // finds both traces missing.
  fs::remove_all(root);
  // cmp-0001 and cmp-0003 are compared; cmp-0002 exists on one side only and is not counted.
  EXPECT_EQ(c.dumps, 2);
  // Names found on one side are reported before any contents, so cmp-0002 comes ahead of cmp-0003,
  // whose positions are 0.5 apart.
  ASSERT_EQ(c.differences.size(), 2u);
  EXPECT_EQ(c.differences[0], "cmp-0002.json: dumped there only");
  EXPECT_NE(c.differences[1].find("cmp-0003.json.root.children[0](a.png).pos[0]"), std::string::npos)
      << c.differences[1];
  EXPECT_FALSE(cross_test::compare_runs(root / "x86", root / "arm", 0.01).same()) << "missing folders differ";
}

TEST(RunCompare, TheComparisonScriptDropsScreenshotsAndDumpsAfterEachWaitAndLongInputs) {
  const std::string script =
      "# a comment\n"
      "wait 0.5\n"
      "screenshot title\n"
      "down 1 2\nmove 3 4\nmove 5 6   # on the way\n\nup 7 8\n"
      "dump mine\n"
      "wait 1\n";
  // With a limit of 3, down and two moves bring cmp-0002 before the blank line. The up then counts
  // as 1, the script's own dump leaves that alone, and the last wait brings cmp-0003.
  EXPECT_EQ(cross_test::comparison_script(script, 3),
            "# a comment\n"
            "wait 0.5\ndump cmp-0001\n"
            "down 1 2\nmove 3 4\nmove 5 6   # on the way\ndump cmp-0002\n\nup 7 8\n"
            "dump mine\n"
            "wait 1\ndump cmp-0003\n");
}

}  // namespace
