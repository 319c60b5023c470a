/*
 * Turns a compact run list into frame numbers, those numbers into picture file names, and the
 * names into an animation. Eyelids and mouths share the parser and differ in the name pattern.
 * Order and repeats in the list are kept, so a run that goes forth and back plays exactly so.
 */
#include "rig/FrameRuns.h"

#include "pw/log.h"

#include <charconv>
#include <cstdio>

namespace {

// The whole text must be one number: "12a" and an empty text both fail.
bool parse_int(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<int> parse_frame_runs(std::string_view runs) {
  std::vector<int> frames;
  while (!runs.empty()) {
    std::size_t comma = runs.find(',');
    std::string_view item = trim(runs.substr(0, comma));
    // With no comma left the rest becomes empty and ends the loop; a comma at the very end adds no
    // item and no warning.
    runs = comma == std::string_view::npos ? std::string_view() : runs.substr(comma + 1);
    std::size_t dots = item.find("..");
    int from = 0, to = 0;
    bool ok = dots == std::string_view::npos
                  ? parse_int(item, from)
                  : parse_int(trim(item.substr(0, dots)), from) && parse_int(trim(item.substr(dots + 2)), to);
    if (!ok) {
      pw::log_warning("frame runs: cannot read \"%.*s\"; skipped", static_cast<int>(item.size()), item.data());
      continue;
    }
    if (dots == std::string_view::npos) to = from;
    // A run counts down when its end is lower, and both ends are included: "3..1" gives 3, 2, 1
    // and "5..5" gives 5 once.
    int step = to >= from ? 1 : -1;
    for (int n = from;; n += step) {
      frames.push_back(n);
      if (n == to) break;
    }
  }
  return frames;
}

std::vector<std::string> eyelid_frame_files(int character, char side, std::string_view runs) {
  std::vector<std::string> files;
  char name[64];
  for (int n : parse_frame_runs(runs)) {
    std::snprintf(name, sizeof name, "changes_char%d_eye_ani_%c_%d.png", character, side, n);
    files.emplace_back(name);
  }
  return files;
}

std::vector<std::string> mouth_frame_files(int character, std::string_view runs) {
  std::vector<std::string> files;
  char name[64];
  for (int n : parse_frame_runs(runs)) {
    std::snprintf(name, sizeof name, "char%d_lips_%d.png", character, n);
    files.emplace_back(name);
  }
  return files;
}

pw::Animation eyelid_animation(int character, char side, std::string_view runs, float delay_per_frame) {
  return pw::Animation::from_files(eyelid_frame_files(character, side, runs), delay_per_frame);
}

pw::Animation mouth_animation(int character, std::string_view runs, float delay_per_frame) {
  return pw::Animation::from_files(mouth_frame_files(character, runs), delay_per_frame);
}
