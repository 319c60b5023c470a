// Screenshots of the nine assembled rigs (four children in each placement set, and the dog) over
// their scene's background, drawn by the real renderer and written to the build tree for a person
// to look at, with a contact sheet of all nine. Each is also checked: the face and the body are
// drawn over the background where the set places them.
#include "rig_support.h"

#include "pw/image.h"
#include "pw/sdl_backend.h"

#include <filesystem>

using namespace rig_test;

namespace {

pw::Image draw(const std::vector<pw::Quad>& quads, pw::Size window) {
  auto renderer = pw::SdlRenderer::create_offscreen(static_cast<int>(window.width), static_cast<int>(window.height));
  pw::Image img;
  if (!renderer) return img;
  renderer->begin_frame(window);
  renderer->draw(quads);
  renderer->end_frame();
  renderer->read_pixels(img);
  return img;
}

// Engine coordinates (origin bottom left).
pw::Color pixel(const pw::Image& img, pw::Vec2 p) {
  int px = static_cast<int>(p.x), py = img.height - 1 - static_cast<int>(p.y);
  const std::uint8_t* c = &img.rgba[static_cast<std::size_t>((py * img.width + px) * 4)];
  return {c[0], c[1], c[2], c[3]};
}

int difference(pw::Color a, pw::Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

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

  std::filesystem::create_directories(PW_RIG_SHOTS_DIR);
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
    EXPECT_TRUE(pw::write_png(with_rig, std::string(PW_RIG_SHOTS_DIR) + "/rig_" + shot.name + ".png"));
    EXPECT_GT(difference(pixel(with_rig, face_at), pixel(background_only, face_at)), 30) << "the face is drawn";
    EXPECT_GT(difference(pixel(with_rig, body_at), pixel(background_only, body_at)), 30) << "the body is drawn";
    paste_half(sheet, with_rig, static_cast<int>(i % 3) * with_rig.width / 2,
               static_cast<int>(i / 3) * with_rig.height / 2);
  }
  EXPECT_TRUE(pw::write_png(sheet, std::string(PW_RIG_SHOTS_DIR) + "/rig_sheet.png"));
}

}  // namespace
