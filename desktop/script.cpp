/*
 * Turns the text of a script into a list of commands; nothing is executed here. Each line loses
 * its comment, is split into words and looked up in a table that gives its kind and argument
 * count, and then has its arguments checked. A line that fails is logged and dropped while parsing
 * goes on, so the result holds the accepted commands in script order.
 */
#include "script.h"

#include "pw/log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

namespace {

// Bounds that keep a run finite and its numbers representable: a day of game time, and coordinates
// a million points out.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;
constexpr double kMaxCoordinate = 1e6;

// The whole word must be a number: strtod has to stop at its end, which refuses "12px". The finite
// check refuses "nan", "inf" and overflows such as "1e999". `out` may be changed even when the
// result is false.
bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

bool valid_output_name(const std::string& name) {
  // Only the exact names "." and ".." are refused, so "a..b" passes. A NUL is refused because a C
  // string would end there and name another file.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::vector<ScriptCommand> parse_script(const std::string& text, const std::string& source_name) {
  using K = ScriptCommand::Kind;
  // name -> kind and the number of coordinates it takes
  static const std::map<std::string, std::pair<K, int>> table = {
      {"wait", {K::wait, 1}},          {"tap", {K::tap, 2}},
      {"down", {K::down, 2}},          {"move", {K::move, 2}},
      {"up", {K::up, 2}},              {"drag", {K::drag, 4}},
      {"back", {K::back, 0}},          {"background", {K::background, 0}},
      {"foreground", {K::foreground, 0}}, {"host-scale", {K::host_scale, -1}},
      {"host-ad-available", {K::host_ad_available, 0}}, {"host-ad-shown", {K::host_ad_shown, 0}},
      {"screenshot", {K::screenshot, -1}}, {"dump", {K::dump, -1}},
      {"quit", {K::quit, 0}},
  };
  std::vector<ScriptCommand> out;
  std::string_view rest(text);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte order mark from an editor
  int line_no = 0;
  while (!rest.empty()) {
    // Lines end with LF, CR LF or a lone CR.
    std::size_t end = rest.find_first_of("\r\n");
    std::string raw(rest.substr(0, end));
    if (end == std::string_view::npos) {
      rest = {};
    } else {
      // CR LF is taken as one line end, or the line numbers in warnings would run ahead. For "tap
      // 1 2\r\nquit", `end` is 7 and 9 characters go.
      rest.remove_prefix(end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1));
    }
    // Counted before blank and comment lines are skipped, so warnings match the line numbers an
    // editor shows.
    ++line_no;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    // Only logs; the caller must still continue to the next line.
    auto bad = [&](const char* why) {
      pw::log_warning("script %s:%d: %s: \"%s\"; skipped", source_name.c_str(), line_no, why, raw.c_str());
    };
    auto it = table.find(w[0]);
    if (it == table.end()) {
      bad("unknown command");
      continue;
    }
    ScriptCommand c;
    c.kind = it->second.first;
    c.line = line_no;
    int args = it->second.second;
    if (args == -1) {  // one text argument (the rest of the line for host-scale)
      if (w.size() < 2) {
        bad("missing argument");
        continue;
      }
      if (c.kind == K::host_scale) {
        // The search starts behind the command word, since the argument may also occur inside it:
        // in "host-scale s" a plain search would find the "s" of "host". Taking the rest from
        // `raw` keeps the spacing between words.
        auto pos = raw.find(w[1], raw.find(w[0]) + w[0].size());
        c.text = raw.substr(pos);
        while (!c.text.empty() && std::isspace(static_cast<unsigned char>(c.text.back()))) c.text.pop_back();
      } else {
        if (w.size() != 2 || !valid_output_name(w[1])) {
          bad("the name must be one word without path separators");
          continue;
        }
        c.text = w[1];
      }
      out.push_back(c);
      continue;
    }
    // Only drag has an optional extra argument, its number of moves, so it takes 4 or 5 numbers.
    std::size_t allowed = static_cast<std::size_t>(args) + (c.kind == K::drag ? 1 : 0);
    if (w.size() - 1 < static_cast<std::size_t>(args) || w.size() - 1 > allowed) {
      bad("wrong number of arguments");
      continue;
    }
    std::vector<double> v;
    bool ok = true;
    for (std::size_t i = 1; i < w.size(); ++i) {
      double d = 0;
      if (!number(w[i], d)) ok = false;
      v.push_back(d);
    }
    if (!ok) {
      bad("not a number");
      continue;
    }
    // A wait is left out because it has its own limit below, which shortens it instead of dropping
    // the line.
    if (c.kind != K::wait &&
        std::any_of(v.begin(), v.end(), [](double d) { return std::fabs(d) > kMaxCoordinate; })) {
      bad("a coordinate is far outside any window");
      continue;
    }
    if (c.kind == K::wait) {
      if (v[0] < 0) {
        bad("negative wait");
        continue;
      }
      c.seconds = v[0];
      // For example, 100000 s becomes 86400 s.
      if (c.seconds > kMaxWaitSeconds) {
        pw::log_warning("script %s:%d: a wait of %g s is longer than a day of game time; waiting a day",
                        source_name.c_str(), line_no, c.seconds);
        c.seconds = kMaxWaitSeconds;
      }
    } else if (args >= 2) {
      c.x1 = static_cast<float>(v[0]);
      c.y1 = static_cast<float>(v[1]);
      if (args == 4) {
        c.x2 = static_cast<float>(v[2]);
        c.y2 = static_cast<float>(v[3]);
        if (v.size() == 5) {
          // Checked before the cast to int, which would quietly turn 2.5 into 2. Without this
          // argument a drag keeps the default of 10 steps.
          if (v[4] < 1 || v[4] > 10000 || v[4] != std::floor(v[4])) {
            bad("the number of moves must be a whole number from 1");
            continue;
          }
          c.steps = static_cast<int>(v[4]);
        }
      }
    }
    // Commands without arguments, such as back, arrive here with just their kind and line set.
    out.push_back(c);
  }
  return out;
}
