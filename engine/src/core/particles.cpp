/*
 * Reads particle effects from plist XML and runs them as scene nodes. ParticleConfig::load finds
 * and reads the asset, and parse turns it into a checked config with a texture, or an empty one
 * after a logged reason. ParticleSystem copies such a config; advance then emits, moves and
 * retires particles, and draw_self turns the survivors into quads. A particle keeps its birth
 * point in world space and its offset in the node's space, so moving the node leaves living
 * particles behind while turning or scaling it affects them at once. The random values come from
 * the one generator that particle_random() hands out.
 */
#include "pw/particles.h"
#include "pw/particle_library.h"

#include "pw/asset_path.h"
#include "pw/director.h"
#include "pw/log.h"
#include "pw/random.h"
#include "pw/sprite.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace pw {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Collects six bits per character and writes a byte whenever eight are there: "TWFu" gives the
// bytes of "Man". Leftover bits at the end are dropped. Empty text gives an empty result with `ok`
// still true, so the caller has to test for both.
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
    // Padding ends the data; whatever follows it is not looked at.
    if (ch == '=' ) break;
    if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    int v = table[static_cast<unsigned char>(ch)];
    if (v < 0) {
      ok = false;
      return {};
    }
    // `acc` is never masked: old bits fall off the top of the unsigned value, and at most 12 of
    // its low bits are still wanted at any time.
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
  // A zlib header has 8 (deflate) in the low half of its first byte, and its two bytes read as one
  // number divide by 31: 0x78 0x9c is 30876 = 31 * 996.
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
    // A stream cut short ends here too: with no input left inflate can make no progress and
    // reports an error instead of Z_OK, so the loop cannot spin.
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&zs);
      return false;
    }
    out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    // Checked after every block, so a small input that expands enormously is stopped at most one
    // buffer past 64 MiB.
    if (out.size() > (64u << 20)) {  // no particle texture is this big
      inflateEnd(&zs);
      return false;
    }
  } while (rc != Z_STREAM_END);
  inflateEnd(&zs);
  return true;
}

// Every number key of the format and the member it fills. Integers are read as numbers too: files
// write maxParticles as <real> as often as <integer>.
template <auto M>
float& member(ParticleConfig& c) { return c.*M; }
// Reaches a field inside a member, such as the x of a vector, through two member pointers fixed at
// compile time. Each instantiation is a plain function, which is what lets the key tables be
// constexpr.
template <auto M, auto A>
float& axis(ParticleConfig& c) { return (c.*M).*A; }
template <auto M, int I>
float& component(ParticleConfig& c) { return (c.*M)[I]; }
template <auto M>
int& whole(ParticleConfig& c) { return c.*M; }
template <auto M, auto F>
int& whole_part(ParticleConfig& c) { return (c.*M).*F; }

using C = ParticleConfig;

// Ties a key to a function returning a reference into whichever config it is given, so one table
// serves every config. A required key that is missing makes parse refuse the file.
struct FloatKey {
  const char* key;
  float& (*at)(ParticleConfig&);
  bool required = false;
};

struct IntKey {
  const char* key;
  int& (*at)(ParticleConfig&);
  bool required = false;
};

// Kept apart from the float keys because parse checks the range of these values before converting
// them to int.
constexpr IntKey kIntKeys[] = {
    {"maxParticles", whole<&C::max_particles>, true},
    {"emitterType", whole<&C::emitter_type>},
    {"blendFuncSource", whole_part<&C::blend, &BlendFunc::src>},
    {"blendFuncDestination", whole_part<&C::blend, &BlendFunc::dst>},
};

// A key that is not required and does not appear in the file leaves its member at the default from
// ParticleConfig.
constexpr FloatKey kFloatKeys[] = {
    {"duration", member<&C::duration>},
    {"angle", member<&C::angle>},
    {"angleVariance", member<&C::angle_var>},
    {"speed", member<&C::speed>},
    {"speedVariance", member<&C::speed_var>},
    {"gravityx", axis<&C::gravity, &Vec2::x>},
    {"gravityy", axis<&C::gravity, &Vec2::y>},
    {"radialAcceleration", member<&C::radial_accel>},
    {"radialAccelVariance", member<&C::radial_accel_var>},
    {"tangentialAcceleration", member<&C::tangential_accel>},
    {"tangentialAccelVariance", member<&C::tangential_accel_var>},
    {"sourcePositionVariancex", axis<&C::source_var, &Vec2::x>},
    {"sourcePositionVariancey", axis<&C::source_var, &Vec2::y>},
    {"particleLifespan", member<&C::lifespan>, true},
    {"particleLifespanVariance", member<&C::lifespan_var>},
    {"startParticleSize", member<&C::start_size>},
    {"startParticleSizeVariance", member<&C::start_size_var>},
    {"finishParticleSize", member<&C::finish_size>},
    {"finishParticleSizeVariance", member<&C::finish_size_var>},
    {"rotationStart", member<&C::rotation_start>},
    {"rotationStartVariance", member<&C::rotation_start_var>},
    {"rotationEnd", member<&C::rotation_end>},
    {"rotationEndVariance", member<&C::rotation_end_var>},
    {"startColorRed", component<&C::start_color, 0>},
    {"startColorGreen", component<&C::start_color, 1>},
    {"startColorBlue", component<&C::start_color, 2>},
    {"startColorAlpha", component<&C::start_color, 3>},
    {"startColorVarianceRed", component<&C::start_color_var, 0>},
    {"startColorVarianceGreen", component<&C::start_color_var, 1>},
    {"startColorVarianceBlue", component<&C::start_color_var, 2>},
    {"startColorVarianceAlpha", component<&C::start_color_var, 3>},
    {"finishColorRed", component<&C::finish_color, 0>},
    {"finishColorGreen", component<&C::finish_color, 1>},
    {"finishColorBlue", component<&C::finish_color, 2>},
    {"finishColorAlpha", component<&C::finish_color, 3>},
    {"finishColorVarianceRed", component<&C::finish_color_var, 0>},
    {"finishColorVarianceGreen", component<&C::finish_color_var, 1>},
    {"finishColorVarianceBlue", component<&C::finish_color_var, 2>},
    {"finishColorVarianceAlpha", component<&C::finish_color_var, 3>},
    {"maxRadius", member<&C::max_radius>},
    {"maxRadiusVariance", member<&C::max_radius_var>},
    {"minRadius", member<&C::min_radius>},
    {"minRadiusVariance", member<&C::min_radius_var>},
    {"rotatePerSecond", member<&C::rotate_per_second>},
    {"rotatePerSecondVariance", member<&C::rotate_per_second_var>},
};

// A value is a number only as a whole ("90deg" is not 90); plist booleans count as 1 and 0.
std::optional<double> as_number(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  if (s == "true") return 1.0;
  if (s == "false") return 0.0;
  // from_chars takes no leading plus, so one is removed: "+5" reads as 5. "+-5" keeps its plus and
  // is refused, rather than turning into -5.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  double v = 0;
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Empty text fails in `ec`, and trailing characters show in `end`. The finite test is needed
  // because from_chars accepts "inf" and "nan".
  if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#else
  // A standard library without floating-point from_chars (the browser build's): strtod, held to
  // what from_chars accepts (no sign of its own, no hexadecimal, nothing but the number).
  if (s.empty() || s.front() == '+' || s.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string text(s);
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an older ERANGE would otherwise
  // refuse a good number.
  errno = 0;
  v = std::strtod(text.c_str(), &end);
  if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
#endif
  return v;
}

// The largest particle worth drawing: one this size already covers the window from anywhere on it.
float size_limit() {
  // A 1024 x 768 window gives 2048. The 1 keeps the limit positive while the window has no size.
  Size w = Director::shared().window_size();
  return 2 * std::max({w.width, w.height, 1.0f});
}

// Keeps the slash so that a file name can be appended directly: "fx/fire.plist" gives "fx/", and a
// name without a slash gives an empty string.
std::string dir_of(const std::string& file) {
  auto slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

std::string number_text(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

// Each failure before parse logs its own line and leaves the config at its defaults, with no
// source name. The local `source` is the asset source and hides the member of that name.
bool ParticleConfig::load(const std::string& file) {
  *this = ParticleConfig{};
  note_asset_request(file);
  const AssetSource& source = TextureCache::shared().asset_source();
  std::string used;
  if (!source.find(file, used)) {
    log_warning("particles: \"%s\" shows nothing: the name leaves the asset folder", file.c_str());
    return false;
  }
  std::string why;
  auto bytes = source.read(used, why);
  if (!bytes) {
    if (why == "missing")
      log_warning("particles: \"%s\" shows nothing: cannot open it", file.c_str());
    else
      log_warning("particles: \"%s\" shows nothing: %s", file.c_str(), why.c_str());
    return false;
  }
  // Passes on the name that was asked for, not `used`: parse reports it in messages and looks for
  // the texture file beside it.
  return parse(std::string(bytes->begin(), bytes->end()), file);
}

// Returns true only with a usable texture and numbers that passed the checks. `name` must not
// refer to this config's own `source`, which the reset clears before it is read.
bool ParticleConfig::parse(const std::string& xml, const std::string& name) {
  *this = ParticleConfig{};
  source = name;
  // Every way a file can be unusable ends here: one line, and an empty config.
  auto refuse = [&](const std::string& why, bool error = false) {
    if (error)
      log_error("particles: \"%s\" shows nothing: %s", name.c_str(), why.c_str());
    else
      log_warning("particles: \"%s\" shows nothing: %s", name.c_str(), why.c_str());
    *this = ParticleConfig{};
    return false;
  };
  pugi::xml_document doc;
  auto res = doc.load_buffer(xml.data(), xml.size());
  if (!res) return refuse(std::string("malformed XML (") + res.description() + ")");
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) dict = doc.child("dict");
  if (!dict) return refuse("no dict");

  // The transparent comparison lets `find` take the tables' C strings without building a
  // std::string for each lookup.
  std::map<std::string, std::string, std::less<>> values;
  // Pairs each key with the node right after it. A key given twice keeps its last value, and a
  // final key with nothing after it is ignored.
  for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
    pugi::xml_node v = k.next_sibling();
    if (!v) break;
    std::string tag = v.name();
    // Boolean elements carry their value in the tag and have no text, so the tag is stored for
    // as_number to translate.
    values[k.text().as_string()] = (tag == "true" || tag == "false") ? tag : v.text().as_string();
  }

  // Each key in the tables: missing keeps the default (unless required), present must be a number.
  auto read = [&](const char* key, bool required, std::string& bad) -> std::optional<double> {
    auto it = values.find(key);
    if (it == values.end()) {
      if (required) bad = std::string("missing ") + key;
      return std::nullopt;
    }
    auto v = as_number(it->second);
    if (!v) bad = std::string("bad number for ") + key + ": \"" + it->second + "\"";
    return v;
  };
  // Stays empty until a key fails. It is tested after every read, since a missing optional key
  // also gives no value but is no error.
  std::string bad;
  for (const FloatKey& k : kFloatKeys) {
    if (auto v = read(k.key, k.required, bad)) k.at(*this) = static_cast<float>(*v);
    if (!bad.empty()) return refuse(bad);
  }
  for (const IntKey& k : kIntKeys) {
    auto v = read(k.key, k.required, bad);
    if (!bad.empty()) return refuse(bad);
    if (!v) continue;
    // Has to come before the cast, because converting a double that does not fit an int is
    // undefined. Fractions are then cut towards zero: 12.7 becomes 12.
    if (*v < -1e6 || *v > 1e6) return refuse(std::string(k.key) + " is out of range");
    k.at(*this) = static_cast<int>(*v);
  }
  // 1 moves particles on a circle of changing radius; every other value falls back to 0, motion by
  // speed and acceleration.
  emitter_type = emitter_type == 1 ? 1 : 0;
  // The upper bound also limits the memory that create reserves and the size of a burst in emit.
  if (max_particles < 0 || max_particles > 100000) return refuse("maxParticles is out of range");
  if (max_particles == 0) return refuse("maxParticles is 0");
  // Only a lifespan that cannot rise above zero is refused: -1 with variance 3 passes, 0 with
  // variance 0 does not.
  if (lifespan + std::abs(lifespan_var) <= 0) return refuse("particleLifespan is never positive");

  // Embedded data wins over the file name; either way a texture that cannot be had is no texture.
  if (auto it = values.find("textureFileName"); it != values.end()) texture_file = it->second;
  std::string why;
  auto data = values.find("textureImageData");
  if (data != values.end() && !data->second.empty()) {
    bool ok = false;
    auto packed = base64_decode(data->second, ok);
    std::vector<std::uint8_t> bytes;
    if (!ok || packed.empty() || !inflate_any(packed, bytes))
      why = "textureImageData is not base64 of a gzip";
    else
      texture = TextureCache::shared().get_from_memory(name + "#textureImageData", bytes, &why);
  } else if (!texture_file.empty()) {
    // A relative name is taken from the effect's own folder: "b.png" in "fx/a.plist" becomes
    // "fx/b.png".
    texture = TextureCache::shared().get(dir_of(name) + texture_file, &why);
    if (!why.empty()) why = "\"" + texture_file + "\": " + why;
  } else {
    why = "no textureFileName or textureImageData";
  }
  if (!texture) return refuse("no usable texture (" + why + ")", TextureCache::shared().strict());

  // Particles far beyond the window cost a whole window of drawing each and show no more.
  const float limit = size_limit();
  // Gathers both sizes so that an effect logs one warning at most.
  std::string clamped;
  auto clamp_size = [&](const char* key, float& size, float& var) {
    if (size + std::abs(var) <= limit) return;
    if (!clamped.empty()) clamped += ", ";
    clamped += std::string(key) + " " + number_text(size);
    if (var != 0) clamped += " +- " + number_text(std::abs(var));
    // The size is cut first because the variance gets what room is left. With a limit of 2048,
    // 2000 +- 100 becomes 2000 +- 48, and 3000 +- 100 becomes 2048 +- 0.
    size = std::min(size, limit);
    var = std::min(std::abs(var), limit - size);
  };
  clamp_size("startParticleSize", start_size, start_size_var);
  // -1 is a marker for "ends at its starting size", not a size, and emit_one ignores the variance
  // with it.
  if (finish_size != -1) clamp_size("finishParticleSize", finish_size, finish_size_var);
  if (!clamped.empty())
    log_warning("particles: \"%s\": %s reaches far beyond the window; particle sizes are kept within %s",
                name.c_str(), clamped.c_str(), number_text(limit).c_str());
  return true;
}

// ---------------------------------------------------------------- the system

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  auto definition = ParticleLibrary::shared().get(file);
  bool ok = definition->ok;
  auto sys = create(definition->config);
  // The library's verdict replaces the one the other overload drew from the config. The file name
  // is set again because a refused config has an empty source.
  sys->ok_ = ok;
  sys->file_ = file;
  if (!ok) sys->active_ = false;
  return sys;
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const ParticleConfig& config) {
  auto sys = std::make_shared<ParticleSystem>();
  sys->config_ = config;
  sys->file_ = config.source;
  sys->ok_ = config.max_particles > 0 && config.texture;
  sys->active_ = sys->ok_;
  // Reserves the whole budget so that emitting need not reallocate. A negative count would turn
  // into a huge size_t without the max.
  sys->particles_.reserve(static_cast<std::size_t>(std::max(0, config.max_particles)));
  return sys;
}

// Starts the effect over from nothing; one that failed to load stays inactive.
void ParticleSystem::reset_system() {
  particles_.clear();
  elapsed_ = 0;
  emit_counter_ = 0;
  active_ = ok_;
}

// Appends one particle and leaves the budget to the caller. Each draw takes the next random value,
// so adding, removing or reordering draws changes all that follow. Rates of change are spread over
// the particle's own life: a colour going from 1.0 to 0.2 in 2 seconds gets -0.4 per second.
void ParticleSystem::emit_one() {
  Random& r = particle_random();
  const ParticleConfig& c = config_;
  Particle p{};
  p.origin = node_to_world().apply(Vec2{0, 0});
  p.pos = {c.source_var.x * r.next_signed(), c.source_var.y * r.next_signed()};
  p.life = std::max(0.0f, c.lifespan + c.lifespan_var * r.next_signed());
  // Only the divisor is raised, to avoid dividing by zero. A particle whose life is 0 keeps it and
  // is removed by the loop in advance.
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
    // Holds radians per second in spite of its name, matching `angle`: 90 in the file becomes
    // about 1.57.
    p.degrees_per_second = (c.rotate_per_second + c.rotate_per_second_var * r.next_signed()) * kPi / 180.0f;
    // Replaces the position drawn from the source variance. The signs put the particle opposite
    // its angle: angle 0 and radius 50 give (-50, 0).
    p.pos = {-std::cos(a) * p.radius, -std::sin(a) * p.radius};
  }
  particles_.push_back(p);
}

bool ParticleSystem::shown() const {
  for (const Node* n = this; n; n = n->parent())
    if (!n->visible()) return false;
  return true;
}

void ParticleSystem::emit(double dt) {
  // The cast cannot meet a negative count: advance calls this only when `ok_` is set, which needs
  // a positive maxParticles.
  const auto budget = static_cast<std::size_t>(config_.max_particles);
  if (config_.lifespan <= 0) {
    // maxParticles / 0: the whole budget at once (one-burst effects are written this way).
    while (particles_.size() < budget) emit_one();
    return;
  }
  // This rate keeps the budget about full: 100 particles living 2 seconds make 50 per second. A
  // step of 0.016 s adds 0.8 to the counter, so the first emits none and the second, at 1.6, emits
  // one and carries 0.6 over.
  const float rate = static_cast<float>(config_.max_particles) / config_.lifespan;
  if (particles_.size() < budget) emit_counter_ += dt * rate;
  while (emit_counter_ >= 1.0 && particles_.size() < budget) {
    emit_one();
    emit_counter_ -= 1.0;
  }
  // While the budget is full no backlog may build up; at most one particle is waiting for the next
  // free place.
  if (particles_.size() >= budget) emit_counter_ = std::min(emit_counter_, 1.0);
}

// Emits before moving, so a new particle already ages and moves by the whole step in which it was
// born.
void ParticleSystem::advance(double dt_d) {
  auto dt = static_cast<float>(dt_d);
  if (active_ && ok_) {
    // Hidden (itself or through a parent), it emits nothing and saves nothing up for when it is
    // shown; its clock runs on, and the particles it has go on moving until they die.
    if (shown()) emit(dt_d);
    elapsed_ += dt_d;
    // A negative duration never ends. The test follows the emission, so a duration of 0 still
    // emits during one step.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
  }

  // A dead particle is overwritten by the last one and `i` stays put, so the one moved in is
  // handled next. This makes removal cheap but does not keep the particles in order of age.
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
      // At the exact centre there is no outward direction, and dividing by the length would give
      // NaN.
      if (len > 0) radial = p.pos / len;
      Vec2 tangential{-radial.y, radial.x};
      Vec2 accel = radial * p.radial_accel + tangential * p.tangential_accel + config_.gravity;
      // Velocity changes before position: from (10, 0) with an acceleration of (0, -100), a step
      // of 0.1 gives (10, -10) and moves the particle by (1, -1).
      p.dir += accel * dt;
      p.pos += p.dir * dt;
    } else {
      p.angle += p.degrees_per_second * dt;
      p.radius += p.delta_radius * dt;
      p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    // Colours may drift slightly out of range here; draw_self clamps them.
    for (int c = 0; c < 4; ++c) p.color[c] += p.delta_color[c] * dt;
    p.size = std::max(0.0f, p.size + p.delta_size * dt);
    p.rotation += p.delta_rotation * dt;
    ++i;
  }

  // Must stay last: leaving the parent may release the final reference to this system.
  if (auto_remove_ && finished() && parent()) remove_from_parent();
}

// Read from the right: centre the square on its own middle, rotate it, apply the node's turn and
// scale, move it into place, then apply `outer`. `linear` must carry no translation, since
// `origin` already holds it. With origin (100, 50), offset (10, 0) and a node scaled by 2, the
// centre is (120, 50).
Affine ParticleSystem::particle_transform(const Particle& p, const Affine& linear, const Affine& outer) const {
  Vec2 centre = p.origin + linear.apply_linear(p.pos);
  return outer * Affine::translation(centre) * linear * Affine::rotation(p.rotation) *
         Affine::translation({-p.size / 2, -p.size / 2});
}

Affine ParticleSystem::linear_part() const {
  Affine linear = node_to_world();
  linear.tx = linear.ty = 0;
  return linear;
}

// Gives the bounds in world space, as the outer transform is the identity, or an empty Rect
// without particles.
Rect ParticleSystem::particle_box() const {
  Affine linear = linear_part();
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const Particle& p : particles_) {
    Rect r = particle_transform(p, linear, Affine{}).apply(Rect{0, 0, p.size, p.size});
    // The first particle sets the box. Growing it from zeros would always include the world
    // origin: one spanning 100 to 110 would give 0 to 110.
    if (!any) {
      x0 = r.min_x(), y0 = r.min_y(), x1 = r.max_x(), y1 = r.max_y();
      any = true;
    }
    x0 = std::min(x0, r.min_x()), y0 = std::min(y0, r.min_y());
    x1 = std::max(x1, r.max_x()), y1 = std::max(y1, r.max_y());
  }
  return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

void ParticleSystem::draw_self(std::vector<Quad>& out, const Affine& to_world, float opacity) const {
  if (particles_.empty() || !config_.texture) return;
  // Particles are kept in world space; `to_world` may add a transform of the whole screen (a page turn).
  Affine screen = to_world * node_to_world().inverse();
  Affine linear = linear_part();
  // The quads get this raw pointer and own nothing, so the texture has to outlive them.
  const Texture* tex = config_.texture.get();
  // A particle with zero alpha may be skipped only if the blend multiplies its colour by alpha;
  // otherwise the colour would still reach the screen.
  bool skip_clear = config_.blend.multiplies_source_alpha();
  for (const Particle& p : particles_) {
    auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(p.color[3] * opacity, 0.0f, 1.0f) * 255.0f));
    if (alpha == 0 && skip_clear) continue;
    if (p.size <= 0) continue;
    Affine m = particle_transform(p, linear, screen);
    Color c{static_cast<std::uint8_t>(std::lround(std::clamp(p.color[0], 0.0f, 1.0f) * 255)),
            static_cast<std::uint8_t>(std::lround(std::clamp(p.color[1], 0.0f, 1.0f) * 255)),
            static_cast<std::uint8_t>(std::lround(std::clamp(p.color[2], 0.0f, 1.0f) * 255)), alpha};
    out.push_back(make_quad(m, {p.size, p.size}, tex, c, config_.blend));
  }
}

}  // namespace pw
