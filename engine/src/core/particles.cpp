#include "pw/particles.h"
#include "pw/particle_library.h"

#include "pw/asset_path.h"
#include "pw/log.h"
#include "pw/random.h"
#include "pw/sprite.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace pw {

namespace {

constexpr float kPi = 3.14159265358979323846f;

std::vector<std::uint8_t> base64_decode(std::string_view text, bool& ok) {
  static const auto table = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    const char* chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(chars[i])] = i;
    return t;
  }();
  std::vector<std::uint8_t> out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t acc = 0;
  int bits = 0;
  ok = true;
  for (char ch : text) {
    if (ch == '=' ) break;
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    int v = table[static_cast<unsigned char>(ch)];
    if (v < 0) {
      ok = false;
      return {};
    }
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
    }
  }
  return out;
}

// gzip or zlib streams; data that is neither is taken as it is (an uncompressed picture).
bool inflate_any(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
  bool gz = in.size() > 2 && in[0] == 0x1f && in[1] == 0x8b;
  bool zl = in.size() > 2 && (in[0] & 0x0f) == 8 && ((in[0] << 8) | in[1]) % 31 == 0;
  if (!gz && !zl) {
    out = in;
    return true;
  }
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: detect gzip or zlib header
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  std::uint8_t buf[16384];
  int rc;
  do {
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&zs);
      return false;
    }
    out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    if (out.size() > (64u << 20)) {  // no particle texture is this big
      inflateEnd(&zs);
      return false;
    }
  } while (rc != Z_STREAM_END);
  inflateEnd(&zs);
  return true;
}

struct PlistDict {
  std::map<std::string, std::string> values;
  bool number(const char* key, float& out, std::string& bad) const {
    auto it = values.find(key);
    if (it == values.end()) return false;
    const std::string& s = it->second;
    if (s == "true" || s == "false") {
      out = s == "true" ? 1.0f : 0.0f;
      return true;
    }
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v)) {
      bad = key;
      return false;
    }
    out = v;
    return true;
  }
};

std::string dir_of(const std::string& file) {
  auto slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

bool ParticleConfig::load(const std::string& file) {
  *this = ParticleConfig{};
  note_asset_request(file);
  std::string path;
  if (!asset_path(TextureCache::shared().asset_root(), file, path)) {
    log_warning("particles: refusing file name \"%s\"", file.c_str());
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log_warning("particles: cannot open \"%s\"", file.c_str());
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), file);
}

bool ParticleConfig::parse(const std::string& xml, const std::string& name) {
  *this = ParticleConfig{};
  auto fail = [&](const std::string& why) {
    log_warning("particles: \"%s\" is malformed (%s); showing nothing", name.c_str(), why.c_str());
    *this = ParticleConfig{};
    return false;
  };
  pugi::xml_document doc;
  auto res = doc.load_buffer(xml.data(), xml.size());
  if (!res) return fail(std::string("XML: ") + res.description());
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) return fail("no dict");

  PlistDict d;
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    pugi::xml_node v = k.next_sibling();
    if (!v) break;
    std::string tag = v.name();
    std::string value = (tag == "true" || tag == "false") ? tag : v.text().as_string();
    d.values[k.text().as_string()] = value;
  }

  std::string bad;
  float f = 0;
  auto num = [&](const char* key, float& out, bool required = false) {
    if (d.number(key, f, bad)) {
      out = f;
      return true;
    }
    if (required && bad.empty()) bad = std::string("missing ") + key;
    return false;
  };
  float maxp = 0;
  num("maxParticles", maxp, true);
  num("particleLifespan", lifespan, true);
  if (!bad.empty()) return fail(bad);
  if (maxp < 0 || maxp > 100000) return fail("maxParticles out of range");
  max_particles = static_cast<int>(maxp);
  float type = 0;
  num("emitterType", type);
  emitter_type = type == 1 ? 1 : 0;
  num("duration", duration);
  num("angle", angle);
  num("angleVariance", angle_var);
  num("speed", speed);
  num("speedVariance", speed_var);
  num("gravityx", gravity.x);
  num("gravityy", gravity.y);
  num("radialAcceleration", radial_accel);
  num("radialAccelVariance", radial_accel_var);
  num("tangentialAcceleration", tangential_accel);
  num("tangentialAccelVariance", tangential_accel_var);
  num("sourcePositionVariancex", source_var.x);
  num("sourcePositionVariancey", source_var.y);
  num("particleLifespanVariance", lifespan_var);
  num("startParticleSize", start_size);
  num("startParticleSizeVariance", start_size_var);
  num("finishParticleSize", finish_size);
  num("finishParticleSizeVariance", finish_size_var);
  num("rotationStart", rotation_start);
  num("rotationStartVariance", rotation_start_var);
  num("rotationEnd", rotation_end);
  num("rotationEndVariance", rotation_end_var);
  static const char* comp[4] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    num(("startColor" + std::string(comp[i])).c_str(), start_color[i]);
    num(("startColorVariance" + std::string(comp[i])).c_str(), start_color_var[i]);
    num(("finishColor" + std::string(comp[i])).c_str(), finish_color[i]);
    num(("finishColorVariance" + std::string(comp[i])).c_str(), finish_color_var[i]);
  }
  num("maxRadius", max_radius);
  num("maxRadiusVariance", max_radius_var);
  num("minRadius", min_radius);
  num("minRadiusVariance", min_radius_var);
  num("rotatePerSecond", rotate_per_second);
  num("rotatePerSecondVariance", rotate_per_second_var);
  float bs = blend_src_alpha, bd = blend_one_minus_src_alpha;
  num("blendFuncSource", bs);
  num("blendFuncDestination", bd);
  blend = {static_cast<int>(bs), static_cast<int>(bd)};
  if (!bad.empty()) return fail("bad number for " + bad);
  if (lifespan <= 0 && lifespan_var <= 0) return fail("particleLifespan must be positive");

  auto tex_file = d.values.find("textureFileName");
  if (tex_file != d.values.end()) texture_file = tex_file->second;
  auto data = d.values.find("textureImageData");
  if (data != d.values.end() && !data->second.empty()) {
    bool ok = false;
    auto packed = base64_decode(data->second, ok);
    std::vector<std::uint8_t> bytes;
    if (!ok || packed.empty() || !inflate_any(packed, bytes)) return fail("textureImageData is not base64 of a gzip");
    texture = TextureCache::shared().get_from_memory(name + "#textureImageData", bytes);
  } else if (!texture_file.empty()) {
    texture = TextureCache::shared().get(dir_of(name) + texture_file);
  } else {
    return fail("no texture");
  }
  return true;
}

// ---------------------------------------------------------------- the system

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  auto definition = ParticleLibrary::shared().get(file);
  bool ok = definition->ok;
  auto sys = create(definition->config);
  sys->ok_ = ok;
  sys->file_ = file;
  if (!ok) sys->active_ = false;
  return sys;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
  auto sys = std::make_shared<ParticleSystem>();
  sys->config_ = config;
  sys->ok_ = config.max_particles > 0 && config.texture;
  sys->active_ = sys->ok_;
  sys->particles_.reserve(static_cast<std::size_t>(std::max(0, config.max_particles)));
  return sys;
}

void ParticleSystem::reset_system() {
  particles_.clear();
  elapsed_ = 0;
  emit_counter_ = 0;
  active_ = ok_;
}

void ParticleSystem::emit_one() {
  Random& r = particle_random();
  const ParticleConfig& c = config_;
  Particle p{};
  p.origin = node_to_world().apply(Vec2{0, 0});
  p.pos = {c.source_var.x * r.next_signed(), c.source_var.y * r.next_signed()};
  p.life = std::max(0.0f, c.lifespan + c.lifespan_var * r.next_signed());
  float life = std::max(p.life, 1e-4f);
  for (int i = 0; i < 4; ++i) {
    float s = std::clamp(c.start_color[i] + c.start_color_var[i] * r.next_signed(), 0.0f, 1.0f);
    float e = std::clamp(c.finish_color[i] + c.finish_color_var[i] * r.next_signed(), 0.0f, 1.0f);
    p.color[i] = s;
    p.delta_color[i] = (e - s) / life;
  }
  p.size = std::max(0.0f, c.start_size + c.start_size_var * r.next_signed());
  float end_size = c.finish_size == -1 ? p.size : std::max(0.0f, c.finish_size + c.finish_size_var * r.next_signed());
  p.delta_size = (end_size - p.size) / life;
  p.rotation = c.rotation_start + c.rotation_start_var * r.next_signed();
  float end_rot = c.rotation_end + c.rotation_end_var * r.next_signed();
  p.delta_rotation = (end_rot - p.rotation) / life;
  float a = (c.angle + c.angle_var * r.next_signed()) * kPi / 180.0f;
  if (c.emitter_type == 0) {
    float speed = c.speed + c.speed_var * r.next_signed();
    p.dir = Vec2{std::cos(a), std::sin(a)} * speed;
    p.radial_accel = c.radial_accel + c.radial_accel_var * r.next_signed();
    p.tangential_accel = c.tangential_accel + c.tangential_accel_var * r.next_signed();
  } else {
    float start_r = c.max_radius + c.max_radius_var * r.next_signed();
    float end_r = c.min_radius + c.min_radius_var * r.next_signed();
    p.radius = start_r;
    p.delta_radius = (end_r - start_r) / life;
    p.angle = a;
    p.degrees_per_second = (c.rotate_per_second + c.rotate_per_second_var * r.next_signed()) * kPi / 180.0f;
    p.pos = {-std::cos(a) * p.radius, -std::sin(a) * p.radius};
  }
  particles_.push_back(p);
}

void ParticleSystem::advance(double dt_d) {
  auto dt = static_cast<float>(dt_d);
  if (active_ && ok_) {
    float rate = config_.lifespan > 0 ? static_cast<float>(config_.max_particles) / config_.lifespan
                                      : static_cast<float>(config_.max_particles);
    if (static_cast<int>(particles_.size()) < config_.max_particles) emit_counter_ += dt_d * rate;
    while (emit_counter_ >= 1.0 && static_cast<int>(particles_.size()) < config_.max_particles) {
      emit_one();
      emit_counter_ -= 1.0;
    }
    if (static_cast<int>(particles_.size()) >= config_.max_particles) emit_counter_ = std::min(emit_counter_, 1.0);
    elapsed_ += dt_d;
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
  }

  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.life -= dt;
    if (p.life <= 0) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (config_.emitter_type == 0) {
      Vec2 radial;
      float len = p.pos.length();
      if (len > 0) radial = p.pos / len;
      Vec2 tangential{-radial.y, radial.x};
      Vec2 accel = radial * p.radial_accel + tangential * p.tangential_accel + config_.gravity;
      p.dir += accel * dt;
      p.pos += p.dir * dt;
    } else {
      p.angle += p.degrees_per_second * dt;
      p.radius += p.delta_radius * dt;
      p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    for (int c = 0; c < 4; ++c) p.color[c] += p.delta_color[c] * dt;
    p.size = std::max(0.0f, p.size + p.delta_size * dt);
    p.rotation += p.delta_rotation * dt;
    ++i;
  }

  if (auto_remove_ && finished() && parent()) remove_from_parent();
}

void ParticleSystem::draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const {
  if (particles_.empty() || !config_.texture) return;
  Affine world = node_to_world();
  // Particles are kept in world space; `to_world` may add a transform of the whole screen (a page turn).
  Affine screen = to_world * world.inverse();
  Affine linear = world;
  linear.tx = linear.ty = 0;
  const Texture* tex = config_.texture.get();
  bool skip_clear = config_.blend.multiplies_source_alpha();
  for (const Particle& p : particles_) {
    auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(p.color[3] * opacity, 0.0f, 1.0f) * 255.0f));
    if (alpha == 0 && skip_clear) continue;
    if (p.size <= 0) continue;
    Vec2 centre = p.origin + linear.apply_linear(p.pos);
    Affine m = screen * Affine::translation(centre) * linear * Affine::rotation(p.rotation) *
               Affine::translation({-p.size / 2, -p.size / 2});
    Color c{static_cast<std::uint8_t>(std::lround(std::clamp(p.color[0], 0.0f, 1.0f) * 255)),
            static_cast<std::uint8_t>(std::lround(std::clamp(p.color[1], 0.0f, 1.0f) * 255)),
            static_cast<std::uint8_t>(std::lround(std::clamp(p.color[2], 0.0f, 1.0f) * 255)), alpha};
    out.push_back(make_quad(m, {p.size, p.size}, tex, c, config_.blend));
  }
}

}  // namespace pw
