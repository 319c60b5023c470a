#pragma once
// The makeover scene: the chosen character arrives dirty; a child first drags its dirty clothes
// into a laundry basket, then the ten tools of a two-page tray at the right edge are worked through
// in a fixed order until the character is clean. The dog has no clothes step and its own touches.
//
// One class, split by concern:
//   Makeover_Setup.cpp       the scene's build, step by step, and the preload of every picture
//   Makeover_Tray.cpp        the two tray pages, the arrows, the hint hand, the slot bursts
//   Makeover_Activation.cpp  what every tool's activation shares (its sprites made and retired)
//   Makeover_Dirt.cpp        the dirty clothes and dirt of each character (tables in Makeover_Dirt.h)
//   Makeover_Touch.cpp       touch dispatch: picks, the clothes step, the tool in hand moved and let go
//   Makeover_Rubbing.cpp     the rubbing tools (one kind of tool, Makeover_ToolKind.h)
//   Makeover_Tweezers.cpp    the tweezers
//   Makeover_Spray.cpp       the lice spray
//   Makeover_NailCutter.cpp  the nail cutter, on the magnified hand or paw
//   Makeover_Dog.cpp         the dog's stroke rows and brush; its touches are the scene's
// The state and its rules are MakeoverState.h and MakeoverRules.h; what differs per character is
// Makeover_Profile.h; the delayed steps are MakeoverCues.h.
//   Makeover_Completion.cpp  finished tools, spoken lines, sound gates, leaving the scene
//   Makeover_Rig.cpp         the rig's operations under the scene's names
// The tools are rows of Makeover_Tools.h; the foam and drop points are Makeover_Foam.h.
//
// Every field starts with the value written here: a new visit is a new object, so nothing of an
// earlier visit survives. Point fields are screen positions (design units already multiplied by
// the grid factors) unless marked design units.
#include "makeover/MakeoverRules.h"
#include "makeover/Makeover_Profile.h"
#include "makeover/Makeover_Strokes.h"
#include "makeover/Makeover_ToolKind.h"
#include "makeover/Makeover_Tools.h"
#include "rig/CharacterRig.h"
#include "shell/PlayDrawer.h"
#include "shell/ScreenFrame.h"

#include "pw/layer.h"
#include "pw/menu.h"
#include "pw/particles.h"
#include "pw/sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Makeover_Playarea : public ScreenFrame, public DrawerButtons {
  // The rubbing lines' gates and effect ids by RubSound (the scene's names for them are below).
  std::array<int, makeover::kRubSounds> rub_sound_ready = [] {
    std::array<int, makeover::kRubSounds> open;
    open.fill(1);
    return open;
  }();
  std::array<int, makeover::kRubSounds> rub_sound_id{};

 public:
  static std::shared_ptr<Makeover_Playarea> create();
  static std::shared_ptr<pw::Scene> scene();
  // Every picture the build of a makeover of `character` loads (its own sprites, the rig, the dirt,
  // and the preload of what its play shows), by name: what the scene names before it comes, so
  // that the pictures can be decoded ahead.
  static std::vector<std::string> pictures(int character);
  bool init();

  // Counts of the scene's sprite sets.
  static constexpr int kHintHands = 6, kHintMarks = 23, kHintSpots = 31;
  static constexpr int kShampooBubbles = 101, kSoapBubbles = 400, kShowerDrops = 12;
  static constexpr int kShampooDirt = 10, kTwizzerDirt = 8, kLice = 5, kNails = 5;
  static constexpr int kDogLice = 9, kDogShampooBubbles = 100, kDogSoapBubbles = 150, kDogShowerDrops = 13;
  static constexpr int kDogNails = 3, kLegParticles = 6, kPaws = 4;
  // Tags of the scene's buttons.
  static constexpr int kNextTag = 101, kPrevTag = 102;
  // A cut nail's dirty sprite carries this tag.
  static constexpr int kCutNailTag = 101;
  // The nails of the magnified hand, in the order the cut tests them.
  enum Nail { nail_thumb, nail_index, nail_middle, nail_ring, nail_little };
  // The dog's paws, in the order the scrubber tests them.
  enum Paw { paw_back_left, paw_back_right, paw_front_left, paw_front_right };

  // --- touches (Makeover_Touch.cpp) ---
  void touches_began(const std::vector<pw::Touch>& touches) override;
  void touches_moved(const std::vector<pw::Touch>& touches) override;
  void touches_ended(const std::vector<pw::Touch>& touches) override;
  void back_key_pressed() override;
  // The M key is the drawer's sound button.
  void sound_key() override { drawer->sound_pressed(); }

  // --- the dog's touches (Makeover_Dog.cpp): the scene's handling with the dog's profile ---
  void character5_touchbegan();
  void character5_touchmoved();
  void character5_touchended();
  // The dog's own piece: the brush at the mouth box.
  void dog_brush_move();

  // --- tray (Makeover_Tray.cpp) ---
  void menu_1_to_5();
  void menu_6_to_10();
  // Callback of every button of the scene, by tag: the arrows here, the drawer's in PlayDrawer.
  void menuaction(pw::MenuItem* item);
  void indicator_image_1();
  void m_button1_particles();
  void m_button2_particles();
  void m_button3_particles();
  void m_button4_particles();
  void m_button5_particles();

  // --- activation: each tool's in-hand sprites (Makeover_Activation.cpp) ---
  void twizzer_tools();
  void lice_clinner_tools();
  void shampoo_tools();
  void soap_tools();
  void shawer_tools();
  void leg_clinner_tools();
  void towel_tools();
  void comb_tools();
  void toothbrush_tools();
  void nailcutter_tools();
  void dog_nailcutter_tools();

  // --- dirt (Makeover_Dirt.cpp) ---
  void character1_method();
  void character2_method();
  void character3_method();
  void character4_method();
  void character_general();
  void character5_method();
  void character5_general();

  // --- completion, spoken lines, sound gates, leaving (Makeover_Completion.cpp) ---
  void tool_completed_particles();
  void level_completed_particles();
  void background_opcity();
  void dirtycloth_method();
  void clean_teeth_method();
  void dog_clean_teeth_method();
  // The two ways out, without a transition; leave() picks the one for this character.
  void redirect_level_screen();
  void redirect_character_screen();
  void leave();
  // The scene's delayed steps (MakeoverCues.h): `cue` schedules one, which stays as it is if it is
  // already pending; `fire` runs one now.
  void cue(makeover::Cue c, float delay);
  void fire(makeover::Cue c);
  // The recurring steps of a finished tool (see makeover::ToolFinish).
  void complete_tool(const makeover::ToolFinish& finish);
  // Shows hint_hand[hand], stopping what it did, and moves it between two design points forever.
  void bounce_hand(int hand, pw::Vec2 from, pw::Vec2 to, float leg_time = 0.5f);

  // --- touch dispatch (Makeover_Touch.cpp) ---
  // Whether the tool may be picked now (the dog: without the clothes step, never while in hand), and
  // a child's pick itself (burst, flags, extras, activation).
  bool may_pick(makeover::Tool t);
  void pick(makeover::Tool t);
  // A rubbing tool let go early: back to its slot, its progress kept. The icon comes back after
  // `icon_delay` and the sprite in hand flies home in `home_time` (without them: the tool row's).
  void release(makeover::Tool t);
  void release(makeover::Tool t, float icon_delay, float home_time);
  // The sprite that follows the finger while the tool is in hand.
  pw::Sprite* held_sprite(makeover::Tool t) const;
  void stop_shower_loop();
  void stop_spray_loop();

  // --- rubbing tools (Makeover_Rubbing.cpp) ---
  // One move of a rubbing tool by its row; the row of a rubbing tool for this character (the
  // shower's is its rinse), null for the other kinds.
  void rub(const makeover::StrokeRow& row);
  const makeover::StrokeRow* stroke_row(makeover::Tool t) const;
  // The sprites of a target set, and the fade of one of them (null for sets without fades).
  std::span<pw::Sprite* const> targets(makeover::Targets t);
  int* fade_of(makeover::Targets t, int i);
  static pw::Rect work_rect(const makeover::WorkRect& w, const pw::Rect& box);
  // A node's bounding box in the scene's own coordinates (through the rig's layers), so that
  // sprites on the breathing head and body are tested where they are seen.
  pw::Rect scene_box(const pw::Node* node) const;

  // --- tweezers, lice spray, nail cutter (Makeover_Tweezers.cpp, _Spray.cpp, _NailCutter.cpp) ---
  // Each with the numbers of the character's body (the profile's play).
  void twizzer_move(const makeover::TwizzerPlay& play);
  void twizzer_release(const makeover::TwizzerPlay& play);
  pw::Rect twizzer_plate_rect() const;
  void lice_move(const makeover::LiceSpray& spray);
  void lice_release(const makeover::LiceSpray& spray);
  // The cutter closes over any of `close_over` (the children's dirty nails, the dog's clean ones).
  void nailcutter_move();
  void nailcutter_move(std::span<pw::Sprite* const> close_over);
  void nailcutter_release();
  void nailcutter_release(const makeover::NailPlay& play);

  // --- the rig's operations (Makeover_Rig.cpp) ---
  void Character_Create1();
  void Character_create5();
  void Character_Breathing();
  void RandomExpression();
  void NormalExpression();
  void HappyExpression();
  void tiredExpression();
  void LeftEyeExpression();
  void RightEyeExpression();
  void Happy_Expression_Left();
  void Happy_Expression_Right();
  void NackExpression_L();
  void NackExpression_R();
  // Gaze towards touch_point.
  void fun_eyeRotateStart();
  void fun_eyeRotateStop();
  void fun_faceRotateStart();
  void fun_faceRotateStop();
  // The RandomExpression timer, every 3.5 s on the scene.
  void start_random_expression();
  void stop_random_expression();

  // --- lookups by tool (Makeover_Tray.cpp) ---
  bool& in_hand(makeover::Tool t);
  bool& done(makeover::Tool t);
  pw::Sprite*& icon(makeover::Tool t);
  pw::Sprite* panel(makeover::Tool t) const { return tool_panel[static_cast<std::size_t>(makeover::row_of(t).panel_index())]; }
  // The finger point plus the tool's in-hand offset (screen pixels).
  pw::Vec2 hand_point(makeover::Tool t) const;

  // A burst on the scene that leaves it once finished; null when the file gave an empty system.
  pw::ParticleSystem* add_burst(const char* file, pw::Vec2 design_at, int z);
  // The newest tray burst and the level burst, or null once they have finished and left the scene.
  pw::ParticleSystem* tray_particle() const { return tray_particle_.lock().get(); }
  pw::ParticleSystem* level_done_particle() const { return level_done_particle_.lock().get(); }
  void set_level_done_particle(pw::ParticleSystem* p);

  // A sprite added to `parent` at a design position, with scale U times `factor` (put) or the two
  // grid factors times `factor` (put_xy).
  pw::Sprite* put(pw::Node* parent, const char* image, int z, pw::Vec2 design_at, float factor = 1.0f);
  pw::Sprite* put_xy(pw::Node* parent, const char* image, int z, pw::Vec2 design_at, float factor = 1.0f);
  // `n` sprites of `image` on the head layer at the design points `at`, scale U times `factor`,
  // opacity 0 (foam and drops).
  void add_transparent(const char* image, int z, float factor, const pw::Vec2* at, pw::Sprite** out, std::size_t n);

  // Scale U: the mean of the two grid factors.
  float U() const { return (scale_x + scale_y) / 2; }
  // What this visit's character does differently.
  const makeover::CharacterProfile& profile() const { return makeover::profile_of(character); }

  // ================================================================ state
  // The character of this visit (makeover_character_no, checked at set-up).
  int character = 1;
  // The truth of the visit: its phase and each tool's progress. The fields below that name a
  // tool's flags forward to it.
  makeover::MakeoverState state;
  const makeover::RuleProfile& rules() const { return profile().rules; }

  // Scale and layout.
  pw::Size win_size;
  float scale_x = 1, scale_y = 1;
  float gaze_factor = 0.02f;
  pw::Vec2 touch_point;

  // The rig and its two containers (the scene's names for the rig's layers).
  std::unique_ptr<CharacterRig> rig;
  pw::Layer* body_layer = nullptr;
  pw::Layer* head_layer = nullptr;

  // Fixed scene nodes.
  pw::Sprite* background = nullptr;
  pw::Sprite* tab_shadow = nullptr;
  pw::Sprite* basket_back = nullptr;
  pw::Sprite* basket_front = nullptr;
  pw::MenuItem* next_item = nullptr;
  pw::MenuItem* prev_item = nullptr;
  pw::Menu* next_menu = nullptr;
  pw::Menu* prev_menu = nullptr;
  // The drawer; its buttons are the DrawerButtons this scene inherits.
  std::unique_ptr<PlayDrawer> drawer;
  std::array<pw::Sprite*, kHintHands> hint_hand{};
  std::array<pw::Sprite*, kHintMarks> hint_mark{};
  std::array<pw::Sprite*, kHintSpots> hint_spot{};
  std::array<pw::Sprite*, kShampooBubbles> shampoo_bubble{};
  std::array<pw::Sprite*, kSoapBubbles> soap_bubble{};
  // Drop i (1 to 12) is shower_drop[i - 1], at shower_drop_pos[i].
  std::array<pw::Sprite*, kShowerDrops> shower_drop{};
  pw::ParticleSystem* tool_done_particle = nullptr;

  // Point tables (screen positions).
  std::array<pw::Vec2, kHintHands> hint_hand_pos{};
  std::array<pw::Vec2, kHintMarks> hint_mark_pos{};
  std::array<pw::Vec2, kHintSpots> hint_spot_pos{};
  std::array<pw::Vec2, kShampooBubbles> shampoo_bubble_pos{};
  std::array<pw::Vec2, kShowerDrops + 1> shower_drop_pos{};    // entries 1 to 12
  std::array<pw::Vec2, kShampooDirt + 1> shampoo_dirt_pos{};   // entries 1 to 10
  std::array<pw::Vec2, kTwizzerDirt> twizzer_dirt_pos{};
  std::array<pw::Vec2, kLice> lice_pos{};

  // Tray and progress.
  std::array<pw::Sprite*, makeover::kToolCount> tool_panel{};
  // The icons by tool, and under the scene's names.
  std::array<pw::Sprite*, makeover::kToolCount> tool_icon{};
  pw::Sprite*& twizzer_icon = tool_icon[0];
  pw::Sprite*& lice_icon = tool_icon[1];
  pw::Sprite*& shampoo_icon = tool_icon[2];
  pw::Sprite*& soap_icon = tool_icon[3];
  pw::Sprite*& shawer_icon = tool_icon[4];
  pw::Sprite*& leg_clinner_icon = tool_icon[5];
  pw::Sprite*& towel_icon = tool_icon[6];
  pw::Sprite*& comb_icon = tool_icon[7];
  pw::Sprite*& toothbrush_icon = tool_icon[8];
  pw::Sprite*& nailcutter_icon = tool_icon[9];
  // 1 once tray page 1 is built (the dog: from the set-up); which page is on show.
  int tray_ready() const { return makeover::tray_ready(state) ? 1 : 0; }
  int page1_shown() const { return state.page == 1 ? 1 : 0; }
  int page2_shown() const { return state.page == 2 ? 1 : 0; }
  // The clothes step (the state's).
  int& dirtycloth_flag = state.clothes_ready;
  bool& cloth_held = state.clothes_held;

  // Per tool: in hand, finished (the state's, under the scene's names).
  bool& twizzer_flag = state.tool(makeover::Tool::twizzer).in_hand;
  bool& twizzer_done = state.tool(makeover::Tool::twizzer).finished;
  bool& lice_flag = state.tool(makeover::Tool::lice).in_hand;
  bool& lice_done = state.tool(makeover::Tool::lice).finished;
  bool& shampoo_flag = state.tool(makeover::Tool::shampoo).in_hand;
  bool& shampoo_done = state.tool(makeover::Tool::shampoo).finished;
  bool& soap_flag = state.tool(makeover::Tool::soap).in_hand;
  bool& soap_done = state.tool(makeover::Tool::soap).finished;
  bool& shawer_flag = state.tool(makeover::Tool::shawer).in_hand;
  bool& shawer_done = state.tool(makeover::Tool::shawer).finished;
  bool& leg_clinner_flag = state.tool(makeover::Tool::leg_clinner).in_hand;
  bool& leg_clinner_done = state.tool(makeover::Tool::leg_clinner).finished;
  bool& towel_flag = state.tool(makeover::Tool::towel).in_hand;
  bool& towel_done = state.tool(makeover::Tool::towel).finished;
  bool& comb_flag = state.tool(makeover::Tool::comb).in_hand;
  bool& comb_done = state.tool(makeover::Tool::comb).finished;
  bool& toothbrush_flag = state.tool(makeover::Tool::toothbrush).in_hand;
  bool& toothbrush_done = state.tool(makeover::Tool::toothbrush).finished;
  bool& nailcutter_flag = state.tool(makeover::Tool::nailcutter).in_hand;
  bool& nailcutter_done = state.tool(makeover::Tool::nailcutter).finished;
  // Which rinse the shower is doing.
  int& shampoo_picked = state.shampoo_picked;
  int& soap_picked = state.soap_picked;
  int& shawer_picked = state.shower_picked;

  // The rubbing tools' counts (the state's, under the scene's names), fades and gates.
  int& shampoo_bubble_count = state.tool(makeover::Tool::shampoo).count;
  int& soap_bubble_count = state.tool(makeover::Tool::soap).count;
  int& shawer_click_3 = state.tool(makeover::Tool::shawer).count;
  int& rinse_bubble_count = state.second_rinse_foam;
  int& rinse_drop_count = state.second_rinse_drops;
  int& towel_drop_count = state.tool(makeover::Tool::towel).count;
  int& left_leg_fade = state.leg_fade[0];
  int& right_leg_fade = state.leg_fade[1];
  int& rough_hair_fade = state.hair_fade;
  int& teeth_fade = state.teeth_fade;
  int shower_sound_ready = 1;
  int shower_sound_id = 0;
  int spray_sound_id = 0;
  int spray_sound_ready = 1;
  int& twizzer_count = state.tool(makeover::Tool::twizzer).count;
  bool& twizzer_holding = state.speck_held;
  std::array<bool, kTwizzerDirt>& twizzer_dirt_lifted = state.speck_lifted;
  int pick_sound_ready = 1;
  int plate_sound_ready = 1;
  // The rubbing lines' gates (1 while the line may start) and the effect ids paused at a release.
  int& face_soap_sound_ready = rub_sound_ready[0];
  int& face_leg_clinner_sound_ready = rub_sound_ready[1];
  int& face_comb_sound_ready = rub_sound_ready[2];
  int& face_towel_sound_ready = rub_sound_ready[3];
  int& face_toothbrush_sound_ready = rub_sound_ready[4];
  int& soap_sound_id = rub_sound_id[0];
  int& leg_clinner_sound_id = rub_sound_id[1];
  int& comb_sound_id = rub_sound_id[2];
  int& towel_sound_id = rub_sound_id[3];
  int& toothbrush_sound_id = rub_sound_id[4];
  // The working rectangle of the last rubbing move, in the scene's coordinates.
  pw::Rect last_work_rect;
  // The nail cutter's cut point, taken one move behind the finger and cut at the release.
  pw::Rect nail_cut_point;
  // The target sets that are not one array of the scene: the rinses' dirt (the ten spots, then the
  // soap dirt), the children's legs, the dog's paws.
  std::array<pw::Sprite*, kShampooDirt + 1> rinse_dirt{};
  std::array<pw::Sprite*, 2> leg_dirt{};
  std::array<pw::Sprite*, kPaws> paw_dirt{};
  // The dog.
  int& dog_soap_bubble_count = state.tool(makeover::Tool::soap).count;
  std::array<int, kPaws>& dog_paw_fade = state.paw_fade;

  // In-hand sprites, created by the activation functions.
  pw::Sprite* twizzer_close = nullptr;
  pw::Sprite* twizzer_open = nullptr;
  pw::Sprite* twizzer_hand = nullptr;
  pw::Sprite* twizzer_plate_1 = nullptr;
  pw::Sprite* twizzer_plate_2 = nullptr;
  pw::Sprite* lice_sprayer = nullptr;
  pw::ParticleSystem* lice_spray_particle = nullptr;
  pw::Layer* shampoo_layer = nullptr;
  pw::Sprite* shampoo_bottle_1 = nullptr;
  pw::Sprite* shampoo_bottle_2 = nullptr;
  pw::Sprite* shampoo_drop = nullptr;
  pw::Sprite* soap_image = nullptr;
  pw::Layer* shower_layer = nullptr;
  pw::Sprite* shower_head = nullptr;
  pw::ParticleSystem* shower_particle = nullptr;
  pw::Sprite* shower_arrow = nullptr;
  pw::Sprite* leg_clinner_image = nullptr;
  std::array<pw::ParticleSystem*, kLegParticles> leg_particle{};
  pw::Sprite* towel_image = nullptr;
  pw::Sprite* comb_image = nullptr;
  pw::Sprite* toothbrush_image = nullptr;
  pw::Sprite* toothbrush_paste_image = nullptr;
  pw::ParticleSystem* brush_sparkles = nullptr;
  pw::Sprite* nailcutter_open = nullptr;
  pw::Sprite* nailcutter_close = nullptr;
  pw::Layer* nail_layer = nullptr;
  pw::Sprite* magnifier = nullptr;
  pw::Sprite* magnifier_back = nullptr;
  pw::Sprite* nail_hand = nullptr;
  std::array<pw::Sprite*, kNails> dirty_nail{};  // by Nail
  std::array<pw::Sprite*, kNails> clean_nail{};
  pw::Sprite* dog_hand = nullptr;
  std::array<pw::Sprite*, kDogNails> dog_nail{};
  std::array<pw::Sprite*, kDogNails> dog_dirty_nail{};

  // The children's dressing and dirt.
  pw::Sprite* dirty_cloth = nullptr;
  pw::Sprite* cloth_shadow = nullptr;
  pw::Sprite* rough_hair = nullptr;
  pw::Sprite* soap_dirt = nullptr;
  pw::Sprite* top_makeover = nullptr;
  pw::Sprite* paint = nullptr;
  pw::Sprite* leg_reflection = nullptr;
  pw::Sprite* left_hand = nullptr;
  pw::Sprite* right_hand = nullptr;
  pw::Sprite* left_leg_dirt = nullptr;
  pw::Sprite* right_leg_dirt = nullptr;
  std::array<pw::Sprite*, kShampooDirt> shampoo_dirt{};
  pw::Sprite* clean_teeth = nullptr;
  pw::Sprite* dirty_teeth = nullptr;
  std::array<pw::Sprite*, kTwizzerDirt> twizzer_dirt{};
  std::array<pw::Sprite*, kLice> lice{};

  // The dog's dirt and mouth.
  pw::Sprite* dog_shadow = nullptr;
  pw::Sprite* dog_hair = nullptr;
  pw::Sprite* dog_reflection = nullptr;
  pw::Sprite* dog_soap_dirt = nullptr;
  pw::Sprite* dog_back_left_dirt = nullptr;
  pw::Sprite* dog_back_right_dirt = nullptr;
  pw::Sprite* dog_front_left_dirt = nullptr;
  pw::Sprite* dog_front_right_dirt = nullptr;
  std::array<pw::Sprite*, kDogLice> dog_lice{};
  std::array<pw::Sprite*, kDogShampooBubbles> dog_shampoo_bubble{};
  std::array<pw::Sprite*, kDogSoapBubbles> dog_soap_bubble{};
  std::array<pw::Sprite*, kDogShowerDrops> dog_shower_drop{};
  pw::Sprite* dog_teeth_dirt = nullptr;
  pw::Sprite* dog_mouth_box = nullptr;
  pw::Sprite* dog_open_mouth = nullptr;

 private:
  // The tray's look of a tool, kept in the state: its panel and icon at `level`; its icon shown or
  // hidden; its icon back after `delay` seconds, with a wiggle.
  void set_panel(makeover::Tool t, int level);
  void show_icon(makeover::Tool t, bool shown);
  void icon_back(makeover::Tool t, float delay);
  // Set-up steps (Makeover_Setup.cpp).
  void preload_pictures();
  void add_background_and_basket();
  void add_tray_arrows();
  void add_drawer();
  void add_hint_hands();
  void add_character();
  void add_foam_and_drops();
  void add_markers();
  // Tray page building (Makeover_Tray.cpp).
  void build_page(int page);
  void tray_burst(int slot);
  // Touch steps (Makeover_Touch.cpp).
  void press_panels(int page);
  bool icon_hit(makeover::Tool t);
  void pick_from_chain(std::span<const makeover::Tool> chain);
  void pick_by_page();
  // The nodes a tool's activation added to the scene: `keep` records one, `retire` takes them all
  // out again before the next activation makes new ones.
  template <class N>
  N* keep(makeover::Tool t, N* node) {
    tool_nodes_[static_cast<std::size_t>(makeover::index_of(t))].push_back(node);
    return node;
  }
  void retire(makeover::Tool t);
  // The tool row's sprites on the scene; a hidden particle system on `parent`; an empty layer.
  void make_row_sprites(makeover::Tool t);
  pw::ParticleSystem* add_hidden_particles(pw::Node* parent, const char* file, int z);
  pw::Layer* add_empty_layer(int z);
  void open_magnifier(const makeover::Magnifier& glass, pw::Sprite*& hand, std::span<pw::Sprite*> clean,
                      std::span<pw::Sprite*> dirty, std::span<const int> markers,
                      std::span<pw::Sprite* const> marker_set);
  // The pick's state, hint hands and sprites, without its burst and timer stop.
  void take_tool(makeover::Tool t);
  // The tool in hand moves, or is let go.
  void move_tool_in_hand();
  void release_tool_in_hand();
  void twizzer_finished(const makeover::TwizzerPlay& play);
  // The last nail: the makeover ends and the scene leaves a few seconds later.
  void finish_makeover(const makeover::NailPlay& play);
  void start_rub_line(const makeover::RubLine& line);
  void pause_rub_line(const makeover::RubLine& line);
  void take_clothes();
  void drag_clothes();
  void drop_clothes();

  std::array<std::vector<pw::Node*>, makeover::kToolCount> tool_nodes_;
  std::weak_ptr<pw::ParticleSystem> tray_particle_;
  std::weak_ptr<pw::ParticleSystem> level_done_particle_;
};
