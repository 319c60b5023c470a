// Building the dress-up scene, step by step in drawing order: background, boards and category
// buttons, hint hand, the child, the outfit, the fold-out menu; then the greeting timer.
#include "dressup/Dressup_Playarea.h"

#include "shell/Globals.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

#include "pw/action.h"
#include "pw/log.h"

using namespace wardrobe;

namespace {

// The hand's resting place and the far end of its tap, 20 design units left and down.
constexpr pw::Vec2 kHandAt{634, 807}, kHandTapAt{614, 787};

}  // namespace

std::shared_ptr<Dressup_Playarea> Dressup_Playarea::create() { return make_screen<Dressup_Playarea>(); }
std::shared_ptr<pw::Scene> Dressup_Playarea::scene() { return make_screen_scene<Dressup_Playarea>("Dressup_Playarea"); }

// The steps depend on their order: the grid factors and the character come first, since the
// sprites, the rig and the outfit pictures are derived from them.
bool Dressup_Playarea::init() {
  return init_frame([this] {
    demoClass::VuskPromotion_ShowHomeScreenPopup(false);
    send_screen_hit(this, "Dressup_Playarea");

    menu_reveal_pending = true;
    menu_close = 1;
    menu_close_flag = true;
    // Zero makes the first tap eligible for a spoken line, which is drawn only when the count is a
    // multiple of 10.
    touch_count = 0;
    shirt_flag = paint_flag = hat_flag = goggle_flag = shoes_flag = true;
    scale_x = factor_x();
    scale_y = factor_y();
    gaze_factor = 0.02f;

    character = dressup_character_no;
    // Characters 1 and 2 are girls, 3 and 4 boys. A 0 or 5 is logged and dressed as 1, while the
    // global keeps its value.
    if (character < 1 || character > 4) {
      pw::log_warning("Dressup_Playarea: character %d has no dress-up; dressing character 1", character);
      character = 1;
    }

    background = add_child(pw::Sprite::create("Dressup_Ipad.png"));
    background->set_scale(scale_x, scale_y);
    background->set_position(win_w() / 2, win_h() / 2);

    add_boards_and_buttons();
    add_hint_hand();
    add_character();
    // Must follow add_character, because the outfit sprites are added to the rig's head and body
    // layers.
    create_outfit();
    add_menus();
    preload_play();
    schedule_once(&Dressup_Playarea::i_need_dressup, 3.0f);
    return true;
  });
}

void Dressup_Playarea::add_boards_and_buttons() {
  const float s = mean_scale();
  for (Category c : kCategories) {
    const CategoryButton& b = kButtons[index_of(c)];
    auto board = add_child(pw::Sprite::create("background_Pannel.png"));
    board->set_position(design(kBoardX, kBoardStartY));
    board->set_scale(s);
    // The boards land from top to bottom, after 0.8 to 1.8 seconds.
    board->run_action(pw::eased(pw::move_to(b.drop_time, design(kBoardX, b.board_y)), pw::Easing::back_in_out));
    // Runs beside the drop; its 2.5 second delay lets even the slowest board land before the first
    // swing. One round takes 5.5 seconds.
    board->run_action(pw::repeat_forever(pw::sequence(
        {pw::delay(2.5f), pw::rotate_to(1.0f, 30), pw::rotate_to(1.0f, -30), pw::rotate_to(1.0f, 0)})));
    category_boards[index_of(c)] = board;

    auto icon = add_child(pw::Sprite::create(b.image));
    icon->set_position(design(kButtonStartX, b.button_y));
    icon->set_scale(s);
    // Arrives after 2.0 + 0.5 = 2.5 seconds, just as the boards begin to swing.
    icon->run_action(pw::sequence({pw::delay(2.0f), pw::move_to(0.5f, design(kButtonX, b.button_y))}));
    category_icons[index_of(c)] = icon;
  }
}

void Dressup_Playarea::add_hint_hand() {
  auto hand = pw::Sprite::create("Verbosk Hand.png");
  hint_hand = add_child(hand, 2);
  hint_hand->set_position(design(kHandAt.x, kHandAt.y));
  hint_hand->set_flip_x(true);
  hint_hand->set_rotation(-10);
  // Starts at nothing and pops up after 2.5 seconds, when the buttons are in place; the tapping
  // motion already runs unseen.
  hint_hand->set_scale(0);
  hint_hand->run_action(pw::sequence({pw::delay(2.5f), pw::scale_to(0.1f, 0.6f * mean_scale())}));
  // A tapping gesture at the tops button.
  hint_hand->run_action(pw::repeat_forever(
      pw::sequence({pw::move_to(0.5f, design(kHandTapAt.x, kHandTapAt.y)), pw::move_to(0.5f, design(kHandAt.x, kHandAt.y))})));
}

void Dressup_Playarea::add_character() {
  rig = std::make_unique<CharacterRig>(RigProfile::dressup(), this, character, scale_x, scale_y);
  // The rig holds its own gaze factor, so a later change to the scene's field does not reach it.
  rig->gaze_factor = gaze_factor;
  Character_Create1();
  rig->apply_setup_corrections();
  Character_Breathing();
  rig->start_random_timer(3.5f);
}

void Dressup_Playarea::add_menus() {
  // The callbacks capture this without owning it; the scene owns the drawer that receives them.
  drawer = std::make_unique<PlayDrawer>(
      this, *this, mean_scale(), [this](pw::MenuItem* i) { menuaction(i); }, [this] { main_menu_level(); });
}
