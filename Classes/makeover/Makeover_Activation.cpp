// The activation functions: each creates, once per call, the sprites of its tool that the touch
// handling then shows, moves and hides. The sprites themselves are rows of the tool table; the
// functions add what a row cannot say (layers, particles, the magnified hand and paw). A pick
// takes the tool's earlier sprites and particle systems out of the scene before it makes new ones,
// so that picking a tool again and again does not grow the scene.
#include "makeover/Makeover_Playarea.h"

#include "pw/action.h"
#include "pw/log.h"

using namespace makeover;

namespace {

// The magnified hand's nails, in the order they are made: clean first, the dirty one over it.
struct NailRow {
  Makeover_Playarea::Nail nail;
  const char* clean;
  const char* dirty;
  pw::Vec2 clean_at, dirty_at;
};
constexpr NailRow kHandNails[] = {
    {Makeover_Playarea::nail_little, "little_nail.png", "little_dirt_nail.png", {207, 392}, {206, 392}},
    {Makeover_Playarea::nail_ring, "ring_nail.png", "ring_dirt_nail.png", {274, 307}, {274, 307}},
    {Makeover_Playarea::nail_middle, "middle_nail.png", "middle_dirt_nail.png", {350, 280}, {349, 281}},
    {Makeover_Playarea::nail_index, "index_nail.png", "index_dirt_nail.png", {438, 305}, {437, 305}},
    {Makeover_Playarea::nail_thumb, "thumb_nail.png", "thumb_dirt_nail.png", {526, 503}, {525, 503}},
};
constexpr pw::Vec2 kDogNailAt[] = {{220, 357}, {330, 310}, {427, 350}};
constexpr float kNailFadeIn = 0.5f;

constexpr pw::Vec2 kLegParticleAt[Makeover_Playarea::kLegParticles] = {{248, 220}, {359, 217}, {340, 220},
                                                                       {155, 225}, {427, 196}, {280, 180}};

// A sprite that fades in from fully transparent.
void fade_in(pw::Sprite* s) {
  s->set_opacity(0);
  s->run_action(pw::fade_in(kNailFadeIn));
}

}  // namespace

namespace {

void create_row_sprites(Makeover_Playarea& m, Tool t) {
  for (const ActivationSprite& a : row_of(t).sprites) {
    if (!a.field) continue;
    pw::Sprite* s = m.keep(t, m.put(&m, a.image, a.z, a.at, a.factor));
    if (a.scaling == Scaling::zero) s->set_scale(0);
    if (a.scaling == Scaling::none) s->set_scale(1);
    s->set_visible(!a.hidden);
    m.*a.field = s;
  }
}

// A particle system as a child of `parent`, hidden.
pw::ParticleSystem* add_particles(pw::Node* parent, const char* file, int z) {
  auto p = parent->add_child(pw::ParticleSystem::create(file), z);
  p->set_visible(false);
  return p;
}

std::shared_ptr<pw::Layer> empty_layer() { return pw::Layer::create(); }

}  // namespace

void Makeover_Playarea::retire(Tool t) {
  for (pw::Node* n : tool_nodes_[static_cast<std::size_t>(index_of(t))]) n->remove_from_parent();
  tool_nodes_[static_cast<std::size_t>(index_of(t))].clear();
}

void Makeover_Playarea::twizzer_tools() {
  hint_hand[1]->set_visible(false);
  retire(Tool::twizzer);
  create_row_sprites(*this, Tool::twizzer);
  if (is_dog()) twizzer_hand->set_z_order(3);
}

void Makeover_Playarea::lice_clinner_tools() {
  retire(Tool::lice);
  create_row_sprites(*this, Tool::lice);
  lice_spray_particle = add_particles(lice_sprayer, row_of(Tool::lice).particles[0], -1);
  lice_spray_particle->set_position(40, 241);  // at the nozzle, in the sprayer's own pixels
  lice_spray_particle->set_scale(0);
}

void Makeover_Playarea::shampoo_tools() {
  retire(Tool::shampoo);
  create_row_sprites(*this, Tool::shampoo);
  shampoo_layer = keep(Tool::shampoo, add_child(empty_layer(), 7));
  shampoo_layer->set_rotation(345);
  shampoo_layer->set_scale(U());
  shampoo_layer->set_visible(false);
  shampoo_drop->run_action(pw::repeat_forever(pw::blink(1.0f, 1)));
}

void Makeover_Playarea::soap_tools() {
  pw::log("soap_tools");
  retire(Tool::soap);
  create_row_sprites(*this, Tool::soap);
}

void Makeover_Playarea::shawer_tools() {
  retire(Tool::shawer);
  shower_layer = keep(Tool::shawer, add_child(empty_layer(), 3));
  create_row_sprites(*this, Tool::shawer);
  shower_particle = add_particles(shower_head, row_of(Tool::shawer).particles[0], 3);
  shower_particle->set_scale(0);
}

void Makeover_Playarea::leg_clinner_tools() {
  retire(Tool::leg_clinner);
  create_row_sprites(*this, Tool::leg_clinner);
  for (std::size_t i = 0; i < leg_particle.size(); ++i) {
    leg_particle[i] = keep(Tool::leg_clinner, add_particles(this, row_of(Tool::leg_clinner).particles[0], 2));
    leg_particle[i]->set_position(design(kLegParticleAt[i].x, kLegParticleAt[i].y));
    leg_particle[i]->set_scale(U());
  }
}

void Makeover_Playarea::towel_tools() {
  retire(Tool::towel);
  create_row_sprites(*this, Tool::towel);
}

void Makeover_Playarea::comb_tools() {
  retire(Tool::comb);
  create_row_sprites(*this, Tool::comb);
}

void Makeover_Playarea::toothbrush_tools() {
  retire(Tool::toothbrush);
  create_row_sprites(*this, Tool::toothbrush);
  brush_sparkles = keep(Tool::toothbrush, add_particles(this, row_of(Tool::toothbrush).particles[0], 4));
  brush_sparkles->set_position(design(300, 698));
  brush_sparkles->set_scale(U());
}

void Makeover_Playarea::nailcutter_tools() {
  retire(Tool::nailcutter);
  nail_layer = keep(Tool::nailcutter, add_child(empty_layer(), 2));
  magnifier_back = put(nail_layer, "magnifier_back.png", 0, {333, 473});
  nail_hand = put(nail_layer, "changes_hand.png", 0, {365, 500});
  magnifier = put(nail_layer, "magnifier.png", 0, {350, 390});
  fade_in(nail_hand);
  for (const NailRow& n : kHandNails) {
    pw::Sprite* clean = put_xy(nail_layer, n.clean, 0, n.clean_at);
    pw::Sprite* dirty = put_xy(nail_layer, n.dirty, 0, n.dirty_at);
    fade_in(clean);
    fade_in(dirty);
    clean_nail[n.nail] = clean;
    dirty_nail[n.nail] = dirty;
  }
  create_row_sprites(*this, Tool::nailcutter);
  for (int i = 18; i <= 22; ++i) hint_mark[static_cast<std::size_t>(i)]->set_visible(true);
}

void Makeover_Playarea::dog_nailcutter_tools() {
  retire(Tool::nailcutter);
  nail_layer = keep(Tool::nailcutter, add_child(empty_layer(), 2));
  magnifier_back = put_xy(nail_layer, "magnifier_back.png", 0, {333, 473});
  dog_hand = put_xy(nail_layer, "dog_hand.png", 0, {330, 525});
  magnifier = put_xy(nail_layer, "magnifier.png", 0, {350, 390});
  fade_in(dog_hand);
  for (std::size_t i = 0; i < dog_nail.size(); ++i) {
    dog_nail[i] = put_xy(nail_layer, "dog_nail.png", 0, kDogNailAt[i]);
    dog_dirty_nail[i] = put_xy(nail_layer, "dog_dirt_nail.png", 0, kDogNailAt[i]);
    fade_in(dog_nail[i]);
    fade_in(dog_dirty_nail[i]);
  }
  create_row_sprites(*this, Tool::nailcutter);
  for (int i = 28; i <= 30; ++i) hint_spot[static_cast<std::size_t>(i)]->set_visible(true);
}
