#pragma once
// One scripted run of the desktop program compared with another of the same script, made on another
// processor: the traces must be the same line for line (scenes, sounds, host calls, log lines and
// their times), the dumps the same trees with the same pictures, flags and tags, and every number in
// them (positions, boxes, scales, rotations, opacities) within a tolerance.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cross_test {

struct Comparison {
  std::vector<std::string> differences;  // each names where, and both sides; empty when the same
  double largest_deviation = 0;          // the largest difference between two numbers that were compared
  int dumps = 0;                         // how many dumps were compared
  bool same() const { return differences.empty(); }
};

// The trace texts, line by line: the first line that differs.
void compare_traces(std::string_view expected, std::string_view actual, Comparison& out);
// Two dump texts (JSON): the first difference of shape or text, and numbers beyond `tolerance`.
void compare_dumps(std::string_view expected, std::string_view actual, double tolerance, Comparison& out,
                   const std::string& name = "dump");
// Two run folders, each with trace.jsonl and dumps/*.json.
Comparison compare_runs(const std::filesystem::path& expected, const std::filesystem::path& actual,
                        double tolerance);

// The script as the comparison plays it: no screenshots (the dumps hold what is compared, and
// drawing under an emulator is slow), and a dump after every wait and after every `inputs_per_dump`
// commands played without one, so that a drag is looked at on its way too.
std::string comparison_script(std::string_view script, int inputs_per_dump = 60);

}  // namespace cross_test
