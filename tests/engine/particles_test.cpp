// Particle files written by hand: both emitter types, file and embedded textures, finite and
// endless systems, one-burst files, and the damaged files met in the wild.
#include "claiming_png.h"
#include "pw/dump.h"
#include "pw/headless.h"
#include "pw/sdl_backend.h"
#include "pw/log.h"
#include "pw/particles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

using namespace pw;
namespace fs = std::filesystem;

namespace {

// Joins keys and values in the order given. A value is a complete element, tag included, and is
// inserted without escaping, so the text in it must not hold "<" or "&" of its own.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
  for (const auto& [k, v] : entries) s += "<key>" + k + "</key>" + v + "\n";
  return s + "</dict></plist>\n";
}
// std::to_string writes six decimals: 0.001 becomes 0.001000, and a value below half a millionth
// would become 0.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }
std::string string(const std::string& v) { return "<string>" + v + "</string>"; }

// A complete set of entries except for the texture, which each caller adds. Type 0 is the gravity
// emitter and 1 the radius one; a duration of -1 means endless. 50 particles living 0.5 s give a
// rate of 100 a second, on which the counts expected below rest.
std::vector<std::pair<std::string, std::string>> base_entries(int emitter_type, double duration) {
  return {{"maxParticles", integer(50)},
          {"duration", real(duration)},
          {"emitterType", integer(emitter_type)},
          {"angle", real(90)},
          {"angleVariance", real(10)},
          {"speed", real(100)},
          {"speedVariance", real(0)},
          {"gravityx", real(0)},
          {"gravityy", real(-50)},
          {"radialAcceleration", real(0)},
          {"tangentialAcceleration", real(0)},
          {"sourcePositionVariancex", real(0)},
          {"sourcePositionVariancey", real(0)},
          {"particleLifespan", real(0.5)},
          {"particleLifespanVariance", real(0)},
          {"startParticleSize", real(16)},
          {"finishParticleSize", real(-1)},
          {"rotationStart", real(0)},
          {"rotationEnd", real(90)},
          {"startColorRed", real(1)},
          {"startColorGreen", real(1)},
          {"startColorBlue", real(1)},
          {"startColorAlpha", real(1)},
          {"finishColorRed", real(1)},
          {"finishColorGreen", real(1)},
          {"finishColorBlue", real(1)},
          {"finishColorAlpha", real(1)},
          {"maxRadius", real(100)},
          {"minRadius", real(0)},
          {"rotatePerSecond", real(180)},
          {"blendFuncSource", integer(770)},
          {"blendFuncDestination", integer(1)}};
}

std::string base64(const std::vector<unsigned char>& in) {
  static const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for fewer than two bytes. Three
  // bytes form 24 bits, read as four 6-bit indices; the first needs no mask as nothing lies above
  // it.
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
    out += {c[v >> 18], c[(v >> 12) & 63], c[(v >> 6) & 63], c[v & 63]};
  }
  // One byte left over: its 8 bits fill two characters, the second padded with zero bits, and "=="
  // completes the group. "x" is 120, so the indices are 120 >> 2 = 30 and 0, giving "eA==".
  if (i + 1 == in.size()) {
    unsigned v = in[i] << 16;
    out += {c[v >> 18], c[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    // Two bytes left over: 16 bits fill three characters, the last padded with two zero bits.
    unsigned v = (in[i] << 16) | (in[i + 1] << 8);
    out += {c[v >> 18], c[(v >> 12) & 63], c[(v >> 6) & 63], '='};
  }
  return out;
}

std::vector<unsigned char> gzip(const std::string& data) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst case for this stream, so a single deflate call with Z_FINISH can
  // complete it and no output loop is needed.
  std::vector<unsigned char> out(deflateBound(&zs, data.size()) + 64);
  // The cast is for zlib's non-const next_in; deflate does not write to its input.
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  // Cuts the buffer to the bytes written. total_out belongs to the stream and is read before
  // deflateEnd.
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// The entries with one key set to another value (or removed, for an empty value).
using Entries = std::vector<std::pair<std::string, std::string>>;
// Works on its own copy, so the caller's entries stay as they were. If a key occurs twice, the
// first occurrence is the one changed.
Entries with(Entries e, const std::string& key, const std::string& value) {
  for (auto it = e.begin(); it != e.end(); ++it)
    if (it->first == key) {
      if (value.empty())
        e.erase(it);
      else
        it->second = value;
      // Leaving at once is needed: erase has invalidated the iterator, and the loop must not
      // advance it.
      return e;
    }
  // The key was not there: a value is added at the end, and a removal has nothing to do.
  if (!value.empty()) e.push_back({key, value});
  return e;
}

// Every line the log gives while it is alive.
struct LogLines {
  // The listener holds this, which is why copying is deleted and the destructor removes the
  // listener before the lines go away. Each text is copied into a string, as a view may not
  // outlast the call.
  LogLines() : id(add_log_listener([this](LogLevel, std::string_view t) { lines.emplace_back(t); })) {}
  ~LogLines() { remove_log_listener(id); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  // Declared before id, so that it is constructed before the listener that fills it is registered.
  std::vector<std::string> lines;
  int id;
};

class ParticleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content folder inside a folder of this run's own, so that a folder beside it ("outside")
    // is this run's too when suites run side by side.
    dir_ = fs::temp_directory_path() / ("pw-particles-" + std::to_string(::getpid())) / "assets";
    fs::create_directories(dir_);
    Image dot{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
    ASSERT_TRUE(write_png(dot, (dir_ / "dot.png").string()));
    // Reads the written picture back as bytes, so that the embedded file carries the same PNG as
    // the one on disk.
    std::ifstream in(dir_ / "dot.png", std::ios::binary);
    std::stringstream png;
    png << in.rdbuf();

    // Three files for the tests: a gravity emitter that ends after 0.5 s, an endless radius
    // emitter, and an endless gravity emitter with its picture inside.
    auto gravity = base_entries(0, 0.5);
    gravity.push_back({"textureFileName", string("dot.png")});
    save("gravity.plist", plist(gravity));
    auto radius = base_entries(1, -1);
    radius.push_back({"textureFileName", string("dot.png")});
    save("radius.plist", plist(radius));
    auto embedded = base_entries(0, -1);
    // The named file does not exist, so a loaded texture can have come from nowhere but the
    // embedded data.
    embedded.push_back({"textureFileName", string("not on disk.png")});
    embedded.push_back({"textureImageData", string(base64(gzip(png.str())))});
    save("embedded.plist", plist(embedded));
    png_ = png.str();
  }
  // Removes the folder above assets, and with it anything a test put beside assets.
  void TearDown() override { fs::remove_all(dir_.parent_path()); }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything reads it.
  void save(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  HeadlessRun::Options options() {
    HeadlessRun::Options o;
    o.asset_root = dir_.string();
    return o;
  }
  // A gravity emitter naming dot.png, with the given changes.
  Entries gravity(const Entries& changes = {}) {
    auto e = base_entries(0, 0.5);
    e.push_back({"textureFileName", string("dot.png")});
    // Changes apply in order. An empty value removes the key, which is how the tests make files
    // that lack one.
    for (const auto& [k, v] : changes) e = with(e, k, v);
    return e;
  }
  fs::path dir_;
  std::string png_;
};

TEST_F(ParticleFiles, WellFormedFilesLoadWithoutWarnings) {
  HeadlessRun run(options());
  for (const char* f : {"gravity.plist", "radius.plist", "embedded.plist"}) {
    auto p = ParticleSystem::create(f);
    EXPECT_TRUE(p->ok()) << f;
    EXPECT_EQ(p->config().max_particles, 50) << f;
    EXPECT_EQ(p->config().texture->width(), 8) << f;
    EXPECT_FALSE(p->config().texture->is_placeholder()) << f;
  }
  // The counts start afresh with each HeadlessRun, which is why tests that build several runs can
  // expect the same count in each.
  EXPECT_EQ(warning_count(), 0);
  EXPECT_EQ(error_count(), 0);
  auto r = ParticleSystem::create("radius.plist");
  EXPECT_EQ(r->config().emitter_type, 1);
  EXPECT_EQ(r->config().blend, (BlendFunc{770, 1}));
  EXPECT_EQ(r->config().duration, -1);
}

struct Damaged {
  const char* name;
  std::string text;      // the file; empty: not written
  bool texture;          // a texture that cannot be had: an error in strict runs
  const char* says;      // part of the one log line
};

// Each file differs from a good gravity file in what its name says. Both modes must give an empty
// system and a single log line; they differ in its level, and just for textures.
TEST_F(ParticleFiles, EachDamagedFileGivesOneWarningAndAnEmptySystem) {
  fs::create_directories(dir_.parent_path() / "outside");
  const std::vector<Damaged> cases = {
      {"truncated.plist", plist(gravity()).substr(0, 300), false, "malformed XML"},
      {"no lifespan.plist", plist(gravity({{"particleLifespan", ""}})), false, "missing particleLifespan"},
      {"degrees.plist", plist(gravity({{"angle", string("90deg")}})), false, "bad number for angle: \"90deg\""},
      {"hex.plist", plist(gravity({{"speed", string("0x10")}})), false,
       "bad number for speed: \"0x10\""},
      {"empty number.plist", plist(gravity({{"maxParticles", "<integer></integer>"}})), false,
       "bad number for maxParticles: \"\""},
      {"never lives.plist",
       plist(gravity({{"duration", real(-1)}, {"particleLifespan", real(-1)}, {"particleLifespanVariance", real(0.5)}})),
       false, "particleLifespan is never positive"},
      {"zero life.plist", plist(gravity({{"particleLifespan", real(0)}})), false, "particleLifespan is never positive"},
      {"no budget.plist", plist(gravity({{"maxParticles", integer(0)}})), false, "maxParticles is 0"},
      {"missing.plist", "", false, "cannot open"},
      {"no texture.plist", plist(gravity({{"textureFileName", ""}})), true, "no textureFileName or textureImageData"},
      {"bad data.plist", plist(gravity({{"textureImageData", string("!!!not base64!!!")}})), true,
       "textureImageData is not base64 of a gzip"},
      {"not a picture.plist", plist(gravity({{"textureImageData", string(base64(gzip(std::string(64, 'x'))))}})),
       true, "not a PNG or TIFF picture"},
      {"huge picture.plist",
       plist(gravity({{"textureImageData", string(base64(gzip(fixtures::png_claiming(32768, 32768))))}})), true,
       "beyond the limit"},
      {"missing texture.plist", plist(gravity({{"textureFileName", string("nowhere.png")}})), true,
       "\"nowhere.png\": missing"},
      {"outside.plist", plist(gravity({{"textureFileName", string("../outside/dot.png")}})), true,
       "leaves the asset folder"},
  };
  // The picture really exists at that path, so outside.plist fails because the path leaves the
  // folder and not because the file is missing.
  fs::copy_file(dir_ / "dot.png", dir_.parent_path() / "outside" / "dot.png", fs::copy_options::overwrite_existing);
  for (const Damaged& c : cases) {
    // missing.plist has no text and is not written, so opening it fails.
    if (!c.text.empty()) save(c.name, c.text);
    for (bool strict : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (strict ? " strict" : " lenient"));
      auto o = options();
      o.strict = strict;
      HeadlessRun run(o);
      // Made after the run, so lines logged while the run was being set up are not collected.
      LogLines log;
      auto scene = Scene::create();
      auto p = scene->add_child(ParticleSystem::create(c.name));
      run.boot(scene);
      // A second of frames passes before the log is checked, so a complaint repeated every frame
      // would show as more than one line.
      run.seconds(1);
      EXPECT_FALSE(p->ok());
      EXPECT_FALSE(p->active());
      EXPECT_TRUE(p->finished());
      EXPECT_EQ(p->particle_count(), 0u);
      // No placeholder stands in for the texture, not even when the texture is the one thing
      // wrong.
      EXPECT_EQ(p->config().texture, nullptr);
      EXPECT_TRUE(run.quads().empty());
      // A texture that cannot be had is an error in strict runs and a warning otherwise; damage to
      // the file itself is a warning in both.
      const bool error = strict && c.texture;
      EXPECT_EQ(warning_count(), error ? 0 : 1);
      EXPECT_EQ(error_count(), error ? 1 : 0);
      // An assertion, as the checks below read lines[0].
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find("particles: \"" + std::string(c.name) + "\" shows nothing: "), std::string::npos)
          << log.lines[0];
      EXPECT_NE(log.lines[0].find(c.says), std::string::npos) << log.lines[0];
    }
  }
  fs::remove_all(dir_.parent_path() / "outside");
}

TEST_F(ParticleFiles, NumbersAreReadOnlyWhenTheWholeValueIsANumber) {
  HeadlessRun run(options());
  struct Case {
    std::string value;
    float angle;
  } cases[] = {{real(45), 45},        {"<real> 12.5\n</real>", 12.5f}, {"<real>+7</real>", 7},
               {"<real>-1e2</real>", -100}, {"<integer>3</integer>", 3}, {"<true/>", 1}, {"<false/>", 0}};
  for (const Case& c : cases) {
    ParticleConfig config;
    // Parses text directly, without a particle file on disk; the name given is for the log.
    EXPECT_TRUE(config.parse(plist(gravity({{"angle", c.value}})), "numbers.plist")) << c.value;
    EXPECT_EQ(config.angle, c.angle) << c.value;
  }
  // Each has a part that reads as a number in some parser or none at all: a trailing unit, a
  // decimal comma, a name for a non-finite value, a doubled sign, an exponent without digits, a
  // blank.
  for (const char* bad : {"90deg", "1,5", "nan", "inf", "--1", "+-1", "1e", " "}) {
    ParticleConfig config;
    EXPECT_FALSE(config.parse(plist(gravity({{"angle", string(bad)}})), "numbers.plist")) << bad;
  }
  // One for each of the eight bad values; the good ones above gave none.
  EXPECT_EQ(warning_count(), 8);
}

// rate = maxParticles / particleLifespan: a life span of 0 emits the whole budget at once.
TEST_F(ParticleFiles, ALifeSpanOfZeroEmitsTheWholeBudgetInTheFirstFrame) {
  // The duration of 0.001 s is over within the first frame, so what is emitted there is all there
  // will be. The variance lets some particles live although the life span itself is 0.
  save("burst.plist", plist(gravity({{"maxParticles", integer(200)},
                                     {"duration", real(0.001)},
                                     {"particleLifespan", real(0)},
                                     {"particleLifespanVariance", real(0.8)}})));
  HeadlessRun run(options());
  auto scene = Scene::create();
  auto p = scene->add_child(ParticleSystem::create("burst.plist"));
  run.boot(scene);
  ASSERT_TRUE(p->ok());
  EXPECT_EQ(warning_count(), 0);
  run.frames(1);
  // Life spans of 0 +- 0.8 s: the half drawn at 0 or below die at once, the rest live on.
  const std::size_t first = p->particle_count();
  // Half of 200 is 100 with a standard deviation of about 7, so 70 and 130 leave some four
  // deviations on either side for the random draw.
  EXPECT_GE(first, 70u);
  EXPECT_LE(first, 130u);
  EXPECT_FALSE(p->active());
  EXPECT_EQ(run.quads().size(), first);
  std::size_t last = first;
  // The longest possible life is 0.8 s. The bound on the loop keeps a system that does not finish
  // from hanging the test; the check after it then fails.
  for (int i = 0; i < 60 && !p->finished(); ++i) {
    run.frames(1);
    EXPECT_LE(p->particle_count(), last);  // nothing more is emitted
    last = p->particle_count();
  }
  EXPECT_TRUE(p->finished());
}

TEST_F(ParticleFiles, SizesFarBeyondTheWindowAreClampedWithOneWarning) {
  save("giant.plist", plist(gravity({{"startParticleSize", real(100000)},
                                     {"startParticleSizeVariance", real(10)},
                                     {"finishParticleSize", real(300000)}})));
  auto o = options();
  o.window = {768, 1024};
  HeadlessRun run(o);
  LogLines log;
  auto scene = Scene::create();
  auto p = scene->add_child(ParticleSystem::create("giant.plist"));
  p->set_position(384, 512);
  run.boot(scene);
  ASSERT_TRUE(p->ok());
  EXPECT_EQ(warning_count(), 1);
  ASSERT_EQ(log.lines.size(), 1u);
  // Both sizes are named in the one line, rather than one line for each.
  EXPECT_NE(log.lines[0].find("\"giant.plist\": startParticleSize 100000"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("finishParticleSize 300000"), std::string::npos) << log.lines[0];
  // Twice the longer side of the window: 2 * 1024 = 2048.
  const float limit = 2 * 1024;
  // The limit holds for the size and its variance together, so that the largest random draw stays
  // within it too.
  EXPECT_EQ(p->config().start_size + p->config().start_size_var, limit);
  EXPECT_EQ(p->config().finish_size, limit);
  run.seconds(0.3);
  auto quads = run.quads();
  ASSERT_FALSE(quads.empty());
  // The distance between two neighbouring corners is the side of the square, whatever its
  // rotation. The 0.5 is for rounding.
  for (const Quad& q : quads) EXPECT_LE((q.corner[1] - q.corner[0]).length(), limit + 0.5f);
  // Ordinary sizes are left as they are.
  ParticleConfig c;
  // 2048 is exactly the limit and is still accepted; the warning count below stays at the one from
  // giant.plist.
  EXPECT_TRUE(c.parse(plist(gravity({{"startParticleSize", real(256)}, {"finishParticleSize", real(2048)}})), "x.plist"));
  EXPECT_EQ(c.start_size, 256);
  EXPECT_EQ(c.finish_size, 2048);
  EXPECT_EQ(warning_count(), 1);
}

// "world":[x,y,w,h] of a dumped node, as numbers.
std::vector<float> dumped_box(const std::string& json, const std::string& field) {
  // Reads the first array with that name. Without one the result is empty, so callers assert a
  // size of 4 before they index it. The field goes into the pattern as it is and must hold no
  // regex characters.
  std::smatch m;
  std::regex re("\"" + field + "\":\\[([^\\]]*)\\]");
  std::vector<float> out;
  if (!std::regex_search(json, m, re)) return out;
  std::stringstream ss(m[1].str());
  std::string item;
  while (std::getline(ss, item, ',')) out.push_back(std::stof(item));
  return out;
}

TEST_F(ParticleFiles, DumpsSayWhatTheSystemIsAndBoxItsParticles) {
  HeadlessRun run(options());
  auto scene = Scene::create();
  auto holder = scene->add_child(Node::create());
  // Moved but neither scaled nor turned, so the box in the holder's space is the world box less
  // (100, 50).
  holder->set_position(100, 50);
  auto p = holder->add_child(ParticleSystem::create("gravity.plist"));
  p->set_position(300, 400);
  run.boot(scene);
  // Within the 0.5 s duration, so the system is still emitting and has live particles.
  run.seconds(0.2);
  ASSERT_GT(p->particle_count(), 0u);
  std::string json = dump_node_json(*p);
  EXPECT_NE(json.find("\"kind\":\"particles\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"file\":\"gravity.plist\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"emitting\":true"), std::string::npos) << json;
  // The comma ends the number; without it a count of 2 would also match 20.
  EXPECT_NE(json.find("\"live\":" + std::to_string(p->particle_count()) + ","), std::string::npos) << json;
  // A system made from a config read earlier (shared definitions) still says what it is.
  EXPECT_EQ(ParticleSystem::create(p->config())->file(), "gravity.plist");

  // The world box is the box around the drawn particles; the box is the same in the holder's space.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Quad& q : run.quads())
    for (const Vec2& v : q.corner) {
      // The box starts inside out, so the first corner sets both its lower and its upper edges.
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
  auto world = dumped_box(json, "world");
  auto box = dumped_box(json, "box");
  ASSERT_EQ(world.size(), 4u);
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(world[0], x0, 0.01);
  EXPECT_NEAR(world[1], y0, 0.01);
  EXPECT_NEAR(world[2], x1 - x0, 0.01);
  EXPECT_NEAR(world[3], y1 - y0, 0.01);
  EXPECT_GT(world[3], 16);  // the particles have flown upwards from the emitter
  EXPECT_NEAR(box[0], x0 - 100, 0.01);
  EXPECT_NEAR(box[1], y0 - 50, 0.01);

  // Well past 0.5 s of emission and the 0.5 s the last particle lives.
  run.seconds(2);
  ASSERT_TRUE(p->finished());
  json = dump_node_json(*p);
  EXPECT_NE(json.find("\"emitting\":false"), std::string::npos) << json;
  EXPECT_NE(json.find("\"live\":0,"), std::string::npos) << json;
  auto empty = dumped_box(json, "box");
  ASSERT_EQ(empty.size(), 4u);
  EXPECT_EQ(empty[0], 300);  // the node's own empty box at its place
  EXPECT_EQ(empty[2], 0);
}

TEST_F(ParticleFiles, FiniteSystemFinishesAndAHiddenOneEmitsNothingButLetsItsParticlesRunOut) {
  HeadlessRun run(options());
  auto scene = Scene::create();
  auto burst = scene->add_child(ParticleSystem::create("gravity.plist"));
  auto holder = scene->add_child(Node::create());
  auto endless = holder->add_child(ParticleSystem::create("radius.plist"));
  endless->set_visible(false);
  run.boot(scene);
  run.seconds(0.25);
  // At 100 a second about 25 are out after 0.25 s and none has reached the end of its 0.5 s life.
  // The bounds are wide on purpose of frame rounding.
  EXPECT_GT(burst->particle_count(), 10u);  // rate = 50 / 0.5 s
  EXPECT_LE(burst->particle_count(), 50u);
  EXPECT_TRUE(burst->active());
  // 0.55 s in all: emission ended at 0.5 s, while particles emitted in the last half second are
  // still alive.
  run.seconds(0.3);
  EXPECT_FALSE(burst->active());  // duration passed; the last particles still live
  EXPECT_FALSE(burst->finished());
  // 1.15 s in all, past the 1.0 s at which the last particle emitted dies.
  run.seconds(0.6);
  EXPECT_TRUE(burst->finished());
  // Hidden from the start: nothing emitted in 10 s, however long it waits, and nothing drawn.
  run.seconds(10);
  EXPECT_EQ(endless->particle_count(), 0u);
  EXPECT_TRUE(endless->active());
  for (const Quad& q : run.quads()) EXPECT_NE(q.texture, endless->config().texture.get());
  // Shown, it starts from nothing rather than with a pile saved up while hidden.
  endless->set_visible(true);
  run.frames(1);
  // One frame's worth of emission. Ten seconds saved up at 100 a second would have filled the
  // whole budget of 50 instead.
  EXPECT_LE(endless->particle_count(), 2u);
  run.seconds(0.5);
  const std::size_t shown = endless->particle_count();
  EXPECT_GT(shown, 10u);
  // A hidden parent hides it as well: the live particles go on and die out, no new one comes.
  holder->set_visible(false);
  run.frames(1);
  // The margin of 2 covers what one frame could emit around the change; the check that matters is
  // that the live ones are not cut off at once.
  EXPECT_LE(endless->particle_count(), shown + 2);
  EXPECT_GT(endless->particle_count(), 0u);
  // Much longer than the 0.5 s life span, so any particle left would have been emitted while
  // hidden.
  run.seconds(3);
  EXPECT_EQ(endless->particle_count(), 0u);
  holder->set_visible(true);
  run.seconds(0.5);
  EXPECT_GT(endless->particle_count(), 10u);
}

TEST_F(ParticleFiles, ParticlesStayInWorldSpaceAndScaleWithTheNode) {
  HeadlessRun run(options());
  auto scene = Scene::create();
  auto p = scene->add_child(ParticleSystem::create("embedded.plist"));
  p->set_position(100, 100);
  run.boot(scene);
  run.seconds(0.1);
  auto before = run.quads();
  ASSERT_FALSE(before.empty());
  p->set_position(600, 600);  // moving the emitter leaves emitted particles behind
  // No frame runs between the two readings, so the emitter's position is the one thing that
  // changed and the corners can be compared exactly.
  auto after = run.quads();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0].corner[0], before[0].corner[0]);
  EXPECT_EQ(after[0].blend, (BlendFunc{770, 1}));

  // Added last at an equal z-order, so it is drawn last and quads.back() is one of its particles.
  auto big = scene->add_child(ParticleSystem::create("embedded.plist"));
  big->set_scale(2);
  run.frames(2);
  auto quads = run.quads();
  const Quad& q = quads.back();
  float width = (q.corner[1] - q.corner[0]).length();
  EXPECT_NEAR(width, 32, 0.5);  // 16 px particles at scale 2
}

TEST_F(ParticleFiles, EveryKeyReachesItsMember) {
  HeadlessRun run(options());
  auto e = base_entries(1, 2);
  e = with(e, "maxParticles", real(40));  // integers are often written as reals
  // The values differ from one another so that two mixed-up members would show, and the fractions
  // are exact in binary, so they compare equal as floats.
  for (const auto& [k, v] : Entries{{"angleVariance", real(11)},
                                    {"speedVariance", real(12)},
                                    {"gravityx", real(13)},
                                    {"radialAccelVariance", real(14)},
                                    {"tangentialAccelVariance", real(15)},
                                    {"sourcePositionVariancex", real(16)},
                                    {"sourcePositionVariancey", real(17)},
                                    {"particleLifespanVariance", real(0.25)},
                                    {"startParticleSizeVariance", real(3)},
                                    {"finishParticleSizeVariance", real(4)},
                                    {"rotationStartVariance", real(5)},
                                    {"rotationEndVariance", real(6)},
                                    {"startColorVarianceGreen", real(0.125)},
                                    {"finishColorVarianceAlpha", real(0.375)},
                                    {"finishColorBlue", real(0.5)},
                                    {"maxRadiusVariance", real(7)},
                                    {"minRadiusVariance", real(8)},
                                    {"rotatePerSecondVariance", real(9)},
                                    {"textureImageData", string(base64(gzip(png_)))}})
    e = with(e, k, v);
  ParticleConfig c;
  ASSERT_TRUE(c.parse(plist(e), "inline.plist"));
  EXPECT_EQ(c.max_particles, 40);
  EXPECT_EQ(c.emitter_type, 1);
  EXPECT_EQ(c.duration, 2);
  EXPECT_EQ(c.angle, 90);
  EXPECT_EQ(c.angle_var, 11);
  EXPECT_EQ(c.speed, 100);
  EXPECT_EQ(c.speed_var, 12);
  // y keeps the -50 of the base entries: the two components are read from separate keys.
  EXPECT_EQ(c.gravity, (Vec2{13, -50}));
  EXPECT_EQ(c.radial_accel_var, 14);
  EXPECT_EQ(c.tangential_accel_var, 15);
  EXPECT_EQ(c.source_var, (Vec2{16, 17}));
  EXPECT_EQ(c.lifespan, 0.5f);
  EXPECT_EQ(c.lifespan_var, 0.25f);
  EXPECT_EQ(c.start_size, 16);
  EXPECT_EQ(c.start_size_var, 3);
  EXPECT_EQ(c.finish_size, -1);
  EXPECT_EQ(c.finish_size_var, 4);
  EXPECT_EQ(c.rotation_start_var, 5);
  EXPECT_EQ(c.rotation_end, 90);
  EXPECT_EQ(c.rotation_end_var, 6);
  // Colour components are indexed red, green, blue, alpha: 1 is green here, 3 alpha and 2 blue
  // below.
  EXPECT_EQ(c.start_color_var[1], 0.125f);
  EXPECT_EQ(c.finish_color_var[3], 0.375f);
  EXPECT_EQ(c.finish_color[2], 0.5f);
  EXPECT_EQ(c.max_radius, 100);
  EXPECT_EQ(c.max_radius_var, 7);
  EXPECT_EQ(c.min_radius_var, 8);
  EXPECT_EQ(c.rotate_per_second, 180);
  EXPECT_EQ(c.rotate_per_second_var, 9);
  EXPECT_EQ(c.blend, (BlendFunc{770, 1}));
  // The picture came from textureImageData; these entries name no texture file.
  EXPECT_EQ(c.texture->width(), 8);
  EXPECT_EQ(warning_count() + error_count(), 0);
}

}  // namespace
