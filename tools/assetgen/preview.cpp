// Previews: the rig pictures composited from the asset folder exactly as the play scenes place them
// (anchors, positions and extra scales on the 768 x 1024 grid), so that a person can see whether the
// parts assemble into a child or a dog.
#include "pictures.h"
#include "rig.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// Loads pictures from one folder on first use and keeps them, so a background shared by many
// previews is decoded once. It owns the surfaces: callers only borrow the pointers, must not
// destroy them, and must not use them after this object is gone.
class PictureFolder {
 public:
  explicit PictureFolder(std::string dir) : dir_(std::move(dir)) {}
  ~PictureFolder() {
    // Entries for unreadable pictures are null, which cairo_surface_destroy accepts.
    for (auto& [name, surface] : cache_) cairo_surface_destroy(surface);
  }
  // A copy would hold the same surface pointers and destroy them a second time.
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

  // Null (and one warning) when the file is missing or does not decode.
  cairo_surface_t* get(const std::string& name) {
    auto it = cache_.find(name);
    // A stored null counts as found too, so a missing picture is tried and reported once, however
    // often it is placed.
    if (it != cache_.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create_from_png((fs::path(dir_) / name).c_str());
    // Cairo reports a failed load through an error surface, not a null pointer, so the status has
    // to be asked. The error surface is released and null is kept in its place.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      warn("preview: cannot read " + name);
      s = nullptr;
      // Stays false from here on; write_previews asks for it at the very end, so one missing
      // picture fails the run without stopping the other previews.
      ok_ = false;
    }
    cache_[name] = s;
    return s;
  }
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  std::map<std::string, cairo_surface_t*> cache_;
  bool ok_ = true;
};

// One picture at a design position, with its scale and its anchor point. y grows upwards: the
// shoes of a dressed child are at 175 and the hat at 867. The tables below fill the fields by
// order, so a new field belongs at the end and needs a default.
struct Placed {
  std::string image;
  double x, y, sx = 1, sy = 1, ax = 0.5, ay = 0.5;
};

void place(cairo_t* cr, PictureFolder& pictures, const Placed& p) {
  cairo_surface_t* s = pictures.get(p.image);
  // get has already warned, so the preview is drawn without this picture.
  if (!s) return;
  SpriteDraw how;
  how.x = p.x, how.y = p.y, how.sx = p.sx, how.sy = p.sy, how.ax = p.ax, how.ay = p.ay;
  paint_sprite(cr, s, how);
}

// Paints in layers: behind_body, the rig's body and tail, body_extra, the rig's remaining parts,
// head_extra. Within a list, later entries cover earlier ones. This is why clothes given as
// body_extra lie over the body but under the face, while a hat given as head_extra lies over the
// hair.
void place_rig(cairo_t* cr, PictureFolder& pictures, int character, RigScene scene, const std::vector<Placed>& body_extra,
               const std::vector<Placed>& head_extra, const std::vector<Placed>& behind_body = {}) {
  for (const auto& p : behind_body) place(cr, pictures, p);
  bool head_started = false;
  for (const auto& s : rig_layout(character, scene)) {
    // Every role other than these two counts as head. The split relies on rig_layout listing body
    // and tail before the rest: a body part listed after the first head part would be painted over
    // the clothes.
    const bool head = s.role != "body" && s.role != "tail";
    if (head && !head_started) {
      for (const auto& p : body_extra) place(cr, pictures, p);
      // Set at the first head part so that the extras are painted once, not before each head part.
      head_started = true;
    }
    place(cr, pictures, {s.image, s.x, s.y, s.sx, s.sy, s.ax, s.ay});
  }
  for (const auto& p : head_extra) place(cr, pictures, p);
}

bool save(cairo_surface_t* surface, const fs::path& path) {
  bool ok = write_png(surface, path.string());
  if (!ok) warn("cannot write " + path.string());
  return ok;
}

// Hands the caller two things to release: the drawing context through cr and the surface as the
// result. Callers here destroy the context when they have finished drawing, then save the surface,
// then destroy it.
cairo_surface_t* canvas_with(PictureFolder& pictures, const std::string& background, cairo_t** cr) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
  *cr = design_context(surface, 768, 1024);
  // No background name means a plain light fill, used for the bare rigs and the front-end screens.
  if (background.empty()) {
    set_color(*cr, hex(0xEDEFF5));
    cairo_paint(*cr);
  } else {
    // 384, 512 is the middle of the 768 x 1024 grid, so a full-size background covers the canvas
    // exactly.
    place(*cr, pictures, {background, 384, 512});
  }
  return surface;
}

// The front-end screens laid out at their design positions (first frame of their entry animations
// skipped: every actor where it settles).
bool write_screen_previews(PictureFolder& pictures, const fs::path& dir) {
  bool ok = true;
  auto screen = [&](const std::string& name, const std::vector<Placed>& placed) {
    cairo_t* cr = nullptr;
    cairo_surface_t* s = canvas_with(pictures, "", &cr);
    for (const auto& p : placed) place(cr, pictures, p);
    cairo_destroy(cr);
    // save stands on the left of && so that it runs even after an earlier screen has failed; ok
    // then stays false.
    ok = save(s, dir / name) && ok;
    cairo_surface_destroy(s);
  };
  std::vector<Placed> title = {
      {"main_bg.png", 384, 512},
      {"sun.png", 712, 980},
      {"cloude.png", 400, 1000},
      {"cloude.png", 200, 950},
      {"cloude.png", 668, 750, 0.7, 0.7},
      {"pommelwick_test.png", 385, 660, 1, 1, 0.5, 0},
      {"flower-2.png", 140, 700, 1, 1, 0.5, 0},
      {"flower1.png", 620, 700, 1, 1, 0.5, 0},
      {"kid.png", 600, 220, 1, 1, 0.5, 0},
      {"dog_image.png", 70, 490},
      {"sound.png", 475, 160, 1, 1, 0.5, 0},
      {"cloths.png", 683, 160},
      {"play-shadow.png", 383, 352, 1, 1, 0.5, 1},
      {"play.png", 383, 616, 1, 1, 0.5, 1},
      {"multy.png", 597, 740, 1, 1, 0.5, 1},
  };
  screen("screen_title.png", title);
  // The popup lies over the title screen, so its list starts as a copy of that one and the box and
  // buttons are added on top.
  std::vector<Placed> language = title;
  language.push_back({"PopUp_Bg.png", 384, 512});
  language.push_back({"PopUp_Box.png", 384, 512});
  language.push_back({"PopUp_Close_mul.png", 675, 850});
  // The y of each row of language buttons, read with i / 3 below. Eleven buttons at three to a row
  // need four rows, the last holding only numbers 9 and 10.
  static const double kRows[4] = {740, 570, 400, 240};
  for (int i = 0; i <= 10; ++i)
    language.push_back({"Language_" + std::to_string(i) + ".png", 180.0 + 200 * (i % 3), kRows[i / 3], 0.6, 0.6});
  // Columns lie at x 180, 380 and 580, picked by i % 3. Button 7, for example, has column 1 and
  // row 2 and so lands at 380, 400.
  screen("screen_language.png", language);
  screen("screen_characters.png", {{"bg.png", 384, 512},
                                   {"privios.png", 60, 956},
                                   {"multy.png", 160, 956},
                                   {"2.png", 215, 750, 0.85, 0.85},
                                   {"3.png", 555, 750, 0.85, 0.85},
                                   {"4.png", 215, 465, 0.85, 0.85},
                                   {"1.png", 555, 465, 0.85, 0.85},
                                   {"dog.png", 390, 200, 0.85, 0.85}});
  screen("screen_level.png", {{"bg.png", 384, 512},
                              {"privios.png", 60, 956},
                              {"multy.png", 160, 956},
                              {"changes_DressUp.png", 570, 250, 0.9, 0.9},
                              {"changes_Makeover.png", 210, 600, 0.9, 0.9}});
  // The makeover's tray and drawer over the bathroom, and the dress-up's boards and buttons.
  std::vector<Placed> tray = {{"Makeover_Ipad.png", 384, 512}};
  // Slot heights from top to bottom; kIcons uses the same index, so the two tables must keep the
  // same length and order.
  static const double kSlots[5] = {868, 723, 574, 423, 276};
  static const char* kIcons[5] = {"tiwzzer.png", "lice_spry.png", "shampoo.png", "soap.png", "shawer.png"};
  for (int i = 0; i < 5; ++i) {
    // The panel goes in before its icon, since the later entry is painted on top.
    tray.push_back({"background_Pannel.png", 654, kSlots[i]});
    tray.push_back({kIcons[i], 654, kSlots[i]});
  }
  tray.push_back({"Tab_Shadow.png", 637, 189});
  tray.push_back({"basket_back.png", 703, 200});
  tray.push_back({"front.png", 703, 200});
  tray.push_back({"menu.png", 50, 870});
  tray.push_back({"sound-on.png", 50, 770});
  tray.push_back({"setting.png", 50, 960});
  screen("screen_makeover_tray.png", tray);
  std::vector<Placed> boards = {{"Dressup_Ipad.png", 384, 512}};
  static const double kBoard[5] = {860, 708, 550, 398, 238};
  // Buttons have their own heights because they do not sit exactly on their boards: the second is
  // at 707 on a board at 708, the last at 236 on one at 238.
  static const double kButton[5] = {860, 707, 550, 398, 236};
  static const char* kCategories[5] = {"shart.png", "pant.png", "Hat.png", "goggle.png", "Shoes_small.png"};
  for (int i = 0; i < 5; ++i) {
    boards.push_back({"background_Pannel.png", 695, kBoard[i]});
    boards.push_back({kCategories[i], 693, kButton[i]});
  }
  boards.push_back({"menu.png", 50, 870});
  boards.push_back({"sound-off.png", 50, 770});
  boards.push_back({"setting.png", 50, 960});
  screen("screen_dressup_boards.png", boards);
  return ok;
}

// Builds the name of a numbered wardrobe picture: item("Pant_", 2) gives Pant_02.png. The zero is
// fixed text, not padding, so n must stay below 10; 12 would give Pant_012.png.
std::string item(const char* stem, int n) { return std::string(stem) + "0" + std::to_string(n) + ".png"; }

}  // namespace

// Carries on after a failed picture or save, so that one run shows as much as possible, and
// reports the failure in the result. Only a preview folder that cannot be created ends it early.
bool write_previews(const std::string& asset_dir, const std::string& preview_dir) {
  std::error_code ec;
  fs::create_directories(preview_dir, ec);
  if (ec) {
    warn("cannot create " + preview_dir);
    return false;
  }
  // Shared by all the previews below, so that each picture is read from disk once.
  PictureFolder pictures(asset_dir);
  bool ok = true;
  const fs::path dir(preview_dir);

  for (int c = 1; c <= 5; ++c) {
    // The bare rig: the dress-up placement for the children, the makeover one for the dog.
    cairo_t* cr = nullptr;
    cairo_surface_t* s = canvas_with(pictures, "", &cr);
    // The extras are empty here, so only the parts from rig_layout appear.
    place_rig(cr, pictures, c, c == 5 ? RigScene::makeover : RigScene::dressup, {}, {});
    cairo_destroy(cr);
    ok = save(s, dir / ("rig_" + std::to_string(c) + ".png")) && ok;
    cairo_surface_destroy(s);
  }

  for (int c = 1; c <= 4; ++c) {
    const std::string n = std::to_string(c);
    // The same child in the makeover placement, bare.
    cairo_t* cr = nullptr;
    cairo_surface_t* s = canvas_with(pictures, "", &cr);
    place_rig(cr, pictures, c, RigScene::makeover, {}, {});
    cairo_destroy(cr);
    ok = save(s, dir / ("rig_" + n + "_makeover.png")) && ok;
    cairo_surface_destroy(s);

    // Dressed in the room with item 2 of every category (what the first taps show).
    const bool girl = c <= 2;
    // Shoes first, then trousers, then the top, so that each garment covers the edge of the one
    // before it.
    std::vector<Placed> body = {{item("Shose_image_", 2), 407, 175}};
    if (girl) {
      body.push_back({item("Pant_", 2), 389, 297});
      // The scales belong to the garment pictures and not to the rig: this one is stretched by a
      // tenth in height only.
      body.push_back({item("Frock_", 2), 384, 384, 1.0, 1.1});
    } else {
      body.push_back({item("Boy_Pants_", 2), 417, 384, 0.9, 1.0});
      body.push_back({item("Boy_Shart_", 2), 383, 484, 1.1, 1.1});
    }
    std::vector<Placed> head = {{item("goggle_", 2), 400, 720}, {item("changes_Hat_", 2), 379, 867}};
    // s and cr are used again for the next canvas, which is possible only because the previous
    // pair has been released.
    s = canvas_with(pictures, "Dressup_Ipad.png", &cr);
    place_rig(cr, pictures, c, RigScene::dressup, body, head);
    cairo_destroy(cr);
    ok = save(s, dir / ("dressup_" + n + ".png")) && ok;
    cairo_surface_destroy(s);

    // Arriving dirty in the bathroom: clothes, dirt, flecks and lice as the makeover lays them out.
    static const double kCloth[4][2] = {{288, 435}, {295, 472}, {291, 485}, {294, 459}};
    // Like the tables beside it, this has one row per child, read at c - 1: child 3 takes row 2
    // and gets its rough hair at 280, 895.
    static const double kRough[4][2] = {{293, 850}, {310, 867}, {280, 895}, {295, 840}};
    static const double kSoap[4][2] = {{315, 525}, {320, 528}, {316, 548}, {318, 549}};
    // Listed in full because the four names follow no single pattern that could be built from the
    // child's number.
    static const char* kSoapName[4] = {"changes_che_1_soap_dart.png", "changes_che_2_soap_dart.png",
                                       "che_soap_dirt.png", "changes_che_4_soap_dart.png"};
    const double cloth_scale = c == 2 ? 1.1 : 1.0;
    // The top of children 3 and 4 sits four units higher than that of 1 and 2.
    const double top_y = c >= 3 ? 559 : 555;
    // Painted straight onto the background before place_rig starts, so both pictures lie under the
    // whole rig.
    std::vector<Placed> mbody = {
        {"shadow_cha" + n + ".png", 127, 436},
        {"leg_reflection.png", 308, 156},
    };
    // Body layer children above the body: top, trousers, hands, leg dirt, shampoo dirt, then clothes.
    std::vector<Placed> over = {
        {"top_makeover.png", 278, top_y},
        {"paint.png", 285, 400},
        {"left_hand.png", c >= 3 ? 430.0 : 430.0, c == 3 ? 454.0 : (c == 4 ? 452.0 : 451.0)},
        {"right_hand.png", c == 1 ? 97.0 : (c == 2 ? 98.0 : (c == 3 ? 94.0 : 96.0)), c == 3 ? 485.0 : 484.0},
        {"Left_leg_dirt.png", 248, 220},
        {"Right_leg_dirt.png", 359, 217},
    };
    static const double kShampooDirt[10][2] = {{402, 738}, {129, 507}, {240, 390}, {248, 282}, {258, 244},
                                               {406, 513}, {350, 265}, {242, 700}, {267, 502}, {273, 835}};
    // File names count from 1 and the table from 0: i = 9 places shampoo_dart_10.png at 273, 835.
    for (int i = 0; i < 10; ++i)
      over.push_back({"shampoo_dart_" + std::to_string(i + 1) + ".png", kShampooDirt[i][0], kShampooDirt[i][1]});
    // Added after the dirt so that the clothes hide the spots beneath them; the soap dirt that
    // follows lies on the clothes.
    over.push_back({"changes_dirty_cloth_cha_" + n + ".png", kCloth[c - 1][0], kCloth[c - 1][1], cloth_scale,
                    cloth_scale});
    over.push_back({kSoapName[c - 1], kSoap[c - 1][0], kSoap[c - 1][1]});
    // First in the head list: the flecks and lice added after it have to show on top of the rough
    // hair.
    std::vector<Placed> mhead = {{"rough_hair_" + n + ".png", kRough[c - 1][0], kRough[c - 1][1], c == 4 ? 0.9 : 1.0,
                                  c == 4 ? 0.9 : 1.0}};
    static const double kFleck[8][2] = {{415, 870}, {345, 925}, {315, 960}, {170, 875},
                                        {245, 888}, {355, 900}, {269, 963}, {203, 935}};
    for (int i = 0; i < 8; ++i) mhead.push_back({"twizzer_dart_0" + std::to_string(i + 1) + ".png", kFleck[i][0], kFleck[i][1]});
    static const double kLice[5][2] = {{195, 890}, {385, 890}, {245, 945}, {330, 955}, {225, 915}};
    for (int i = 0; i < 5; ++i) mhead.push_back({"lice" + std::to_string(i + 1) + ".png", kLice[i][0], kLice[i][1]});
    mhead.push_back({"dirt_teeth.png", 300, 696});
    s = canvas_with(pictures, "Makeover_Ipad.png", &cr);
    for (const auto& p : mbody) place(cr, pictures, p);
    place_rig(cr, pictures, c, RigScene::makeover, over, mhead);
    cairo_destroy(cr);
    ok = save(s, dir / ("makeover_" + n + ".png")) && ok;
    cairo_surface_destroy(s);
  }

  {
    // The dog arriving in the bathroom, and its magnified paw; the child's magnified hand.
    cairo_t* cr = nullptr;
    cairo_surface_t* s = canvas_with(pictures, "Makeover_Ipad.png", &cr);
    // Goes to place_rig as behind_body, so the shadow is painted before the tail and the body.
    std::vector<Placed> behind = {{"dog_Shadow.png", 190, 420}};
    // Painted when the dog's tail and body are down, before its face and ears.
    std::vector<Placed> over = {{"dog_reflection.png", 290, 156}, {"Dog_soap_dirt.png", 283, 407}, {"Back_left.png", 340, 220},
                                {"Back_right.png", 155, 225},     {"front_left.png", 427, 196},
                                {"front_right.png", 280, 180}};
    static const double kDogDirt[10][2] = {{400, 251}, {378, 351}, {212, 338}, {288, 245}, {290, 490},
                                           {146, 261}, {240, 493}, {94, 417},  {295, 365}, {421, 410}};
    // The same ten spot pictures as on the children, at the dog's own positions.
    for (int i = 0; i < 10; ++i)
      over.push_back({"shampoo_dart_" + std::to_string(i + 1) + ".png", kDogDirt[i][0], kDogDirt[i][1]});
    std::vector<Placed> head = {{"Dog_hair.png", 265, 383}};
    static const double kDogLice[9][2] = {{170, 367}, {203, 514}, {355, 525}, {270, 300}, {295, 520},
                                          {218, 333}, {205, 405}, {285, 465}, {470, 485}};
    for (int i = 0; i < 9; ++i) head.push_back({"dog_lice" + std::to_string(i + 1) + ".png", kDogLice[i][0], kDogLice[i][1]});
    static const double kDogFleck[7][2] = {{293, 444}, {368, 543}, {426, 565}, {295, 543}, {410, 640}, {323, 548}, {230, 535}};
    // Takes the first seven of the fleck pictures that the children's heads use.
    for (int i = 0; i < 7; ++i) head.push_back({"twizzer_dart_0" + std::to_string(i + 1) + ".png", kDogFleck[i][0], kDogFleck[i][1]});
    // Covers the rig's own lips: kDog has them at 414, 428, and this larger mouth goes on later at
    // nearly the same place.
    head.push_back({"char5_lips_9.png", 414, 422, 1.2, 1.2});
    head.push_back({"changes_dog_dart.png", 416, 418});
    place_rig(cr, pictures, 5, RigScene::makeover, over, head, behind);
    cairo_destroy(cr);
    ok = save(s, dir / "makeover_5.png") && ok;
    cairo_surface_destroy(s);

    // Same index as kNail: the name picks the picture files and the row their position.
    static const char* kFingers[5] = {"little", "ring", "middle", "index", "thumb"};
    static const double kNail[5][2] = {{207, 392}, {274, 307}, {350, 280}, {438, 305}, {526, 503}};
    s = canvas_with(pictures, "Makeover_Ipad.png", &cr);
    // The order puts the hand inside the glass: back of the magnifier, hand, then the front over
    // both. The nails come after the glass and lie on top of everything so far.
    place(cr, pictures, {"magnifier_back.png", 333, 473});
    place(cr, pictures, {"changes_hand.png", 365, 500});
    place(cr, pictures, {"magnifier.png", 350, 390});
    for (int i = 0; i < 5; ++i) {
      // The clean nail is always painted; a dirty one then covers it, one unit further left (206
      // instead of 207 for the little finger).
      place(cr, pictures, {std::string(kFingers[i]) + "_nail.png", kNail[i][0], kNail[i][1]});
      // The middle finger's dirty nail stays off to show the clean one beside the dirty ones.
      if (i != 2) place(cr, pictures, {std::string(kFingers[i]) + "_dirt_nail.png", kNail[i][0] - 1, kNail[i][1]});
    }
    place(cr, pictures, {"nailcutter_open.png", 360, 250});
    cairo_destroy(cr);
    ok = save(s, dir / "nails_kid.png") && ok;
    cairo_surface_destroy(s);

    static const double kDogNail[3][2] = {{220, 357}, {330, 310}, {427, 350}};
    s = canvas_with(pictures, "Makeover_Ipad.png", &cr);
    place(cr, pictures, {"magnifier_back.png", 333, 473});
    place(cr, pictures, {"dog_hand.png", 330, 525});
    place(cr, pictures, {"magnifier.png", 350, 390});
    for (int i = 0; i < 3; ++i) {
      place(cr, pictures, {"dog_nail.png", kDogNail[i][0], kDogNail[i][1]});
      // The middle one of the three, i = 1, is left clean for comparison.
      if (i != 1) place(cr, pictures, {"dog_dirt_nail.png", kDogNail[i][0], kDogNail[i][1]});
    }
    cairo_destroy(cr);
    ok = save(s, dir / "nails_dog.png") && ok;
    cairo_surface_destroy(s);
  }
  // Called on the left of && so that the screens are written even if an earlier preview failed.
  ok = write_screen_previews(pictures, dir) && ok;
  // pictures.ok() is asked last, when every load has had its chance to fail.
  return ok && pictures.ok();
}

}  // namespace assetgen
