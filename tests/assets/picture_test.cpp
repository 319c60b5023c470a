// The generated pictures as the game will use them: every file of the manifest is in the asset folder,
// every picture decodes through SDL2_image, pictures swapped on one sprite share a size, backgrounds fill
// the design grid, eyelids close over the eyes step by step and mouths open in order.
#include "game_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kAssets = PW_ASSETS_DIR;

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A decoded picture as 8-bit RGBA rows.
struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
  int alpha(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : at(x, y)[3]; }
};

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  static void TearDownTestSuite() {
    cache().clear();
    IMG_Quit();
  }
  static std::map<std::string, Picture>& cache() {
    static std::map<std::string, Picture> pictures;
    return pictures;
  }
  // Decodes through SDL2_image as the engine does; an empty picture if the file does not decode.
  static const Picture& load(const std::string& name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second;
    Picture p;
    SDL_Surface* raw = IMG_Load((kAssets + "/" + name).c_str());
    if (raw) {
      SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      if (s) {
        p.w = s->w;
        p.h = s->h;
        p.rgba.resize(static_cast<std::size_t>(p.w) * p.h * 4);
        SDL_LockSurface(s);
        for (int y = 0; y < p.h; ++y)
          std::memcpy(&p.rgba[static_cast<std::size_t>(y) * p.w * 4], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                      static_cast<std::size_t>(p.w) * 4);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
      }
    }
    return cache().emplace(name, std::move(p)).first->second;
  }
};

TEST_F(Pictures, EveryManifestFileIsInTheAssetFolder) {
  const auto names = game_test::listed_assets();
  ASSERT_GT(names.size(), 500u) << "no generated manifest in " << kAssets;
  for (const auto& name : names) EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/" + name)) << name;
}

TEST_F(Pictures, EveryPictureDecodesAndShowsSomething) {
  int pictures = 0;
  for (const auto& name : game_test::listed_assets()) {
    if (!ends_with(name, ".png")) continue;
    ++pictures;
    const Picture& p = load(name);
    ASSERT_GT(p.w, 0) << name << " does not decode: " << IMG_GetError();
    EXPECT_GT(p.h, 0) << name;
    int visible = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) visible += p.rgba[i] > 0;
    EXPECT_GT(visible, 0) << name << " is fully transparent";
  }
  EXPECT_GT(pictures, 450);
}

std::vector<std::vector<std::string>> swap_groups() {
  std::vector<std::vector<std::string>> groups;
  auto numbered = [](const std::string& stem, int count) {
    std::vector<std::string> g;
    for (int i = 1; i <= count; ++i) g.push_back(stem + std::to_string(i) + ".png");
    return g;
  };
  for (const char* stem : {"Frock_0", "Boy_Shart_0", "Boy_Pants_0", "goggle_0", "changes_Hat_0", "Shose_image_0"})
    groups.push_back(numbered(stem, 10));
  groups.push_back(numbered("Pant_0", 2));
  for (int c = 1; c <= 5; ++c) {
    const std::string n = std::to_string(c);
    groups.push_back(numbered("char" + n + "_lips_", 15));
    for (const std::string side : {"L", "R"}) {
      std::vector<std::string> lids;
      for (int f : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14})
        lids.push_back("changes_char" + n + "_eye_ani_" + side + "_" + std::to_string(f) + ".png");
      lids.push_back("char" + n + "_eye_ani_" + side + "_2.png");
      groups.push_back(lids);
    }
  }
  groups.push_back({"char5_eyebrow_R_5.png", "char5_eyebrow_R_6.png"});
  groups.push_back({"sound-on.png", "sound-off.png"});
  groups.push_back({"twizzer_open.png", "twizzer_close.png", "twizzer_01.png", "twizzer_02.png"});
  groups.push_back({"nailcutter_open.png", "nailcutter_close.png"});
  groups.push_back({"toothbrush_image.png", "toothbrush_with_pest_image.png"});
  groups.push_back({"shampoo1.png", "shampoo2.png"});
  groups.push_back({"dirt_teeth.png", "cleen_teeth.png"});
  groups.push_back({"dog_nail.png", "dog_dirt_nail.png"});
  for (const std::string finger : {"little", "ring", "middle", "index", "thumb"})
    groups.push_back({finger + "_nail.png", finger + "_dirt_nail.png"});
  return groups;
}

TEST_F(Pictures, PicturesSwappedOnOneSpriteShareOneSize) {
  for (const auto& group : swap_groups()) {
    const Picture& first = load(group.front());
    ASSERT_GT(first.w, 0) << group.front();
    for (const auto& name : group) {
      const Picture& p = load(name);
      EXPECT_EQ(p.w, first.w) << name << " vs " << group.front();
      EXPECT_EQ(p.h, first.h) << name << " vs " << group.front();
    }
  }
}

TEST_F(Pictures, BackgroundsFillTheDesignGrid) {
  const struct {
    const char* name;
    int w, h;
  } cases[] = {{"splash_verbosk_portarit.png", 768, 1024}, {"splash_verbosk_landscape.png", 1024, 768},
               {"main_bg.png", 768, 1024},                 {"bg.png", 768, 1024},
               {"Makeover_Ipad.png", 768, 1024},           {"Dressup_Ipad.png", 768, 1024},
               {"PopUp_Bg.png", 768, 1024}};
  for (const auto& c : cases) {
    const Picture& p = load(c.name);
    EXPECT_EQ(p.w, c.w) << c.name;
    EXPECT_EQ(p.h, c.h) << c.name;
    if (std::string(c.name) == "PopUp_Bg.png") continue;  // the popup's backdrop dims, it is meant to be see-through
    int opaque = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) opaque += p.rgba[i] == 255;
    EXPECT_EQ(opaque, p.w * p.h) << c.name << " has holes";
  }
}

// Drawings that must end inside their own picture: one cut by the picture's edge shows a straight
// line across it (the magnified hand's middle finger in the nail view, the root of the dog's ear, a
// sleeve's cuff).
TEST_F(Pictures, DrawingsAreNotCutByTheirPicturesEdge) {
  std::vector<std::string> names = {"changes_hand.png", "Shoes_small.png", "nailcutter.png", "char5_face.png",
                                    "char5_ear_L.png",  "char5_ear_R.png",  "char5_body.png", "top_makeover.png"};
  for (int i = 1; i <= 4; ++i) names.push_back("changes_dirty_cloth_cha_" + std::to_string(i) + ".png");
  for (int i = 1; i <= 10; ++i)
    for (const char* top : {"Frock_0", "Boy_Shart_0"}) names.push_back(top + std::to_string(i) + ".png");
  for (const std::string& name : names) {
    const Picture& p = load(name);
    ASSERT_GT(p.w, 0) << name;
    int edge = 0;
    for (int x = 0; x < p.w; ++x) edge += (p.alpha(x, 0) > 0) + (p.alpha(x, p.h - 1) > 0);
    for (int y = 0; y < p.h; ++y) edge += (p.alpha(0, y) > 0) + (p.alpha(p.w - 1, y) > 0);
    EXPECT_EQ(edge, 0) << name << ": " << edge << " pixels of the drawing lie on the picture's edge";
  }
}

// Where the game puts an eye white and the eyelid over it (centre anchors, design units).
struct EyeSpot {
  int character;
  const char* side;        // eyelid and eyeball side
  const char* white_name;  // the white under that eyelid
  double wx, wy, lx, ly;
  const char* scene;
};
const EyeSpot kEyes[] = {
    {1, "L", "char1_white_part_L.png", 340, 723, 340, 726, "dress-up"},
    {1, "R", "char1_white_part_R.png", 466, 725, 466, 732, "dress-up"},
    {2, "L", "char2_white_part_L.png", 247, 765, 244, 765, "makeover"},
    {2, "R", "char2_white_part_R.png", 358, 761, 356, 766, "makeover"},
    {3, "L", "char3_white_part_L.png", 340, 723, 340, 726, "dress-up"},
    {3, "R", "char3_white_part_R.png", 358, 761, 356, 766, "makeover"},
    {4, "L", "char4_white_part_L.png", 247, 765, 244, 765, "makeover"},
    {4, "R", "char4_white_part_R.png", 445, 725, 445, 725, "dress-up"},
    {4, "R", "char4_white_part_R.png", 352, 761, 350, 766, "makeover"},
    // The dog's left-of-screen eye is the picture named R, under the L eyelid.
    {5, "L", "char5_white_part_R.png", 338, 460, 341, 451, "makeover"},
    {5, "R", "char5_white_part_L.png", 413, 504, 411, 506, "makeover"},
};

// Share of the eye white's opaque pixels that the eyelid picture covers where the game places both.
double covered(const Picture& white, const Picture& lid, const EyeSpot& e) {
  int total = 0, hidden = 0;
  for (int y = 0; y < white.h; ++y)
    for (int x = 0; x < white.w; ++x) {
      if (white.alpha(x, y) < 128) continue;
      ++total;
      const double X = e.wx + (x + 0.5 - white.w / 2.0), Y = e.wy - (y + 0.5 - white.h / 2.0);
      const int lx = static_cast<int>(std::floor(X - e.lx + lid.w / 2.0));
      const int ly = static_cast<int>(std::floor(e.ly - Y + lid.h / 2.0));
      hidden += lid.alpha(lx, ly) >= 128;
    }
  return total ? static_cast<double>(hidden) / total : 0;
}

TEST_F(Pictures, EyelidsCloseOverTheEyeStepByStep) {
  for (const auto& e : kEyes) {
    const std::string where = "character " + std::to_string(e.character) + " " + e.side + " (" + e.scene + ")";
    const Picture& white = load(e.white_name);
    ASSERT_GT(white.w, 0) << where;
    const std::string stem = "changes_char" + std::to_string(e.character) + "_eye_ani_" + e.side + "_";
    std::vector<double> share;
    for (int f = 1; f <= 11; ++f) share.push_back(covered(white, load(stem + std::to_string(f) + ".png"), e));
    EXPECT_LT(share.front(), 0.35) << where << ": the open eye is hidden";
    EXPECT_GT(share.back(), 0.97) << where << ": frame 11 does not close the eye";
    EXPECT_GT(share[5], 0.3) << where;
    EXPECT_LT(share[5], 0.85) << where << ": frame 6 should be half closed";
    for (int f = 1; f < 11; ++f) EXPECT_GE(share[f] + 0.01, share[f - 1]) << where << ": frame " << f + 1 << " opens again";
    EXPECT_GT(covered(white, load(stem + "14.png"), e), 0.97) << where << ": the happy frame 14 leaves the eye open";
  }
}

// Pixels of the dark inside of a mouth: how far it is open.
int mouth_opening(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const std::uint8_t* px = p.at(x, y);
      if (px[3] >= 200 && std::abs(px[0] - 110) < 30 && px[1] < 60 && px[2] < 70) ++n;
    }
  return n;
}

TEST_F(Pictures, MouthsOpenInTheirOrder) {
  auto opening = [&](int c, int m) {
    return mouth_opening(load("char" + std::to_string(c) + "_lips_" + std::to_string(m) + ".png"));
  };
  for (int c = 1; c <= 4; ++c) {
    // 12 rests closed, 13 to 15 open into a laugh; 1 to 5 open into a yawn and 6 closes it.
    EXPECT_EQ(opening(c, 12), 0) << c;
    EXPECT_LT(opening(c, 12), opening(c, 13)) << c;
    EXPECT_LT(opening(c, 13), opening(c, 14)) << c;
    EXPECT_LT(opening(c, 14), opening(c, 15)) << c;
    for (int m = 1; m < 5; ++m) EXPECT_LT(opening(c, m), opening(c, m + 1)) << c << " yawn " << m;
    EXPECT_LT(opening(c, 6), opening(c, 5)) << c;
  }
  // The dog rests on 10 and opens through 11 to 13; 9 is the wide mouth for brushing.
  EXPECT_EQ(opening(5, 10), 0);
  EXPECT_LT(opening(5, 10), opening(5, 11));
  EXPECT_LT(opening(5, 11), opening(5, 12));
  EXPECT_LT(opening(5, 12), opening(5, 13));
  EXPECT_GT(opening(5, 9), opening(5, 11));
}

}  // namespace
