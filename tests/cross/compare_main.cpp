// The comparison of runs on two processors, for scripts/cross-test:
//   compare_runs script IN OUT               writes the script as the comparison plays it
//   compare_runs compare HERE THERE [TOL]    compares two run folders (default tolerance 0.01)
// Exit status 0 when the runs agree, 1 when they differ, 2 on bad use.
#include "run_compare.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "script" && argc == 4) {
    std::ifstream in(argv[2], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[3], std::ios::binary);
    out << cross_test::comparison_script(text.str());
    return in && out ? 0 : 2;
  }
  if (command == "compare" && (argc == 4 || argc == 5)) {
    const double tolerance = argc == 5 ? std::atof(argv[4]) : 0.01;
    const auto c = cross_test::compare_runs(argv[2], argv[3], tolerance);
    for (const auto& d : c.differences) std::printf("  %s\n", d.c_str());
    std::printf("%s: %d dumps, largest difference of a number %.3g\n", c.same() ? "same" : "DIFFERENT", c.dumps,
                c.largest_deviation);
    return c.same() ? 0 : 1;
  }
  std::fprintf(stderr, "usage: compare_runs script IN OUT | compare_runs compare HERE THERE [TOLERANCE]\n");
  return 2;
}
