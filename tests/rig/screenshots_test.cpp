// Screenshots of the nine assembled rigs (four children in each placement set, and the dog) over
// their scene's background, drawn by the real renderer and written to the build tree for a person
// to look at, with a contact sheet of all nine. Each is also checked: the face and the body are
// drawn over the background where the set places them.
#include "rig_support.h"

using namespace rig_test;
using game_test::difference;
using game_test::draw;
using game_test::pixel;

namespace {

// Copies `img` at half size into the sheet at (x, y) (pixels from the top left).
void paste_half(pw::Image& sheet, const pw::Image& img, int x, int y) {
  for (int row = 0; row < img.height / 2; ++row)
    for (int col = 0; col < img.width / 2; ++col)
      for (int ch = 0; ch < 4; ++ch)
        sheet.rgba[static_cast<std::size_t>(((y + row) * sheet.width + x + col) * 4 + ch)] =
            img.rgba[static_cast<std::size_t>(((row * 2) * img.width + col * 2) * 4 + ch)];
}

struct Shot {
  std::string name;
  const RigProfile* profile;
  int character;
  const char* background;
};

TEST(Screenshots, NineRigsAssembleOverTheirBackgrounds) {
  std::vector<Shot> shots;
  for (int ch = 1; ch <= 4; ++ch)
    shots.push_back({"dressup_" + std::to_string(ch), &RigProfile::dressup(), ch, "Dressup_Ipad.png"});
  for (int ch = 1; ch <= 4; ++ch)
    shots.push_back({"makeover_" + std::to_string(ch), &RigProfile::makeover(), ch, "Makeover_Ipad.png"});
  shots.push_back({"makeover_5_dog", &RigProfile::makeover(), 5, "Makeover_Ipad.png"});

  const pw::Size window = kDesign;
  pw::Image sheet;
  sheet.width = 3 * static_cast<int>(window.width) / 2;
  sheet.height = 3 * static_cast<int>(window.height) / 2;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 0);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    const Shot& shot = shots[i];
    SCOPED_TRACE(shot.name);
    pw::Image with_rig, background_only;
    pw::Vec2 face_at, body_at;
    {
      RigRun r({shot.profile, shot.character, true, false, shot.background}, window);
      r.frames(1);
      with_rig = draw(r.run().quads(), window);
      face_at = r.rig().face->convert_to_world_space({r.rig().face->content_size().width / 2,
                                                      r.rig().face->content_size().height / 2});
      body_at = r.rig().body->convert_to_world_space({r.rig().body->content_size().width / 2,
                                                      r.rig().body->content_size().height / 2});
      // Only the background: hide both container layers.
      r.rig().body_layer->set_visible(false);
      r.rig().head_layer->set_visible(false);
      background_only = draw(r.run().quads(), window);
    }
    ASSERT_EQ(with_rig.width, static_cast<int>(window.width));
    ASSERT_EQ(background_only.width, static_cast<int>(window.width));
    game_test::save_png(with_rig, PW_RIG_SHOTS_DIR, "rig_" + shot.name);
    EXPECT_GT(difference(pixel(with_rig, face_at), pixel(background_only, face_at)), 30) << "the face is drawn";
    EXPECT_GT(difference(pixel(with_rig, body_at), pixel(background_only, body_at)), 30) << "the body is drawn";
    paste_half(sheet, with_rig, static_cast<int>(i % 3) * with_rig.width / 2,
               static_cast<int>(i / 3) * with_rig.height / 2);
  }
  game_test::save_png(sheet, PW_RIG_SHOTS_DIR, "rig_sheet");
}

}  // namespace
