#pragma once
// QA scripts: one command a line, '#' starts a comment. Coordinates are design points of the
// 768 x 1024 grid, origin bottom left.
#include <string>
#include <vector>

struct ScriptCommand {
  enum class Kind {
    wait, tap, down, move, up, drag, back, background, foreground,
    host_scale, host_ad_available, host_ad_shown, screenshot, dump, quit,
  };
  Kind kind = Kind::wait;
  double seconds = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int steps = 10;
  std::string text;  // host-scale text, screenshot or dump name
  int line = 0;
};

// Parses a whole script (a leading byte order mark is skipped; lines end with LF, CR LF or CR). Lines
// that make no sense are skipped with a warning naming the line; a wait beyond a day is cut to a day.
std::vector<ScriptCommand> parse_script(const std::string& text, const std::string& source_name);
// Screenshot and dump names become file names in one folder: no separators, no "..".
bool valid_output_name(const std::string& name);
