// What every tool's activation shares: the sprites of its row made on the scene, its particle
// systems made hidden, and the record of what it made. A pick takes the tool's earlier sprites and
// particle systems out of the scene before it makes new ones, so that picking a tool again and
// again does not grow the scene.
#include "makeover/Makeover_Playarea.h"

using namespace makeover;

void Makeover_Playarea::make_row_sprites(Tool t) {
  for (const ActivationSprite& a : row_of(t).sprites) {
    if (!a.field) continue;
    pw::Sprite* s = keep(t, put(this, a.image, a.z, a.at, a.factor));
    if (a.scaling == Scaling::zero) s->set_scale(0);
    if (a.scaling == Scaling::none) s->set_scale(1);
    s->set_visible(!a.hidden);
    this->*a.field = s;
  }
}

pw::ParticleSystem* Makeover_Playarea::add_hidden_particles(pw::Node* parent, const char* file, int z) {
  auto p = parent->add_child(pw::ParticleSystem::create(file), z);
  p->set_visible(false);
  return p;
}

pw::Layer* Makeover_Playarea::add_empty_layer(int z) { return add_child(pw::Layer::create(), z); }

void Makeover_Playarea::retire(Tool t) {
  for (pw::Node* n : tool_nodes_[static_cast<std::size_t>(index_of(t))]) n->remove_from_parent();
  tool_nodes_[static_cast<std::size_t>(index_of(t))].clear();
}
