// The manifest: its patterns expand exactly as the game forms its file names, malformed lines are
// reported without losing the others, and the real manifest holds the names the game asks for.
#include "manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using assetgen::expand_pattern;

// Expands a pattern that is expected to be valid. The check is the non-fatal kind because a fatal
// one needs a function returning void; on failure the caller goes on with whatever names were
// produced.
std::vector<std::string> expand(const std::string& pattern) {
  std::vector<std::string> out;
  std::string error;
  EXPECT_TRUE(expand_pattern(pattern, out, error)) << pattern << ": " << error;
  return out;
}

// One table row: a pattern and the names it must give, in this order.
struct Expansion {
  std::string pattern;
  std::vector<std::string> names;
};

// With several groups the last one varies fastest: {L,R} and {1-2,14} give 2 x 3 = 6 names, all of
// L before R. Outside braces, hyphens, parentheses and double spaces are ordinary characters, so
// "flower-2.png" is one name and not a range.
TEST(ManifestPattern, ExpandsRangesListsAndCombinations) {
  const std::vector<Expansion> cases = {
      {"char{1-4}_face.png", {"char1_face.png", "char2_face.png", "char3_face.png", "char4_face.png"}},
      {"twizzer_0{1,2}.png", {"twizzer_01.png", "twizzer_02.png"}},
      {"e_{L,R}_{1-2,14}", {"e_L_1", "e_L_2", "e_L_14", "e_R_1", "e_R_2", "e_R_14"}},
      {"OTHER  BUTTON.mp3", {"OTHER  BUTTON.mp3"}},
      {"Chinese(Simplified).png", {"Chinese(Simplified).png"}},
      {"flower-2.png", {"flower-2.png"}},
      {"{little,ring}_nail.png", {"little_nail.png", "ring_nail.png"}},
  };
  for (const auto& c : cases) EXPECT_EQ(expand(c.pattern), c.names) << c.pattern;
}

// The zero before the brace is plain text and not padding: item 10 is appended to "Frock_0" and
// gives "Frock_010.png", not "Frock_10.png". The game's file names have this form, so a change to
// fixed-width numbers would lose the tenth item of each such series.
TEST(ManifestPattern, ItemTenAfterALiteralZeroHasThreeDigits) {
  const auto names = expand("Frock_0{1-10}.png");
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "Frock_01.png");
  EXPECT_EQ(names[8], "Frock_09.png");
  EXPECT_EQ(names.back(), "Frock_010.png");
}

TEST(ManifestPattern, RefusesMalformedPatterns) {
  // Among the refused forms are an unclosed brace, a closing brace without an opening one, an
  // empty group, a range that runs down, an empty item and a nested group.
  for (const std::string bad : {"a{1-3", "a}b", "a{}b", "a{3-1}", "{,x}", "a{1{2}}", ""}) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_FALSE(expand_pattern(bad, out, error)) << "'" << bad << "'";
    EXPECT_FALSE(error.empty()) << "'" << bad << "'";
    // A refused pattern leaves no partial result: "a{1-3" must not yield the names it could have
    // formed before the end was reached.
    EXPECT_TRUE(out.empty()) << "'" << bad << "'";
  }
}

// Spaces and the carriage return at the ends of a line are trimmed, but the two spaces inside
// "PLAY  BUTTON.mp3" are part of the file name and must survive.
TEST(ManifestFile, KeepsInnerSpacesSkipsCommentsAndReportsBadLines) {
  std::istringstream text(
      "# a comment\n"
      "\n"
      "  PLAY  BUTTON.mp3  \r\n"
      "broken{1-2.png\n"
      "Pant_0{1,2}.png\n");
  const assetgen::Manifest m = assetgen::parse_manifest(text);
  EXPECT_EQ(m.names, (std::vector<std::string>{"PLAY  BUTTON.mp3", "Pant_01.png", "Pant_02.png"}));
  // Fatal, because the next lines read the first problem and there would be none to read in an
  // empty list.
  ASSERT_EQ(m.problems.size(), 1u);
  EXPECT_EQ(m.problems[0].line, 4);
  EXPECT_NE(m.problems[0].text.find("broken"), std::string::npos);
}

// Parsing keeps repeated names, so that they can be reported afterwards; duplicate_names gives a
// repeated name once.
TEST(ManifestFile, FindsDuplicatesAndSortsByBytes) {
  std::istringstream text("b.png\na.png\nb.png\nB.png\n");
  const assetgen::Manifest m = assetgen::parse_manifest(text);
  EXPECT_EQ(assetgen::duplicate_names(m), std::vector<std::string>{"b.png"});
  // Sorting keeps both copies of "b.png" and compares bytes, so the capital B (0x42) comes before
  // the small a (0x61).
  EXPECT_EQ(assetgen::sorted_names(m), (std::vector<std::string>{"B.png", "a.png", "b.png", "b.png"}));
  // Four entries end in ".png", but only three of them are distinct: here the repeated name counts
  // once.
  EXPECT_EQ(assetgen::names_with_extension(m, ".png").size(), 3u);
}

// The failure to open the file comes back as an entry in the problem list, the same way as a
// malformed line, so a caller has one place to check.
TEST(ManifestFile, AMissingFileIsAProblemNotACrash) {
  const assetgen::Manifest m = assetgen::load_manifest("/nonexistent/manifest.txt");
  EXPECT_TRUE(m.names.empty());
  ASSERT_EQ(m.problems.size(), 1u);
}

// Checks on the real manifest. It is loaded once for the whole suite and shared by its tests,
// which must therefore only read it.
class GameManifest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { manifest_ = new assetgen::Manifest(assetgen::load_manifest(PW_ASSET_MANIFEST)); }
  static void TearDownTestSuite() {
    delete manifest_;
    // Cleared so that no dangling pointer is left between two rounds when the suite is repeated in
    // one process; the setup then loads the manifest again.
    manifest_ = nullptr;
  }
  // The match is exact, including case and double spaces: "Hat.png" does not satisfy a request for
  // "hat.png".
  static bool has(const std::string& name) {
    return std::find(manifest_->names.begin(), manifest_->names.end(), name) != manifest_->names.end();
  }
  static assetgen::Manifest* manifest_;
};
// A static member that is not inline needs this one definition outside the class. It is null until
// the suite's setup has run.
assetgen::Manifest* GameManifest::manifest_ = nullptr;

TEST_F(GameManifest, ParsesCleanlyWithoutDuplicates) {
  // The message after the check is evaluated only on failure, when the list has a first element;
  // calling front() on an empty list would be undefined.
  EXPECT_TRUE(manifest_->problems.empty()) << manifest_->problems.front().text;
  EXPECT_TRUE(assetgen::duplicate_names(*manifest_).empty()) << assetgen::duplicate_names(*manifest_).front();
}

// Names as the screens, the rig and the play scenes load them, a sample across every screen.
TEST_F(GameManifest, HoldsTheNamesTheGameLoads) {
  const std::vector<std::string> game = {
      // splash and title screen
      "splash_verbosk_portarit.png", "splash_verbosk_landscape.png", "play_portrait.png", "main_bg.png", "sun.png",
      "cloude.png", "pommelwick_test.png", "Chinese(Simplified).png", "hindi.png", "flower-2.png", "flower1.png",
      "kid.png", "dog_image.png", "sound.png", "cloths.png", "play.png", "play-shadow.png", "multy.png",
      "MAIN SCREEN.mp3", "pommelwick.mp3", "PLAY  BUTTON.mp3", "OTHER  BUTTON.mp3", "note_lightBlue.plist",
      "note_green.plist", "note_pink.plist", "Play_btn_particale.plist",
      // language popup
      "PopUp_Bg.png", "PopUp_Box.png", "PopUp_Close_mul.png", "Language_0.png", "Language_10.png",
      // level and character screens
      "bg.png", "privios.png", "changes_DressUp.png", "changes_Makeover.png", "1.png", "2.png", "3.png", "4.png",
      "dog.png", "LEVEL SCREEN.mp3", "Partical.mp3",
      // kid rig and expressions
      "char1_face.png", "char4_hair_back.png", "char3_white_part_L.png", "char2_eyeball_R.png",
      "char4_eyebrow_L_5.png", "char1_lips_12.png", "char2_lips_1.png", "char3_lips_15.png",
      "changes_char1_eye_ani_L_1.png", "changes_char4_eye_ani_R_11.png", "changes_char2_eye_ani_L_14.png",
      "char3_eye_ani_R_2.png",
      // dog rig
      "char5_tell.png", "char5_face.png", "char5_eyebrow_R_6.png", "char5_eyebrow_R_5.png", "char5_lips_9.png",
      "char5_lips_13.png", "changes_char5_eye_ani_R_14.png",
      // makeover scene, tray and tools
      "Makeover_Ipad.png", "Tab_Shadow.png", "basket_back.png", "front.png", "next.png", "menu.png",
      "sound-on.png", "sound-off.png", "setting.png", "Verbosk Hand.png", "Bubbles.png", "Shower_drop.png",
      "hint-indication.png", "Tool_completed_2.plist", "background_Pannel.png", "tiwzzer.png", "lice_spry.png",
      "shawer.png", "leg_clinner.png", "cumb.png", "brush.png", "twizzer_open.png", "twizzer_01.png",
      "lice_cliner1.png", "shampoo1.png", "soap_image.png", "shower.png", "arrow_intersect.png",
      "leg_clener_image.png", "cumb_image.png", "toothbrush_with_pest_image.png", "nailcutter_close.png",
      "magnifier_back.png", "changes_hand.png", "thumb_dirt_nail.png", "little_nail.png", "dog_hand.png",
      "dog_dirt_nail.png", "mainMenuSelectingSceneBehindButton.plist", "spray_particles_changes.plist",
      "shower_view1_particle.plist", "legclinnerparticles.plist", "brushSparkles.plist", "endScene.plist",
      // makeover dirt
      "shadow_cha3.png", "changes_dirty_cloth_cha_2.png", "rough_hair_4.png", "changes_che_1_soap_dart.png",
      "che_soap_dirt.png", "leg_reflection.png", "top_makeover.png", "paint.png", "left_hand.png",
      "Right_leg_dirt.png", "shampoo_dart_10.png", "dirt_teeth.png", "cleen_teeth.png", "twizzer_dart_08.png",
      "lice5.png", "dog_Shadow.png", "Dog_hair.png", "Back_right.png", "front_left.png", "dog_lice9.png",
      "changes_dog_dart.png", "Hidden_Box.png",
      // makeover lines and effects
      "button tap.mp3", "o ho i am all dirty now.mp3", "use a twizzer.mp3", "dirst pik.mp3", "mortine spray.mp3",
      "changes_SHOWER.mp3", "use the scruber to clean the legs.mp3", "good fregrance.mp3", "neil cutter.mp3",
      "wow its so cool.mp3",
      // dress-up scene
      "Dressup_Ipad.png", "shart.png", "pant.png", "Hat.png", "goggle.png", "Shoes_small.png", "Frock_010.png",
      "Pant_02.png", "Boy_Shart_05.png", "Boy_Pants_010.png", "goggle_01.png", "changes_Hat_07.png",
      "Shose_image_03.png", "hey i need to dress up.mp3", "i need a colourful t-shirt.mp3",
      "i need some cool glares.mp3", "Dressup_Particle.plist", "curedParticles.plist",
  };
  // A non-fatal check, so one run names every missing file and not just the first.
  for (const auto& name : game) EXPECT_TRUE(has(name)) << "missing \"" << name << "\"";
}

// The sample above names only some frames; here the series are walked in full. Each of the five
// characters needs 15 mouths and, for each side, 12 prefixed eye frames and one plain one: 15 + 2
// x 13 = 41 files.
TEST_F(GameManifest, EveryCharacterHasAllItsSwappedFrames) {
  for (int c = 1; c <= 5; ++c) {
    const std::string n = std::to_string(c);
    for (int m = 1; m <= 15; ++m) EXPECT_TRUE(has("char" + n + "_lips_" + std::to_string(m) + ".png")) << c << " " << m;
    for (const char* side : {"L", "R"}) {
      // The frames are listed one by one because they are not a plain range: 11 is followed by 14.
      for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14})
        EXPECT_TRUE(has("changes_char" + n + "_eye_ani_" + side + "_" + std::to_string(f) + ".png")) << c << side << f;
      // Frame 2 is needed under two names, with the "changes_" prefix in the loop above and
      // without it here.
      EXPECT_TRUE(has("char" + n + "_eye_ani_" + side + "_2.png"));
    }
  }
  // These stems already end in a zero and the number is appended unpadded, so the last round asks
  // for "Frock_010.png", as the pattern test expects.
  for (const char* stem : {"Frock_0", "Boy_Shart_0", "Boy_Pants_0", "goggle_0", "changes_Hat_0", "Shose_image_0"})
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(has(std::string(stem) + std::to_string(i) + ".png")) << stem << i;
  // Children only: the dog has no hair and no nose, and no frame 12 of the eyelids exists.
  EXPECT_FALSE(has("char5_hair.png"));
  EXPECT_FALSE(has("char5_nose.png"));
  // The loops above would still pass if a pattern in the manifest were widened to {1-14}; this
  // check notices the extra frame.
  EXPECT_FALSE(has("changes_char1_eye_ani_L_12.png"));
}

// Compares the list in the assets folder with the manifest, entry by entry and in order. It fails
// when the manifest has changed and the assets have not been generated again.
TEST_F(GameManifest, TheGeneratedListIsTheManifestSorted) {
  std::ifstream in(std::string(PW_ASSETS_DIR) + "/manifest.txt");
  // Without this stop a missing file would read as an empty list and be reported as a long
  // difference instead of by its cause.
  ASSERT_TRUE(in) << "no manifest.txt in " << PW_ASSETS_DIR;
  std::vector<std::string> written;
  // getline drops the newline, so one at the end of the file adds no empty entry; spaces inside or
  // around a name are kept and compared.
  for (std::string line; std::getline(in, line);) written.push_back(line);
  EXPECT_EQ(written, assetgen::sorted_names(*manifest_));
}

}  // namespace
