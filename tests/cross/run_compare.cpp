/*
 * Judges whether two recorded runs agree, and rewrites a script so that a run leaves enough dumps
 * to judge. A folder comparison first requires both traces and compares them as text, then pairs
 * the dumps by file name, parses each pair into trees and walks the two together. Findings gather
 * in one Comparison passed by reference, so its list of differences is both the report and the
 * verdict. Parsing and walking stop at the first problem of a dump, but the remaining dumps are
 * still compared.
 */
#include "run_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

namespace cross_test {
namespace fs = std::filesystem;

namespace {

// A JSON value as the dumps write them; objects keep the order of their members.
struct Json {
  enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
  bool flag = false;
  // Compared by value, while `text` keeps the spelling, so 1.0 and 1 are equal however they were
  // written.
  double number = 0;
  std::string text;  // strings; the number as written, for messages
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> members;

  // Gives the first member of that name, or null. A value that is not an object has no members, so
  // callers may ask without checking the kind. The pointer lives as long as this value.
  const Json* member(std::string_view key) const {
    for (const auto& [k, v] : members)
      if (k == key) return &v;
    return nullptr;
  }
};

// A recursive descent parser over a text it does not own. Each parsing step starts at `i_` and on
// success leaves it just past what it read; a false result means `error` is set and the whole
// parse is given up. `i_` is not rewound, so a Reader serves one document.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  // Null (with `error` set) when the text is not one JSON value.
  std::unique_ptr<Json> document() {
    auto v = std::make_unique<Json>();
    if (!value(*v)) return nullptr;
    skip();
    if (i_ != s_.size()) return fail("text after the value");
    return v;
  }
  std::string error;

 private:
  // Keeps the first error, the one nearest the cause. The null result suits document(); the
  // parsers that return bool discard it with a comma and give false.
  std::nullptr_t fail(const std::string& what) {
    if (error.empty()) error = what + " at byte " + std::to_string(i_);
    return nullptr;
  }
  void skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  bool literal(std::string_view word) {
    // Near the end substr gives a shorter piece, which cannot equal the word, so nothing is read
    // past the text.
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool string(std::string& out) {
    ++i_;  // the opening quote
    while (i_ < s_.size() && s_[i_] != '"') {
      // Copies the backslash here and the escaped character below, so that an escaped quote does
      // not end the string.
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) out += s_[i_++];  // kept escaped: only compared
      out += s_[i_++];
    }
    if (i_ >= s_.size()) return fail("unterminated string"), false;
    ++i_;
    return true;
  }
  bool value(Json& v) {
    skip();
    if (i_ >= s_.size()) return fail("end of text"), false;
    const char c = s_[i_];
    if (c == '{') return object(v);
    if (c == '[') return array(v);
    // The comma sets the kind first and then returns whether the string itself could be read.
    if (c == '"') return v.kind = Json::Kind::string, string(v.text);
    if (literal("null")) return v.kind = Json::Kind::null, true;
    if (literal("true")) return v.kind = Json::Kind::boolean, v.flag = true, true;
    if (literal("false")) return v.kind = Json::Kind::boolean, v.flag = false, true;
    // Gathers every character a number may hold without checking their order; strtod judges that
    // below.
    const std::size_t from = i_;
    while (i_ < s_.size() && std::string_view("+-0123456789.eE").find(s_[i_]) != std::string_view::npos) ++i_;
    if (i_ == from) return fail(std::string("unexpected '") + c + "'"), false;
    v.kind = Json::Kind::number;
    v.text = std::string(s_.substr(from, i_ - from));
    char* end = nullptr;
    v.number = std::strtod(v.text.c_str(), &end);
    // strtod must use up the whole run: for 1-2 it stops after the 1, and the text is refused.
    if (end != v.text.c_str() + v.text.size()) return fail("bad number " + v.text), false;
    return true;
  }
  bool array(Json& v) {
    v.kind = Json::Kind::array;
    ++i_;
    skip();
    // The empty list is settled here because the loop below demands a value on each round, which
    // also makes a comma before the closing bracket an error.
    if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
    for (;;) {
      // The item is added first and filled in place, which avoids copying a whole subtree.
      v.items.emplace_back();
      if (!value(v.items.back())) return false;
      skip();
      if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
      if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
      return fail("expected , or ]"), false;
    }
  }
  bool object(Json& v) {
    v.kind = Json::Kind::object;
    ++i_;
    skip();
    if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
    for (;;) {
      // Needed after a comma, where blanks may stand before the next key.
      skip();
      if (i_ >= s_.size() || s_[i_] != '"') return fail("expected a key"), false;
      std::string key;
      if (!string(key)) return false;
      skip();
      if (i_ >= s_.size() || s_[i_] != ':') return fail("expected :"), false;
      ++i_;
      v.members.emplace_back(std::move(key), Json{});
      if (!value(v.members.back().second)) return false;
      skip();
      if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
      if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
      return fail("expected , or }"), false;
    }
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

const char* kind_name(Json::Kind k) {
  switch (k) {
    case Json::Kind::null: return "null";
    case Json::Kind::boolean: return "a flag";
    case Json::Kind::number: return "a number";
    case Json::Kind::string: return "a string";
    case Json::Kind::array: return "a list";
    case Json::Kind::object: return "an object";
  }
  return "?";
}

std::string shown(const Json& v) {
  switch (v.kind) {
    case Json::Kind::null: return "null";
    case Json::Kind::boolean: return v.flag ? "true" : "false";
    case Json::Kind::number: return v.text;
    case Json::Kind::string: return "\"" + v.text + "\"";
    case Json::Kind::array: return "a list of " + std::to_string(v.items.size());
    case Json::Kind::object: return "an object of " + std::to_string(v.members.size());
  }
  return "?";
}

// A list item's place, with the picture of a node so that a message says which one.
std::string item_place(const std::string& where, std::size_t i, const Json& item) {
  // For item 0 of root.children with the picture a.png this gives root.children[0](a.png); a plain
  // number in a list gets the index alone.
  std::string place = where + "[" + std::to_string(i) + "]";
  if (const Json* image = item.member("image"); image && image->kind == Json::Kind::string)
    place += "(" + image->text + ")";
  return place;
}

// Walks two trees in step, building the path to the current value as it descends. A false result
// travels straight up through every level, so one walk adds at most one difference.
class TreeComparer {
 public:
  TreeComparer(double tolerance, Comparison& out) : tolerance_(tolerance), out_(out) {}

  // Stops at the first difference of a dump: what follows it would only repeat it.
  bool compare(const Json& a, const Json& b, const std::string& where) {
    if (a.kind != b.kind) return differ(where, kind_name(a.kind), kind_name(b.kind));
    switch (a.kind) {
      case Json::Kind::null: return true;
      case Json::Kind::boolean:
      case Json::Kind::string:
        // One test serves both kinds: a flag leaves `text` empty and a string leaves `flag` false,
        // so the unused half is equal.
        return a.flag == b.flag && a.text == b.text ? true : differ(where, shown(a), shown(b));
      case Json::Kind::number: {
        const double d = std::fabs(a.number - b.number);
        // Recorded before the tolerance is applied, so that passing differences show in the
        // summary too. A difference equal to the tolerance still passes.
        out_.largest_deviation = std::max(out_.largest_deviation, d);
        return d <= tolerance_ ? true : differ(where, a.text, b.text);
      }
      case Json::Kind::array:
        // The sizes must agree before the loop, which uses the same index on both sides.
        if (a.items.size() != b.items.size()) return differ(where, shown(a), shown(b));
        for (std::size_t i = 0; i < a.items.size(); ++i)
          if (!compare(a.items[i], b.items[i], item_place(where, i, a.items[i]))) return false;
        return true;
      case Json::Kind::object:
        if (a.members.size() != b.members.size()) return differ(where, shown(a), shown(b));
        for (std::size_t i = 0; i < a.members.size(); ++i) {
          // Members are matched by position, so the same keys in another order count as a
          // difference.
          if (a.members[i].first != b.members[i].first)
            return differ(where, "key " + a.members[i].first, "key " + b.members[i].first);
          if (!compare(a.members[i].second, b.members[i].second, where + "." + a.members[i].first)) return false;
        }
        return true;
    }
    return true;
  }

 private:
  // Returns false so that a caller can record the difference and stop in one expression.
  bool differ(const std::string& where, const std::string& a, const std::string& b) {
    out_.differences.push_back(where + ": " + a + " here, " + b + " there");
    return false;
  }
  double tolerance_;
  Comparison& out_;
};

// A file that cannot be opened reads as empty text, which the dump comparison then reports as
// unreadable.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The lines are views into `text`, which must outlive them. A final newline adds no empty line,
// but a blank line in the middle counts: "a\n\nb\n" gives three.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Empty for a blank line and for one that is only a comment, since a # ends the word even at its
// first character.
std::string first_word(std::string_view line) {
  const std::size_t from = line.find_first_not_of(" \t");
  if (from == std::string_view::npos) return "";
  const std::size_t to = line.find_first_of(" \t#", from);
  return std::string(line.substr(from, to == std::string_view::npos ? to : to - from));
}

}  // namespace

void compare_traces(std::string_view expected, std::string_view actual, Comparison& out) {
  const auto a = lines_of(expected), b = lines_of(actual);
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) {
      out.differences.push_back("trace line " + std::to_string(i + 1) + ": " + std::string(a[i]) + " here, " +
                                std::string(b[i]) + " there");
      return;
    }
  // Reached only when all shared lines agree, so one trace is the beginning of the other.
  if (a.size() != b.size())
    out.differences.push_back("trace: " + std::to_string(a.size()) + " lines here, " + std::to_string(b.size()) +
                              " there");
}

void compare_dumps(std::string_view expected, std::string_view actual, double tolerance, Comparison& out,
                   const std::string& name) {
  Reader ra(expected), rb(actual);
  const auto a = ra.document();
  const auto b = rb.document();
  if (!a || !b) {
    // When both sides fail, only the error of the expected side is shown.
    out.differences.push_back(name + ": unreadable (" + (a ? rb.error : ra.error) + ")");
    return;
  }
  // Counted only once both sides are parsed, so an unreadable dump is not in the total.
  ++out.dumps;
  TreeComparer(tolerance, out).compare(*a, *b, name);
}

Comparison compare_runs(const fs::path& expected, const fs::path& actual, double tolerance) {
  Comparison out;
  for (const fs::path& dir : {expected, actual})
    if (!fs::exists(dir / "trace.jsonl")) out.differences.push_back((dir / "trace.jsonl").string() + " is missing");
  // At this point only a missing trace can have added a difference. Both folders are checked
  // first, so both can be named.
  if (!out.same()) return out;
  compare_traces(read_file(expected / "trace.jsonl"), read_file(actual / "trace.jsonl"), out);

  // The set sorts the names, which keeps the report's order independent of the directory's. A
  // missing dumps folder counts as one without dumps.
  const auto names = [](const fs::path& dir) {
    std::set<std::string> found;
    if (fs::is_directory(dir))
      for (const auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ".json") found.insert(f.path().filename().string());
    return found;
  };
  const auto here = names(expected / "dumps"), there = names(actual / "dumps");
  for (const auto& name : here)
    if (!there.count(name)) out.differences.push_back(name + ": dumped here only");
  for (const auto& name : there)
    if (!here.count(name)) out.differences.push_back(name + ": dumped there only");
  for (const auto& name : here)
    if (there.count(name))
      compare_dumps(read_file(expected / "dumps" / name), read_file(actual / "dumps" / name), tolerance, out, name);
  return out;
}

std::string comparison_script(std::string_view script, int inputs_per_dump) {
  std::string out;
  int dumps = 0, inputs = 0;
  const auto dump = [&] {
    char name[32];
    // Four digits are the least width, not a limit; the buffer has room for any int.
    std::snprintf(name, sizeof name, "dump cmp-%04d\n", ++dumps);
    out += name;
    // Any added dump restarts the count, so commands before a wait do not carry over it.
    inputs = 0;
  };
  for (const std::string_view line : lines_of(script)) {
    const std::string command = first_word(line);
    if (command == "screenshot") continue;
    out += line;
    out += '\n';
    // A wait is not counted as an input. The script's own dumps are copied but neither count nor
    // restart the count, and blank or comment lines pass through uncounted.
    if (command == "wait") {
      dump();
    } else if (!command.empty() && command != "dump" && ++inputs >= inputs_per_dump) {
      dump();
    }
  }
  return out;
}

}  // namespace cross_test
