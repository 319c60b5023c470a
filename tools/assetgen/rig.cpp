/*
 * Works out where the parts of each character go and paints them in that order. rig_layout takes a
 * table of default spots, whose row order is the drawing order, and lays the character's
 * corrections for the scene over it. rig_sprite picks one part out of that result, while
 * draw_rig_parts renders the parts from their recipes and needs no picture files. The colours of
 * the characters are kept here too.
 */
#include "rig.h"

#include "recipes.h"

#include <span>
#include <stdexcept>

namespace assetgen {
namespace {

// Roles without a rule of their own use the plain pattern: the nose of character 3 is
// char3_nose.png. The back hair never comes through here, as rig_layout names its picture itself.
std::string part_name(int c, const std::string& role) {
  const std::string n = std::to_string(c);
  if (role == "eyelid_L") return "changes_char" + n + "_eye_ani_L_1.png";
  if (role == "eyelid_R") return "changes_char" + n + "_eye_ani_R_1.png";
  if (role == "eye_white_L") return "char" + n + "_white_part_L.png";
  if (role == "eye_white_R") return "char" + n + "_white_part_R.png";
  if (role == "lips") return "char" + n + "_lips_12.png";
  if (role == "eyebrow_L") return "char" + n + "_eyebrow_L_5.png";
  if (role == "eyebrow_R") return "char" + n + (c == 5 ? "_eyebrow_R_6.png" : "_eyebrow_R_5.png");
  if (role == "tail") return "char5_tell.png";
  return "char" + n + "_" + role + ".png";
}

// A row of a default rig. Moving a row changes what covers what, since later rows are painted over
// earlier ones.
struct Spot {
  const char* role;
  double x, y;
};

// Default positions of the kid rig, in drawing order.
const Spot kKidDressup[] = {
    {"body", 362, 392},        {"hair_back", 391, 778},   {"face", 400, 774},      {"eye_white_L", 340, 723},
    {"eye_white_R", 466, 725}, {"ear_L", 274, 716},       {"ear_R", 524, 719},     {"hair", 401, 793},
    {"lips", 405, 655},        {"eyeball_L", 340, 720},   {"eyeball_R", 466, 726}, {"eyelid_L", 340, 726},
    {"eyelid_R", 466, 732},    {"nose", 405, 684},        {"eyebrow_R", 335, 764}, {"eyebrow_L", 466, 767},
};
const Spot kKidMakeover[] = {
    {"body", 263, 429},        {"hair_back", 295, 824},   {"face", 303, 812},      {"eye_white_L", 247, 765},
    {"eye_white_R", 358, 761}, {"ear_L", 172, 756},       {"ear_R", 423, 757},     {"hair", 306, 827},
    {"lips", 300, 699},        {"eyeball_L", 243, 761},   {"eyeball_R", 357, 761}, {"eyelid_L", 244, 765},
    {"eyelid_R", 356, 766},    {"nose", 301, 725},        {"eyebrow_R", 229, 807}, {"eyebrow_L", 359, 805},
};
const Spot kDog[] = {
    {"tail", 155, 400},        {"body", 294, 293},        {"face", 361, 446},      {"ear_L", 219, 519},
    {"ear_R", 407, 577},       {"eye_white_L", 413, 504}, {"eye_white_R", 338, 460}, {"eyeball_L", 338, 460},
    {"eyeball_R", 410, 504},   {"eyelid_L", 341, 451},    {"eyelid_R", 411, 506},  {"eyebrow_R", 318, 516},
    {"eyebrow_L", 392, 548},   {"lips", 414, 428},
};

// Values replace the defaults and are not added to them: {4, "face", 394, 757, 1.1, 0} moves the
// face to 394, 757, sets its width factor to 1.1 and keeps its height factor.
struct Fix {
  int character;
  const char* role;
  double x, y;     // position (x < 0: keep)
  double sx, sy;   // scale beyond the window factors (0: keep)
};

// The per-character corrections, construction and set-up rows together: what the first frame shows.
const Fix kDressupFixes[] = {
    {2, "hair", -1, -1, 1.0, 0},
    {3, "eyebrow_R", 338, 768, 0, 0}, {3, "hair", 402, 835, 1.0, 1.0}, {3, "face", 395, 777, 0, 0},
    {3, "nose", 401, 691, 0, 0},      {3, "eyebrow_L", 475, 773, 0, 0},
    {4, "eyebrow_L", 455, 769, 0, 0}, {4, "eyebrow_R", 338, 770, 0, 0}, {4, "eye_white_R", 445, 725, 0, 0},
    {4, "eyeball_R", 445, 720, 0, 0}, {4, "eyelid_R", 445, 725, 0, 0},  {4, "face", 394, 757, 1.1, 0},
    {4, "hair", 394, 768, 1.02, 1.02}, {4, "nose", 395, 685, 0, 0},     {4, "lips", 395, 650, 0, 0},
    {4, "ear_L", 282, 719, 0, 0},     {4, "ear_R", 500, 719, 0, 0},
};
const Fix kMakeoverFixes[] = {
    {1, "hair", 302, 846, 0, 0},
    {2, "face", 298, 812, 0.95, 0},   {2, "hair", 300, 850, 1.0, 1.01},
    {3, "face", 291, 817, 0, 0},      {3, "hair", 295, 886, 1.0, 1.01}, {3, "ear_R", 411, 756, 0, 0},
    {3, "eyebrow_L", 366, 815, 0, 0},
    {4, "ear_L", 175, 760, 0, 0},     {4, "ear_R", 400, 760, 0, 0},     {4, "eyelid_R", 350, 766, 0, 0},
    {4, "eye_white_R", 352, 761, 0, 0}, {4, "eyeball_R", 351, 761, 0, 0}, {4, "face", 291, 817, 1.1, 0},
    {4, "hair", 295, 815, 0, 0},
};

}  // namespace

// The dog has one table for both scenes and no corrections, so scene makes no difference to it.
// For the children the steps must stay in order: defaults, then the general hair scales, then the
// corrections, which may overwrite both.
std::vector<RigSprite> rig_layout(int character, RigScene scene) {
  std::vector<RigSprite> sprites;
  if (character == 5) {
    for (const auto& s : kDog) {
      RigSprite r{s.role, part_name(5, s.role), s.x, s.y};
      // The tail is placed by a point near one end instead of its middle, so its x and y mark that
      // point.
      if (r.role == "tail") r.ax = 0.85, r.ay = 0.2;
      sprites.push_back(r);
    }
    return sprites;
  }
  const bool dressup = scene == RigScene::dressup;
  const std::span<const Spot> spots = dressup ? std::span<const Spot>(kKidDressup) : std::span<const Spot>(kKidMakeover);
  for (const Spot& s : spots) {
    const std::string role = s.role;
    // Only character 4 has hair behind the head; its row comes before the face, which covers it.
    if (role == "hair_back" && character != 4) continue;
    RigSprite r{role, role == "hair_back" ? "char4_hair_back.png" : part_name(character, role), s.x, s.y};
    // A starting value only: in the dress-up scene child 1 keeps 0.92, while the correction for
    // child 3 sets both factors to 1.0.
    if (role == "hair") r.sx = r.sy = 0.92;
    if (role == "hair_back" && !dressup) r.sx = r.sy = 0.98;
    sprites.push_back(r);
  }
  // The two tables differ in length and therefore in type; spans let one loop read either.
  const std::span<const Fix> fixes = dressup ? std::span<const Fix>(kDressupFixes) : std::span<const Fix>(kMakeoverFixes);
  for (const Fix& f : fixes) {
    if (f.character != character) continue;
    for (auto& r : sprites) {
      if (r.role != f.role) continue;
      // x alone decides for both coordinates. Child 2's dress-up hair row has x -1, so the hair
      // stays at 401, 793, gets sx 1.0 and keeps sy 0.92.
      if (f.x >= 0) r.x = f.x, r.y = f.y;
      if (f.sx > 0) r.sx = f.sx;
      if (f.sy > 0) r.sy = f.sy;
    }
  }
  return sprites;
}

// Builds the whole layout on each call and returns a copy with the corrections applied. A role the
// character lacks, such as the tail of a child, throws.
RigSprite rig_sprite(int character, RigScene scene, const std::string& role) {
  for (const auto& s : rig_layout(character, scene))
    if (s.role == role) return s;
  throw std::logic_error("no rig sprite " + role + " for character " + std::to_string(character));
}

const Look& look(int character) {
  static const Look kLooks[] = {
      // girl 1: golden pigtails, pink top, purple shorts, blue eyes
      {true, hex(0xFAD4B8), hex(0xF2BE3A), hex(0x2F7FD0), hex(0xF0628F), hex(0xFFFFFF), hex(0x7E57C2), hex(0xE91E63)},
      // girl 2: dark hair in a puff, teal top, yellow shorts, brown eyes
      {true, hex(0xC68A5E), hex(0x3B2417), hex(0x6A3A1A), hex(0x1FA596), hex(0xFFF3C4), hex(0xF9B233), hex(0xFFC400)},
      // boy 3: ginger spikes, blue top, navy shorts, green eyes
      {false, hex(0xF3C790), hex(0xD9611C), hex(0x3E9E3E), hex(0x3D9BEA), hex(0xFFFFFF), hex(0x23407A), hex(0xFF7043)},
      // boy 4: black curls, green top, orange shorts, dark eyes
      {false, hex(0x8A5636), hex(0x1F1A18), hex(0x3A2212), hex(0x78B83A), hex(0xF5F5F5), hex(0xF08A10), hex(0xFFD54F)},
      // dog: caramel fur, red collar
      {false, hex(0xD9A15E), hex(0x7A4A24), hex(0x3A2414), hex(0xE53935), hex(0xFFD54F), hex(0xF5E6CC), hex(0xFFD54F)},
  };
  // Characters 1 to 5 map to entries 0 to 4; any other number gets the first entry, so the index
  // stays inside the table.
  return kLooks[(character >= 1 && character <= 5) ? character - 1 : 0];
}

// Derived from the fill, so that each shape gets an outline related to its own colour, pulled
// towards one common brown.
Color outline_of(Color fill) { return mix(darker(fill, 0.45), hex(0x3A2A22), 0.35); }

void draw_rig(cairo_t* cr, int character, RigScene scene) {
  draw_rig_parts(cr, character, scene, [](const std::string&) { return true; });
}

void draw_rig_parts(cairo_t* cr, int character, RigScene scene, const std::function<bool(const std::string& role)>& pick) {
  for (const auto& s : rig_layout(character, scene)) {
    // Skipping a part leaves the order and positions of the others unchanged.
    if (!pick(s.role)) continue;
    const Recipe* recipe = find_recipe(s.image);
    // A part without a recipe is left out and the rest is still drawn.
    if (!recipe) continue;
    cairo_surface_t* picture = render_recipe(*recipe);
    SpriteDraw how;
    how.x = s.x, how.y = s.y, how.sx = s.sx, how.sy = s.sy, how.ax = s.ax, how.ay = s.ay;
    paint_sprite(cr, picture, how);
    // Each part is rendered anew and released here; nothing is kept for the next call.
    cairo_surface_destroy(picture);
  }
}

}  // namespace assetgen
