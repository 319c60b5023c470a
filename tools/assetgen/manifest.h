#pragma once
// The asset manifest: a text file of file names and name patterns, expanded into the list of every file
// the game loads. See manifest.txt for the syntax.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct ManifestProblem {
  int line = 0;
  std::string text;
};

struct Manifest {
  // In file order, duplicates kept, so that a check can find them.
  std::vector<std::string> names;
  std::vector<ManifestProblem> problems;
};

// Expands one pattern into `out`. Returns false and sets `error` for a malformed pattern
// (unbalanced braces, an empty group or item, a range whose end is below its start).
bool expand_pattern(std::string_view pattern, std::vector<std::string>& out, std::string& error);

// Reads a manifest; malformed lines are skipped and reported in `problems`.
Manifest parse_manifest(std::istream& in);
// Same from a file; a file that cannot be opened is reported as a problem on line 0.
Manifest load_manifest(const std::string& path);

// The names sorted (byte order), duplicates kept.
std::vector<std::string> sorted_names(const Manifest& manifest);
// Names that occur more than once, each reported once.
std::vector<std::string> duplicate_names(const Manifest& manifest);
// Names ending in `extension` (".png", ".mp3", ".plist"), in manifest order, without duplicates.
std::vector<std::string> names_with_extension(const Manifest& manifest, std::string_view extension);

}  // namespace assetgen
