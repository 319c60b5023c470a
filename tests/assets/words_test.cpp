// The content's words: the translations file is whole (every entry in every language, every spoken
// line one the game names), its reader reports bad lines by number, and the generated content holds
// each language's spoken lines in its folder.
#include "game_support.h"
#include "words.h"

#include "pw/asset_path.h"
#include "pw/texts.h"
#include "pw/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

const char* const kWordsFile = PW_ASSETGEN_WORDS;

// The keys of the words file, in order, with the language codes that have a line.
std::vector<std::pair<std::string, std::set<std::string>>> entries_of(const std::string& path) {
  std::vector<std::pair<std::string, std::set<std::string>>> entries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("= ", 0) == 0)
      entries.push_back({line.substr(2), {}});
    else if (!entries.empty() && !line.empty() && line[0] != '#')
      entries.back().second.insert(line.substr(0, line.find(' ')));
  }
  return entries;
}

bool is_line(const std::string& key) { return key.size() > 4 && key.substr(key.size() - 4) == ".mp3"; }

TEST(Words, EveryEntryIsInEveryLanguageAndEverySpokenLineIsOneTheGameNames) {
  const auto problems = load_words(kWordsFile);
  for (const auto& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.text;
  const auto listed = game_test::listed_assets();
  const std::set<std::string> names(listed.begin(), listed.end());
  const auto entries = entries_of(kWordsFile);
  ASSERT_GT(entries.size(), 30u);
  for (const auto& [key, codes] : entries) {
    if (is_line(key)) {
      EXPECT_TRUE(names.count(key)) << "\"" << key << "\" is not in the manifest";
    }
    EXPECT_TRUE(codes.count("en")) << key;
    for (const auto& lang : content_languages())
      EXPECT_TRUE(codes.count(std::string(lang.code))) << key << " has no " << lang.code << " text";
  }
}

TEST(Words, EachLanguageFolderHoldsItsSpokenLines) {
  ASSERT_TRUE(load_words(kWordsFile).empty());
  const fs::path assets = PW_ASSETS_DIR;
  int lines = 0;
  for (const auto& entry : entries_of(kWordsFile)) {
    const std::string& key = entry.first;
    if (!is_line(key)) continue;
    ++lines;
    for (const auto& lang : content_languages()) {
      if (has_own_words(lang.code, key)) {
        EXPECT_TRUE(fs::exists(assets / std::string(lang.code) / key)) << lang.code << "/" << key;
      }
    }
  }
  EXPECT_GT(lines, 25);
}

// The program's own texts come from the words too: the message boxes' in the content of each
// language, the launcher entry's in the file the install puts in the menu.
TEST(Words, TheProgramsOwnTextsAreTranslatedInEveryLanguage) {
  ASSERT_TRUE(load_words(kWordsFile).empty());
  pw::TextureCache::shared().set_asset_root(PW_ASSETS_DIR);
  const auto keys = words_keys("message: ");
  ASSERT_GE(keys.size(), 3u);
  for (const std::string& key : keys) {
    const std::string text = key.substr(9);
    for (const auto& lang : content_languages()) {
      ASSERT_TRUE(pw::set_content_language(std::string(lang.code)));
      EXPECT_EQ(pw::translated(text), words(lang.code, key)) << lang.code << ": " << text;
      EXPECT_NE(pw::translated(text), words("en", key)) << lang.code << " shows the English of " << text;
    }
    pw::set_content_language("");
    EXPECT_EQ(pw::translated(text), words("en", key)) << text;
  }
  pw::set_content_language("fr");
  EXPECT_EQ(pw::translated("Leave the game?"), "Quitter le jeu ?");
  EXPECT_EQ(pw::translated("no such text"), "no such text");
  pw::set_content_language("");
#ifdef PW_DESKTOP_ENTRY
  std::ifstream in(PW_DESKTOP_ENTRY);
  ASSERT_TRUE(in) << PW_DESKTOP_ENTRY;
  std::set<std::string> fields;
  for (std::string line; std::getline(in, line);) fields.insert(line.substr(0, line.find('=')));
  for (const char* field : {"Name", "GenericName", "Comment"}) {
    EXPECT_TRUE(fields.count(field)) << field;
    for (const auto& lang : content_languages()) {
      const std::string code = lang.code == "zh" ? "zh_CN" : std::string(lang.code);
      EXPECT_TRUE(fields.count(std::string(field) + "[" + code + "]")) << field << " has no " << code << " line";
    }
  }
#endif
}

TEST(Words, BadLinesAreReportedByNumberAndMissingTextsFallBackToEnglish) {
  const fs::path path = fs::temp_directory_path() / ("words_test_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << "# a comment\n"
                         "fr orphan\n"          // 2: before the first entry
                         "= PLAY\n"
                         "en PLAY\n"
                         "fr JOUER\n"
                         "xx PLAYX\n"           // 6: unknown language
                         "fr ENCORE\n"          // 7: a second French text
                         "de\n"                 // 8: no text
                         "= BACK\n"
                         "en BACK\n"
                         "nl BACK\n"
                         "= PLAY\n";            // 12: twice
  const auto problems = load_words(path.string());
  fs::remove(path);
  std::vector<int> numbers;
  for (const auto& p : problems) numbers.push_back(p.line);
  EXPECT_EQ(numbers, (std::vector<int>{2, 6, 7, 8, 12}));
  EXPECT_EQ(words("fr", "PLAY"), "JOUER");
  EXPECT_EQ(words("de", "PLAY"), "PLAY");  // no German text: the English one
  EXPECT_EQ(words("fr", "UNKNOWN"), "UNKNOWN");
  EXPECT_TRUE(has_own_words("fr", "PLAY"));
  EXPECT_FALSE(has_own_words("de", "PLAY"));
  EXPECT_FALSE(has_own_words("nl", "BACK")) << "the same text as English needs no file of its own";
  EXPECT_NE(words_digest("fr"), words_digest("de"));
  load_words(kWordsFile);
}

}  // namespace
