// The game in each language of the popup: the front tour and a dress-up round ask only for files
// that the language's folder or the common one has, and where the words have a translation the
// file played or shown is the language's own, not the English one.
#include "game_support.h"

#include "dressup/Dressup_Playarea.h"
#include "dressup/Wardrobe.h"
#include "shell/ContentLanguage.h"

#include "pw/asset_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The spoken lines that words.txt translates, by language code.
std::map<std::string, std::set<std::string>> translated_lines() {
  std::map<std::string, std::map<std::string, std::string>> texts;  // key -> code -> text
  std::ifstream in(PW_WORDS_FILE);
  std::string line, key;
  while (std::getline(in, line)) {
    if (line.rfind("= ", 0) == 0) key = line.substr(2);
    else if (!line.empty() && line[0] != '#' && line.find(' ') != std::string::npos)
      texts[key][line.substr(0, line.find(' '))] = line.substr(line.find(' ') + 1);
  }
  std::map<std::string, std::set<std::string>> out;
  for (const auto& [name, by_code] : texts) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".mp3") continue;
    for (const auto& [code, text] : by_code)
      if (code != "en" && by_code.count("en") && text != by_code.at("en")) out[code].insert(name);
  }
  return out;
}

std::string bytes_of(const fs::path& path) { return game_test::read_text(path); }

struct Tour : game_test::Game {
  void tap(float x, float y, double wait) {
    run.tap_engine({x, y});
    run.seconds(wait);
  }
};

// The pictures with words that the tour shows.
const char* const kLabelled[] = {"play.png", "multy.png", "PopUp_Box.png", "privios.png", "changes_DressUp.png",
                                 "changes_Makeover.png"};

TEST(Languages, EachLanguageShowsAndSpeaksItsOwnContent) {
  const fs::path assets = PW_ASSETS_DIR;
  const auto lines = translated_lines();
  ASSERT_GE(lines.size(), 10u) << "no translations read from " << PW_WORDS_FILE;
  const float cols[] = {180, 380, 580}, rows[] = {740, 570, 400, 240};
  for (int id = 0; id <= 10; ++id) {
    SCOPED_TRACE("LanguageID " + std::to_string(id));
    const std::string code = language_code_for(id);
    Tour t;
    t.launch();
    t.run.seconds(0.5);
    t.tap(398, 236, 3);  // splash -> title
    t.tap(597, 740, 0.5);  // the language button, then the language
    pw::clear_asset_requests();
    t.clear();
    t.tap(cols[id % 3], rows[id / 3], 3);
    ASSERT_EQ(t.screen(), "Main_Screen");
    ASSERT_EQ(LanguageID, id);

    // The front tour in the new language: title, character screen with the popup opened and closed,
    // level screen, then a dress-up round that puts on every category a few times.
    t.tap(385, 700, 2);  // the title speaks
    t.tap(383, 560, 4);  // play
    ASSERT_EQ(t.screen(), "Character_Selection_Screen");
    t.tap(160, 940, 1);  // the language button, then the close button
    t.tap(675, 850, 1);
    t.tap(215, 750, 4);  // the first child
    ASSERT_EQ(t.screen(), "Level_Screen");
    t.tap(570, 250, 4);  // DressUp
    ASSERT_EQ(t.screen(), "Dressup_Playarea");
    t.run.seconds(3);
    // Every tenth touch may bring a spoken wish: ten rounds give five chances.
    for (int round = 0; round < 10; ++round)
      for (wardrobe::Category c : wardrobe::kCategories) {
        pw::Vec2 p = t.centre(t.layer<Dressup_Playarea>()->category_icons[wardrobe::index_of(c)]);
        t.tap(p.x, p.y + wardrobe::kHitLowering, 0.6);
      }
    t.run.seconds(2);

    // Everything asked for is in the language's folder or the common one.
    const auto asked = pw::requested_assets();
    ASSERT_GT(asked.size(), 30u);
    for (const auto& name : asked)
      EXPECT_TRUE(fs::exists(assets / code / name) || fs::exists(assets / name)) << name;

    const auto played = t.effects();
    const std::set<std::string> played_set(played.begin(), played.end());
    if (code == "en") {
      for (const auto& f : played) EXPECT_EQ(f.find('/'), std::string::npos) << f;
      continue;
    }
    // Pictures with words: the language's own drawing.
    for (const char* name : kLabelled) {
      EXPECT_TRUE(asked.count(name)) << name;
      ASSERT_TRUE(fs::exists(assets / code / name)) << name;
      EXPECT_NE(bytes_of(assets / code / name), bytes_of(assets / name)) << name;
    }
    // Spoken lines with a translation: said in the language, from its folder.
    int spoken = 0;
    for (const auto& name : asked) {
      if (!lines.count(code) || !lines.at(code).count(name)) continue;
      ++spoken;
      ASSERT_TRUE(fs::exists(assets / code / name)) << name;
      EXPECT_NE(bytes_of(assets / code / name), bytes_of(assets / name)) << name;
      EXPECT_TRUE(played_set.count(code + "/" + name)) << name << " is not traced from its folder";
      EXPECT_FALSE(played_set.count(name)) << name << " played in English";
    }
    EXPECT_GE(spoken, 2) << "the dress-up round spoke too few translated lines: "
                         << ::testing::PrintToString(played);
  }
}

}  // namespace
