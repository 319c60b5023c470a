/*
 * Parses the words file into one process-wide table, key to language code to text, which the
 * lookups below then read. Loading replaces the whole table, so it has to come before any lookup;
 * until then a lookup just gives its key back. The digest goes through the same fallback lookup
 * that callers use, so it covers the texts they would actually get.
 */
#include "words.h"
#include "files.h"

#include <fstream>
#include <map>
#include <sstream>

namespace assetgen {
namespace {

// key -> language code -> text
using Table = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

Table& table() {
  static Table t;
  return t;
}

bool known_code(std::string_view code) {
  if (code == "en") return true;
  for (const auto& l : content_languages())
    if (l.code == code) return true;
  return false;
}

}  // namespace

const std::vector<ContentLanguage>& content_languages() {
  // Mandarin reads Han characters through its pinyin voice; the plain one spells them in English.
  static const std::vector<ContentLanguage> languages = {
      {"zh", "cmn-latn-pinyin"}, {"fr", "fr-fr"}, {"de", "de"}, {"es", "es"}, {"ru", "ru"},
      {"ko", "ko"},              {"ja", "ja"},    {"nl", "nl"}, {"ar", "ar"}, {"hi", "hi"},
  };
  return languages;
}

std::vector<WordsProblem> load_words(const std::string& path) {
  std::vector<WordsProblem> problems;
  table().clear();
  std::ifstream in(path, std::ios::binary);
  // The table is already emptied here, so after a failed open every lookup returns its key.
  if (!in) return {{0, "cannot open " + path}};
  std::string line, key;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("= ", 0) == 0) {
      key = line.substr(2);
      if (key.empty()) problems.push_back({number, "an entry without a key"});
      else if (table().count(key)) problems.push_back({number, "\"" + key + "\" is listed more than once"});
      // Creates the entry even if no text follows. A repeated key keeps its earlier texts, and the
      // lines below it can only add languages it lacks.
      table()[key];
      continue;
    }
    // Only the first space splits: "fr Bon jour" gives code "fr" and text "Bon jour".
    const auto space = line.find(' ');
    const std::string code = line.substr(0, space);
    if (key.empty()) {
      problems.push_back({number, "a text before the first entry"});
    } else if (space == std::string::npos || space + 1 == line.size()) {
      problems.push_back({number, "a language without a text"});
    } else if (!known_code(code)) {
      // emplace never overwrites, so the first text for a language stays and the later one is
      // reported.
      problems.push_back({number, "unknown language \"" + code + "\""});
    } else if (!table()[key].emplace(code, line.substr(space + 1)).second) {
      problems.push_back({number, "a second " + code + " text for \"" + key + "\""});
    }
  }
  return problems;
}

std::string words(std::string_view lang, std::string_view key) {
  const auto entry = table().find(key);
  if (entry == table().end()) return std::string(key);
  if (!lang.empty())
    if (auto it = entry->second.find(lang); it != entry->second.end()) return it->second;
  if (auto it = entry->second.find("en"); it != entry->second.end()) return it->second;
  return std::string(key);
}

bool has_own_words(std::string_view lang, std::string_view key) {
  if (lang.empty() || lang == "en") return false;
  const auto entry = table().find(key);
  if (entry == table().end()) return false;
  const auto it = entry->second.find(lang);
  // Without an English text, words() gives the key, so a text equal to the key does not count as
  // own.
  return it != entry->second.end() && it->second != words("en", key);
}

std::vector<std::string> words_keys(std::string_view prefix) {
  std::vector<std::string> keys;
  for (const auto& [key, texts] : table())
    if (key.rfind(prefix, 0) == 0) keys.push_back(key);
  return keys;
}

std::string words_digest(std::string_view lang) {
  std::ostringstream all;
  // Changing an English text also changes the digest of each language that falls back to it. The
  // \x1f keeps "ab" + "c" distinct from "a" + "bc".
  for (const auto& [key, texts] : table()) all << key << '\x1f' << words(lang, key) << '\n';
  return fnv1a_hex(all.str());
}

}  // namespace assetgen
