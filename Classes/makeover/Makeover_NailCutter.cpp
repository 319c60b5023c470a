// The nail cutter: the magnified hand (the children's five nails) or paw (the dog's three) opens at
// the pick and blocks every other pick until it has closed; the cutter follows the finger, closes
// over a nail, and the nail under it is cut when the finger is lifted. The last cut ends the
// makeover and the scene leaves a few seconds later, as the character's nails say.
#include "makeover/Makeover_Markers.h"
#include "makeover/Makeover_Playarea.h"
#include "makeover/Makeover_ToolKind.h"

#include "pw/action.h"
#include "pw/audio.h"

using namespace makeover;
using M = Makeover_Playarea;

namespace {

// The magnified hand's nails and the paw's, in the order they are made: clean first, the dirty one
// over it.
constexpr NailSprite kHandNails[] = {
    {M::nail_little, "little_nail.png", "little_dirt_nail.png", {207, 392}, {206, 392}},
    {M::nail_ring, "ring_nail.png", "ring_dirt_nail.png", {274, 307}, {274, 307}},
    {M::nail_middle, "middle_nail.png", "middle_dirt_nail.png", {350, 280}, {349, 281}},
    {M::nail_index, "index_nail.png", "index_dirt_nail.png", {438, 305}, {437, 305}},
    {M::nail_thumb, "thumb_nail.png", "thumb_dirt_nail.png", {526, 503}, {525, 503}},
};
constexpr NailSprite kPawNails[] = {
    {0, "dog_nail.png", "dog_dirt_nail.png", {220, 357}, {220, 357}},
    {1, "dog_nail.png", "dog_dirt_nail.png", {330, 310}, {330, 310}},
    {2, "dog_nail.png", "dog_dirt_nail.png", {427, 350}, {427, 350}},
};
constexpr float kNailFadeIn = 0.5f;

// A sprite that fades in from fully transparent.
void fade_in(pw::Sprite* s) {
  s->set_opacity(0);
  s->run_action(pw::fade_in(kNailFadeIn));
}

// The children's nails (in the scene's Nail order): where the cut dirty nail is thrown (design
// units), its marker, and the order in which the markers are cleared, one per cut.
constexpr std::array<pw::Vec2, M::kNails> kHandThrow = {{{560, 485}, {500, 310}, {300, 260}, {200, 300}, {160, 350}}};
constexpr auto kHandMarker = child_markers::kNails;
constexpr std::array<int, M::kNails> kHandMarkerOrder = {M::nail_thumb, M::nail_index, M::nail_middle, M::nail_little,
                                                         M::nail_ring};
// The dog's.
constexpr std::array<pw::Vec2, M::kDogNails> kPawThrow = {{{200, 340}, {350, 280}, {450, 330}}};
constexpr auto kPawMarker = dog_markers::kNails;
constexpr std::array<int, M::kDogNails> kPawMarkerOrder = {0, 1, 2};

class NailCutter final : public ToolKind {
 public:
  void pick(M& s, Tool) const override {
    // The dimmed background is what the player sees of the open hand; the state has the phase.
    s.background->set_opacity(150);
    if (s.profile().nails == M::kDogNails)
      s.dog_nailcutter_tools();
    else
      s.nailcutter_tools();
  }
  void move(M& s, Tool) const override { s.nailcutter_move(s.profile().nail_play(s).close_over); }
  void release(M& s, Tool) const override { s.nailcutter_release(s.profile().nail_play(s)); }
};

}  // namespace

const ToolKind& makeover::nail_cutter() {
  static const NailCutter kind;
  return kind;
}

NailPlay makeover::hand_nails(M& s) {
  return {.close_over = s.dirty_nail, .cut = s.clean_nail, .dirty = s.dirty_nail, .thrown_to = kHandThrow,
          .markers = s.hint_mark, .marker_of = kHandMarker, .marker_order = kHandMarkerOrder,
          .end = {{{Cue::background_back, 2.0f}, {Cue::level_burst, 2.5f}, {Cue::wow_line, 3.0f},
                   {Cue::to_level_screen, 5.0f}}}};
}

NailPlay makeover::paw_nails(M& s) {
  return {.close_over = s.dog_nail, .cut = s.dog_nail, .dirty = s.dog_dirty_nail, .thrown_to = kPawThrow,
          .markers = s.hint_spot, .marker_of = kPawMarker, .marker_order = kPawMarkerOrder,
          .keep_panel_opacity = true, .hide_hands = false, .layer_shrink = 0.5f,
          .end = {{{Cue::background_back, 2.0f}, {Cue::level_burst, 2.3f}, {Cue::wow_line, 2.3f},
                   {Cue::to_character_screen, 4.5f}}}};
}

void Makeover_Playarea::nailcutter_tools() {
  open_magnifier({false, "changes_hand.png", {365, 500}, kHandNails}, nail_hand, clean_nail, dirty_nail,
                 child_markers::kNails, hint_mark);
}

void Makeover_Playarea::dog_nailcutter_tools() {
  open_magnifier({true, "dog_hand.png", {330, 525}, kPawNails}, dog_hand, dog_nail, dog_dirty_nail, dog_markers::kNails,
                 hint_spot);
}

void Makeover_Playarea::open_magnifier(const Magnifier& glass, pw::Sprite*& hand, std::span<pw::Sprite*> clean,
                                       std::span<pw::Sprite*> dirty, std::span<const int> markers,
                                       std::span<pw::Sprite* const> marker_set) {
  retire(Tool::nailcutter);
  nail_layer = keep(Tool::nailcutter, add_empty_layer(2));
  auto add = [&](const char* image, pw::Vec2 at, bool grid) {
    return grid ? put_xy(nail_layer, image, 0, at) : put(nail_layer, image, 0, at);
  };
  magnifier_back = add("magnifier_back.png", {333, 473}, glass.grid_scaled);
  hand = add(glass.hand, glass.hand_at, glass.grid_scaled);
  magnifier = add("magnifier.png", {350, 390}, glass.grid_scaled);
  fade_in(hand);
  for (const NailSprite& n : glass.nails) {
    const auto i = static_cast<std::size_t>(n.index);
    clean[i] = add(n.clean, n.clean_at, true);
    dirty[i] = add(n.dirty, n.dirty_at, true);
    fade_in(clean[i]);
    fade_in(dirty[i]);
  }
  make_row_sprites(Tool::nailcutter);
  for (int m : markers) marker_set[static_cast<std::size_t>(m)]->set_visible(true);
}

// ---------------------------------------------------------------- play

void Makeover_Playarea::nailcutter_move() { nailcutter_move(profile().nail_play(*this).close_over); }

void Makeover_Playarea::nailcutter_move(std::span<pw::Sprite* const> close_over) {
  show_icon(Tool::nailcutter, false);
  hint_hand[5]->set_visible(false);
  nailcutter_open->set_visible(true);
  // Taken before the cutter follows the finger, so the cut point lags one move behind.
  const pw::Rect box = scene_box(nailcutter_open);
  nail_cut_point = {box.mid_x(), box.max_y(), 1, 1};
  const pw::Vec2 at = hand_point(Tool::nailcutter);
  nailcutter_open->set_position(at);
  nailcutter_close->set_position(at);
  for (pw::Sprite* nail : close_over)
    if (nail_cut_point.intersects(scene_box(nail))) {
      nailcutter_close->set_visible(true);
      break;
    }
}

void Makeover_Playarea::nailcutter_release() { nailcutter_release(profile().nail_play(*this)); }

// At most one nail a release: the first whose nail meets the cut point; its cut clears the marker
// of the first cut nail that still shows. The last cut ends the makeover.
void Makeover_Playarea::nailcutter_release(const NailPlay& play) {
  nailcutter_close->set_visible(false);
  for (std::size_t n = 0; n < play.cut.size(); ++n) {
    if (!nail_cut_point.intersects(scene_box(play.cut[n]))) continue;
    pw::Audio::shared().play_effect("neil cutter.mp3");
    const pw::Vec2 to = play.thrown_to[n];
    play.dirty[n]->run_action(pw::sequence({pw::jump_to(0.5f, design(to.x, to.y), 30, 1), pw::fade_out(1.0f)}));
    play.dirty[n]->set_tag(kCutNailTag);
    if (const auto cleared = cut_nail(state, static_cast<int>(n), play.marker_order))
      play.markers[static_cast<std::size_t>(play.marker_of[static_cast<std::size_t>(*cleared)])]->set_visible(false);
    break;
  }
  if (all_nails_cut(state, static_cast<int>(play.cut.size()))) finish_makeover(play);
}

void Makeover_Playarea::finish_makeover(const NailPlay& play) {
  nailcutter_open->set_visible(false);
  // The dog's cutter keeps the opacity of its panel and icon.
  const int opacity = play.keep_panel_opacity ? state.panel(Tool::nailcutter) : kDimOpacity;
  complete_tool({.tool = Tool::nailcutter, .done_opacity = opacity, .home = {654, 276}, .home_time = 0.5f,
                 .wiggle = true});
  nailcutter_close->run_action(pw::sequence({pw::move_to(0.5f, design(654, 276)), pw::scale_to(0, 0)}));
  if (play.hide_hands) {
    left_hand->set_visible(false);
    right_hand->set_visible(false);
  }
  nail_layer->run_action(pw::sequence({pw::delay(0.5f), pw::fade_out(1.0f), pw::scale_to(play.layer_shrink, 0)}));
  for (const Delayed& d : play.end) cue(*d.cue, d.after);
}
