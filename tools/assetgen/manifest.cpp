/*
 * Turns manifest text into a flat list of file names and answers questions about that list. Each
 * line is trimmed and expanded by multiplying its brace groups out, and the results are appended
 * to one shared Manifest. A malformed line becomes a numbered problem instead of ending the read,
 * so callers should look at both lists. The query functions return fresh vectors and leave the
 * manifest as it was; they differ in whether they keep, report or drop duplicates.
 */
#include "manifest.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>

namespace assetgen {
namespace {

// Succeeds only if the whole text is one number that fits an int: "12" passes, while "12a", "+1"
// and an empty text do not.
bool parse_int(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// One {...} group turned into its alternatives.
bool expand_group(std::string_view body, std::vector<std::string>& items, std::string& error) {
  std::size_t start = 0;
  // The <= lets a trailing comma, or an empty body, reach the loop once more with an empty item
  // and be rejected: for "a," start becomes 2, equal to the size.
  while (start <= body.size()) {
    std::size_t comma = body.find(',', start);
    if (comma == std::string_view::npos) comma = body.size();
    std::string_view item = body.substr(start, comma - start);
    if (item.empty()) {
      error = "empty item in {" + std::string(body) + "}";
      return false;
    }
    // An item is a range only when both sides of its first dash are integers. "1-3" gives 1, 2, 3
    // and "01-03" gives the same, without leading zeros; "left-arm" stays literal.
    std::size_t dash = item.find('-');
    int first = 0;
    int last = 0;
    if (dash != std::string_view::npos && parse_int(item.substr(0, dash), first) &&
        parse_int(item.substr(dash + 1), last)) {
      if (last < first) {
        error = "range " + std::string(item) + " runs backwards";
        return false;
      }
      for (int i = first; i <= last; ++i) items.push_back(std::to_string(i));
    } else {
      items.emplace_back(item);
    }
    start = comma + 1;
  }
  return true;
}

}  // namespace

bool expand_pattern(std::string_view pattern, std::vector<std::string>& out, std::string& error) {
  // Starts with one empty name, not an empty list, so that the first literal or group has
  // something to extend.
  std::vector<std::string> partial{std::string()};
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    std::size_t open = pattern.find_first_of("{}", pos);
    std::string_view literal = pattern.substr(pos, open == std::string_view::npos ? std::string_view::npos : open - pos);
    for (auto& p : partial) p.append(literal);
    if (open == std::string_view::npos) break;
    if (pattern[open] == '}') {
      error = "'}' without '{'";
      return false;
    }
    // Searching for either brace makes a second '{' before the '}' an error, so groups cannot
    // nest.
    std::size_t close = pattern.find_first_of("{}", open + 1);
    if (close == std::string_view::npos || pattern[close] == '{') {
      error = "'{' without '}'";
      return false;
    }
    std::vector<std::string> items;
    if (!expand_group(pattern.substr(open + 1, close - open - 1), items, error)) return false;
    std::vector<std::string> next;
    next.reserve(partial.size() * items.size());
    // The leftmost group changes slowest: "a{1-2}{x,y}" gives a1x, a1y, a2x, a2y.
    for (const auto& p : partial)
      for (const auto& item : items) next.push_back(p + item);
    partial = std::move(next);
    pos = close + 1;
  }
  if (partial.size() == 1 && partial.front().empty()) {
    error = "empty name";
    return false;
  }
  // Reached only once the whole pattern is valid, so a bad line adds no names at all.
  out.insert(out.end(), partial.begin(), partial.end());
  return true;
}

Manifest parse_manifest(std::istream& in) {
  Manifest manifest;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines too, so that reported numbers match the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Trim the ends only: spaces inside a name are part of it.
    std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    std::size_t last = line.find_last_not_of(" \t");
    std::string_view text(line.data() + first, last - first + 1);
    // '#' marks a comment only as the first character after trimming; later in the line it belongs
    // to the name.
    if (text.front() == '#') continue;
    std::string error;
    if (!expand_pattern(text, manifest.names, error))
      manifest.problems.push_back({number, std::string(text) + ": " + error});
  }
  return manifest;
}

Manifest load_manifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Manifest manifest;
    manifest.problems.push_back({0, "cannot open " + path});
    return manifest;
  }
  return parse_manifest(in);
}

std::vector<std::string> sorted_names(const Manifest& manifest) {
  std::vector<std::string> names = manifest.names;
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> duplicate_names(const Manifest& manifest) {
  std::set<std::string> seen;
  std::set<std::string> reported;
  std::vector<std::string> duplicates;
  // The second set limits a name to one report: three copies of a name give one entry, added at
  // the second copy.
  for (const auto& name : manifest.names)
    if (!seen.insert(name).second && reported.insert(name).second) duplicates.push_back(name);
  return duplicates;
}

std::vector<std::string> names_with_extension(const Manifest& manifest, std::string_view extension) {
  std::vector<std::string> result;
  std::set<std::string> seen;
  for (const auto& name : manifest.names) {
    // The size test keeps the subtraction from wrapping on short names. The insert comes last, so
    // only matching names are remembered and the first occurrence sets the position. Case matters:
    // ".PNG" does not match ".png".
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0 && seen.insert(name).second)
      result.push_back(name);
  }
  return result;
}

}  // namespace assetgen
