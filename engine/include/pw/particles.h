#pragma once
// Particle systems from particle-definition property lists (XML plist dicts). Particles live in
// world space once emitted; the node's scale scales the whole effect. A system emits only while it
// is shown (it and every parent visible): hidden, its live particles go on until they die and its
// duration keeps running, so a hidden system costs nothing once they are gone.
#include "pw/node.h"
#include "pw/texture.h"

#include <string>
#include <vector>

namespace pw {

struct ParticleConfig {
  int max_particles = 0;
  float duration = -1;  // seconds; -1 forever
  int emitter_type = 0;  // 0 gravity, 1 radius
  float angle = 0, angle_var = 0;
  float speed = 0, speed_var = 0;
  Vec2 gravity;
  float radial_accel = 0, radial_accel_var = 0;
  float tangential_accel = 0, tangential_accel_var = 0;
  Vec2 source_var;
  float lifespan = 1, lifespan_var = 0;
  float start_size = 0, start_size_var = 0;
  float finish_size = -1, finish_size_var = 0;  // -1: as the start
  float rotation_start = 0, rotation_start_var = 0;
  float rotation_end = 0, rotation_end_var = 0;
  float start_color[4] = {1, 1, 1, 1}, start_color_var[4] = {0, 0, 0, 0};
  float finish_color[4] = {1, 1, 1, 0}, finish_color_var[4] = {0, 0, 0, 0};
  float max_radius = 0, max_radius_var = 0;
  float min_radius = 0, min_radius_var = 0;
  float rotate_per_second = 0, rotate_per_second_var = 0;
  BlendFunc blend = BlendFunc::alpha();
  std::string texture_file;
  TexturePtr texture;
  std::string source;  // the file it was read from; systems made from the config report it

  // Loads a file relative to the texture cache's asset root. A file that is malformed, holds a value
  // that is not wholly a number, can never show a particle (maxParticles 0, life spans that are
  // never positive) or has no usable texture logs one line (a texture failure is an error in strict
  // mode) and returns false; the config is then empty. Sizes far beyond the window are clamped,
  // with one warning. A life span of 0 is kept: such a system emits its whole budget at once.
  bool load(const std::string& file);
  // Parses plist text; `name` is used in warnings and as the key of an embedded texture.
  bool parse(const std::string& xml, const std::string& name);
};

class ParticleSystem : public Node {
 public:
  static std::shared_ptr<ParticleSystem> create(const std::string& file);
  static std::shared_ptr<ParticleSystem> create(const ParticleConfig& config);
  NodeKind kind() const override { return NodeKind::particles; }

  bool ok() const { return ok_; }
  const ParticleConfig& config() const { return config_; }
  const std::string& file() const { return file_; }
  // Emitting, i.e. the duration has not passed and the system was not stopped.
  bool active() const { return active_; }
  // The duration has passed (or the system was stopped) and no particle is alive.
  bool finished() const { return !active_ && particles_.empty(); }
  std::size_t particle_count() const { return particles_.size(); }
  // The box around the live particles in world coordinates (empty when there are none).
  Rect particle_box() const;
  void stop_system() { active_ = false; }
  void reset_system();
  // Remove the node from its parent once finished.
  void set_auto_remove(bool on) { auto_remove_ = on; }

  void advance(double dt) override;

 protected:
  void draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const override;

 private:
  struct Particle {
    Vec2 origin;  // the emitter's world position at emission
    Vec2 pos;     // offset from origin, in the emitter's units
    Vec2 dir;
    float radial_accel, tangential_accel;
    float color[4], delta_color[4];
    float size, delta_size;
    float rotation, delta_rotation;
    float life;
    // radius mode
    float angle, degrees_per_second, radius, delta_radius;
  };
  void emit_one();
  // The particles of `dt` seconds of emission.
  void emit(double dt);
  // It and every parent visible.
  bool shown() const;
  // A particle's quad of size x size to `outer` of the world; `linear` is the node's world transform
  // without its translation (the particle's origin already holds where the emitter was).
  Affine particle_transform(const Particle& p, const Affine& linear, const Affine& outer) const;
  Affine linear_part() const;

  ParticleConfig config_;
  std::string file_;
  bool ok_ = false;
  bool active_ = true;
  bool auto_remove_ = false;
  double elapsed_ = 0;
  double emit_counter_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace pw
