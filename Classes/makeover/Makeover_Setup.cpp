// Building the makeover scene, in its fixed order: background, basket, tray arrows, drawer, hint
// hands, the character and its dirt, foam and drops, markers, the completion burst. Every picture
// the play can show later is loaded first.
#include "makeover/Makeover_Dirt.h"
#include "makeover/Makeover_Foam.h"
#include "makeover/Makeover_Playarea.h"

#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

#include "pw/action.h"
#include "pw/log.h"
#include "pw/texture.h"

using namespace makeover;

namespace {

constexpr std::array<pw::Vec2, Makeover_Playarea::kHintHands> kHintHandAt{
    {{270, 450}, {599, 818}, {593, 670}, {597, 516}, {576, 373}, {589, 225}}};

constexpr std::array<pw::Vec2, Makeover_Playarea::kHintMarks> kHintMarkAt{
    {{396, 863}, {362, 937}, {308, 940}, {188, 860}, {268, 894}, {344, 900}, {280, 952}, {210, 933},
     {160, 360}, {385, 890}, {245, 945}, {330, 955}, {225, 915}, {194, 891}, {256, 212}, {356, 204},
     {-290, -905}, {298, 696}, {528, 500}, {440, 285}, {345, 263}, {185, 365}, {260, 279}}};

// Entry 9 is never filled and stays at the origin; entry 7 lies far off screen.
constexpr std::array<pw::Vec2, Makeover_Playarea::kHintSpots> kHintSpotAt{
    {{311, 447}, {384, 564}, {415, 548}, {313, 532}, {416, 622}, {323, 548}, {215, 545}, {100000, 1000000},
     {157, 364}, {0, 0},     {468, 478}, {350, 508}, {297, 509}, {213, 508}, {290, 455}, {205, 402},
     {175, 360}, {214, 323}, {272, 293}, {183, 376}, {365, 280}, {370, 490}, {333, 225}, {435, 190},
     {290, 173}, {163, 194}, {413, 365}, {470, 371}, {220, 357}, {330, 310}, {427, 350}}};

// Which markers hang on the body and head layers (they breathe and turn with the character); the
// others stay fixed on the scene.
constexpr Parent mark_parent(int i) {
  if (i == 14 || i == 15) return Parent::body;
  if (i == 8 || i == 16 || i >= 18) return Parent::scene;
  return Parent::head;
}
constexpr Parent spot_parent(int i) {
  if (i >= 22 && i <= 25) return Parent::body;
  if (i == 9 || (i >= 19 && i <= 21) || i >= 28) return Parent::scene;
  return Parent::head;
}

// Pictures the scene shows or swaps in beyond those of its build and of the tool rows.
constexpr const char* kSwapPictures[] = {"sound-on.png", "sound-off.png", "background_Pannel.png"};
// The pictures of the scene's own sprites (background, basket, tray arrows, hint hands, foam and
// drops, markers); the drawer, the rig and the dirt name theirs.
constexpr const char* kBuildPictures[] = {"Makeover_Ipad.png", "Tab_Shadow.png",  "basket_back.png",
                                          "front.png",         "next.png",        "Verbosk Hand.png",
                                          "Bubbles.png",       "Shower_drop.png", "hint-indication.png"};
// Particle definitions the play creates on demand.
constexpr const char* kBurstFiles[] = {"mainMenuSelectingSceneBehindButton.plist", "Tool_completed_2.plist",
                                       "endScene.plist"};

}  // namespace

std::shared_ptr<Makeover_Playarea> Makeover_Playarea::create() { return make_screen<Makeover_Playarea>(); }
std::shared_ptr<pw::Scene> Makeover_Playarea::scene() {
  return make_screen_scene<Makeover_Playarea>("Makeover_Playarea");
}

bool Makeover_Playarea::init() {
  return init_frame([this] {
    demoClass::VuskPromotion_ShowHomeScreenPopup(false);
    send_screen_hit(this, "Makeover_Playarea");

    shirt_click = paint_click = goggle_click = hat_click = shoes_click = 1;
    menu_close = 1;
    menu_close_flag = true;

    // The other fields start with their declared values: every visit is a new object.
    win_size = {win_w(), win_h()};
    scale_x = win_size.width / 768.0f;
    scale_y = win_size.height * (1.0f / 1024.0f);
    gaze_factor = 0.02f;
    character = makeover_character_no;
    if (character < 1 || character > 5) {
      pw::log_warning("Makeover_Playarea: no character %d; making over character 1", character);
      character = 1;
    }

    preload_pictures();
    add_background_and_basket();
    add_tray_arrows();
    add_drawer();
    add_hint_hands();
    add_character();
    add_foam_and_drops();
    add_markers();
    tool_done_particle = add_child(pw::ParticleSystem::create("Tool_completed_2.plist"), 3);
    tool_done_particle->set_position(design(290, 690));
    tool_done_particle->set_scale(U());
    tool_done_particle->set_visible(false);
    return true;
  });
}

pw::Sprite* Makeover_Playarea::put(pw::Node* parent, const char* image, int z, pw::Vec2 at, float factor) {
  auto s = parent->add_child(pw::Sprite::create(image), z);
  s->set_position(design(at.x, at.y));
  s->set_scale(U() * factor);
  return s;
}

pw::Sprite* Makeover_Playarea::put_xy(pw::Node* parent, const char* image, int z, pw::Vec2 at, float factor) {
  auto s = parent->add_child(pw::Sprite::create(image), z);
  s->set_position(design(at.x, at.y));
  s->set_scale(scale_x * factor, scale_y * factor);
  return s;
}

void Makeover_Playarea::add_transparent(const char* image, int z, float factor, const pw::Vec2* at, pw::Sprite** out,
                                        std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = put(head_layer, image, z, at[i], factor);
    out[i]->set_opacity(0);
  }
}

namespace {
// What preload_pictures() loads besides the particle files: the swapped-in pictures and every tool
// row's pictures.
std::vector<std::string> play_pictures() {
  std::vector<std::string> files(std::begin(kSwapPictures), std::end(kSwapPictures));
  for (const ToolRow& row : tool_rows()) {
    files.emplace_back(row.icon);
    for (const ActivationSprite& s : row.sprites)
      if (s.image) files.emplace_back(s.image);
    for (const char* p : row.pictures)
      if (p) files.emplace_back(p);
  }
  return files;
}
}  // namespace

std::vector<std::string> Makeover_Playarea::pictures(int character) {
  if (character < 1 || character > 5) character = 1;
  std::vector<std::string> files = play_pictures();
  files.insert(files.end(), std::begin(kBuildPictures), std::end(kBuildPictures));
  files.insert(files.end(), std::begin(PlayDrawer::kPictures), std::end(PlayDrawer::kPictures));
  for (std::string& f : CharacterRig::pictures(RigProfile::makeover(), character)) files.push_back(std::move(f));
  for (std::string& f : dirt_pictures(character)) files.push_back(std::move(f));
  return files;
}

void Makeover_Playarea::preload_pictures() {
  auto& cache = pw::TextureCache::shared();
  for (const char* p : kSwapPictures) cache.get(p);
  for (const ToolRow& row : tool_rows()) {
    cache.get(row.icon);
    for (const ActivationSprite& s : row.sprites)
      if (s.image) cache.get(s.image);
    for (const char* p : row.pictures)
      if (p) cache.get(p);
    for (const char* file : row.particles)
      if (file) pw::ParticleConfig{}.load(file);
  }
  for (const char* file : kBurstFiles) pw::ParticleConfig{}.load(file);
}

void Makeover_Playarea::add_background_and_basket() {
  background = add_child(pw::Sprite::create("Makeover_Ipad.png"));
  background->set_scale(scale_x, scale_y);
  background->set_position(win_size.width / 2, win_size.height / 2);
  // The basket waits beyond the right edge until the clothes step brings it in.
  tab_shadow = put(this, "Tab_Shadow.png", 0, {1000, 189});
  basket_back = put(this, "basket_back.png", 0, {1000, 200});
  basket_front = put(this, "front.png", 4, {1000, 200});
}

void Makeover_Playarea::add_tray_arrows() {
  auto make = [this](int tag, pw::Menu*& menu) {
    auto item = pw::MenuItem::create("next.png", "next.png", [this](pw::MenuItem* i) { menuaction(i); });
    item->set_tag(tag);
    item->set_scale(U());
    menu = add_child(pw::Menu::create({item}), 0);
    menu->set_visible(false);
    return item.get();
  };
  next_item = make(kNextTag, next_menu);
  next_menu->set_position(design(50, 150));
  prev_item = make(kPrevTag, prev_menu);
  // Turned about the window centre, the page-up arrow shows at (48, 944) pointing up.
  prev_menu->set_rotation(180);
  prev_menu->set_position(design(-720, -80));
}

void Makeover_Playarea::add_drawer() {
  drawer = std::make_unique<PlayDrawer>(
      this, *this, U(), [this](pw::MenuItem* i) { menuaction(i); },
      [this] { leave(); });
}

// The hands, and with them the point tables the later steps read (hands, drops, shampoo foam,
// markers of set B).
void Makeover_Playarea::add_hint_hands() {
  for (std::size_t i = 0; i < hint_hand.size(); ++i) {
    hint_hand_pos[i] = design(kHintHandAt[i].x, kHintHandAt[i].y);
    pw::Sprite* hand = put(this, "Verbosk Hand.png", 4, kHintHandAt[i], 0.7f);
    hand->set_flip_x(true);
    hand->set_rotation(-10);
    if (i > 0) hand->set_visible(false);
    hint_hand[i] = hand;
  }
  hint_hand[0]->run_action(
      pw::repeat_forever(pw::sequence({pw::move_to(0.5f, design(250, 430)), pw::move_to(0.5f, design(270, 450))})));
  const auto& drops = shower_drop_points();
  for (std::size_t i = 0; i < drops.size(); ++i) shower_drop_pos[i + 1] = design(drops[i].x, drops[i].y);
  const auto& bubbles = shampoo_bubble_points();
  for (std::size_t i = 0; i < bubbles.size(); ++i) shampoo_bubble_pos[i] = design(bubbles[i].x, bubbles[i].y);
  for (std::size_t i = 0; i < hint_spot_pos.size(); ++i) hint_spot_pos[i] = design(kHintSpotAt[i].x, kHintSpotAt[i].y);
}

void Makeover_Playarea::add_character() {
  rig = std::make_unique<CharacterRig>(RigProfile::makeover(), this, character, scale_x, scale_y);
  rig->gaze_factor = gaze_factor;
  rig->preload_expression_pictures();
  if (!profile().clothes_step) {
    Character_create5();
    body_layer = rig->body_layer;
    head_layer = rig->head_layer;
    character5_method();
    character5_general();
    Character_Breathing();
    start_random_expression();
    // No clothes step: the tray comes at once and the hand points at its first slot.
    state.phase = Phase::page1;
    cue(Cue::tray_page1, 0.1f);
    twizzer_done = false;
    hint_hand[0]->set_visible(false);
    cue(Cue::hint_slot1, 3.0f);
    return;
  }
  Character_Create1();
  body_layer = rig->body_layer;
  head_layer = rig->head_layer;
  switch (character) {
    case 1: character1_method(); break;
    case 2: character2_method(); break;
    case 3: character3_method(); break;
    default: character4_method(); break;
  }
  character_general();
  for (const FinalPlace& p : kChildFinalPlaces[static_cast<std::size_t>(character - 1)])
    if (p.field) (this->*p.field)->set_position(design(p.at.x, p.at.y));
  rig->apply_setup_corrections();
  Character_Breathing();
  start_random_expression();
}

void Makeover_Playarea::add_foam_and_drops() {
  add_transparent("Bubbles.png", 3, 0.5f, shampoo_bubble_points().data(), shampoo_bubble.data(), shampoo_bubble.size());
  add_transparent("Bubbles.png", 2, 0.5f, soap_bubble_points().data(), soap_bubble.data(), soap_bubble.size());
  add_transparent("Shower_drop.png", 3, 1.0f, shower_drop_points().data(), shower_drop.data(), shower_drop.size());
}

void Makeover_Playarea::add_markers() {
  const float u = U();
  auto marker = [this, u](Parent parent, pw::Vec2 at) {
    pw::Node* p = parent == Parent::body ? static_cast<pw::Node*>(body_layer)
                  : parent == Parent::head ? static_cast<pw::Node*>(head_layer)
                                           : static_cast<pw::Node*>(this);
    pw::Sprite* s = put(p, "hint-indication.png", 3, at, 0.5f);
    s->run_action(pw::repeat_forever(pw::sequence({pw::scale_to(1.0f, 0.5f * u), pw::scale_to(1.0f, 0)})));
    s->run_action(pw::repeat_forever(pw::rotate_by(1.0f, 360)));
    s->set_visible(false);
    return s;
  };
  for (int i = 0; i < kHintMarks; ++i) {
    const pw::Vec2 at = kHintMarkAt[static_cast<std::size_t>(i)];
    hint_mark_pos[static_cast<std::size_t>(i)] = design(at.x, at.y);
    hint_mark[static_cast<std::size_t>(i)] = marker(mark_parent(i), at);
  }
  for (int i = 0; i < kHintSpots; ++i)
    hint_spot[static_cast<std::size_t>(i)] = marker(spot_parent(i), kHintSpotAt[static_cast<std::size_t>(i)]);
}
