#pragma once
// The content's words: every label of the pictures and every spoken line, in each language, read
// from words.txt beside the manifest (see its head for the format).
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// A language with a folder of its own in the asset folder, and the speech synthesiser's voice for it.
// English is the common folder and is not among them.
struct ContentLanguage {
  std::string_view code;
  std::string_view voice;
};
// In the order of the game's language numbers.
const std::vector<ContentLanguage>& content_languages();

struct WordsProblem {
  int line = 0;
  std::string text;
};

// Reads the words file, once per run, before any picture or sound is made; malformed lines are
// skipped and returned.
std::vector<WordsProblem> load_words(const std::string& path);

// The text of `key` in `lang` ("en" or empty: English); the English text when `lang` has none,
// and the key itself when the file does not know it.
std::string words(std::string_view lang, std::string_view key);
// True when `lang` has a text of its own for `key`, other than the English one.
bool has_own_words(std::string_view lang, std::string_view key);
// The keys that start with `prefix` ("message: "), in the file's order of keys (sorted).
std::vector<std::string> words_keys(std::string_view prefix);
// A digest of every text of `lang`, part of the stamps of what is drawn or spoken in it.
std::string words_digest(std::string_view lang);

}  // namespace assetgen
