// Particle files written by hand: both emitter types, file and embedded textures, finite and
// endless systems, and a malformed file.
#include "pw/headless.h"
#include "pw/sdl_backend.h"
#include "pw/log.h"
#include "pw/particles.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace pw;
namespace fs = std::filesystem;

namespace {

std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
  for (const auto& [k, v] : entries) s += "<key>" + k + "</key>" + v + "\n";
  return s + "</dict></plist>\n";
}
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }
std::string string(const std::string& v) { return "<string>" + v + "</string>"; }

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
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
    out += {c[v >> 18], c[(v >> 12) & 63], c[(v >> 6) & 63], c[v & 63]};
  }
  if (i + 1 == in.size()) {
    unsigned v = in[i] << 16;
    out += {c[v >> 18], c[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == in.size()) {
    unsigned v = (in[i] << 16) | (in[i + 1] << 8);
    out += {c[v >> 18], c[(v >> 12) & 63], c[(v >> 6) & 63], '='};
  }
  return out;
}

std::vector<unsigned char> gzip(const std::string& data) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::vector<unsigned char> out(deflateBound(&zs, data.size()) + 64);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

class ParticleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pw-particles-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    Image dot{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
    ASSERT_TRUE(write_png(dot, (dir_ / "dot.png").string()));
    std::ifstream in(dir_ / "dot.png", std::ios::binary);
    std::stringstream png;
    png << in.rdbuf();

    auto gravity = base_entries(0, 0.5);
    gravity.push_back({"textureFileName", string("dot.png")});
    save("gravity.plist", plist(gravity));
    auto radius = base_entries(1, -1);
    radius.push_back({"textureFileName", string("dot.png")});
    save("radius.plist", plist(radius));
    auto embedded = base_entries(0, -1);
    embedded.push_back({"textureFileName", string("not on disk.png")});
    embedded.push_back({"textureImageData", string(base64(gzip(png.str())))});
    save("embedded.plist", plist(embedded));
    save("truncated.plist", plist(gravity).substr(0, 300));
    auto no_lifespan = base_entries(0, 1);
    no_lifespan.erase(no_lifespan.begin() + 13);
    no_lifespan.push_back({"textureFileName", string("dot.png")});
    save("no lifespan.plist", plist(no_lifespan));
    auto bad_data = base_entries(0, 1);
    bad_data.push_back({"textureImageData", string("!!!not base64!!!")});
    save("bad data.plist", plist(bad_data));
  }
  void TearDown() override { fs::remove_all(dir_); }
  void save(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  HeadlessRun::Options options() {
    HeadlessRun::Options o;
    o.asset_root = dir_.string();
    return o;
  }
  fs::path dir_;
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
  EXPECT_EQ(warning_count(), 0);
  EXPECT_EQ(error_count(), 0);
  auto r = ParticleSystem::create("radius.plist");
  EXPECT_EQ(r->config().emitter_type, 1);
  EXPECT_EQ(r->config().blend, (BlendFunc{770, 1}));
  EXPECT_EQ(r->config().duration, -1);
}

TEST_F(ParticleFiles, MalformedFilesGiveOneWarningAndAnEmptySystem) {
  for (const char* f : {"truncated.plist", "no lifespan.plist", "bad data.plist", "missing.plist"}) {
    HeadlessRun run(options());
    auto scene = Scene::create();
    auto p = scene->add_child(ParticleSystem::create(f));
    run.boot(scene);
    run.seconds(1);
    EXPECT_FALSE(p->ok()) << f;
    EXPECT_EQ(p->particle_count(), 0u) << f;
    EXPECT_TRUE(p->finished()) << f;
    EXPECT_EQ(warning_count(), 1) << f;
    EXPECT_TRUE(run.quads().empty()) << f;
  }
}

TEST_F(ParticleFiles, FiniteSystemFinishesAndEndlessOneKeepsEmittingWhileHidden) {
  HeadlessRun run(options());
  auto scene = Scene::create();
  auto burst = scene->add_child(ParticleSystem::create("gravity.plist"));
  auto endless = scene->add_child(ParticleSystem::create("radius.plist"));
  endless->set_visible(false);
  run.boot(scene);
  run.seconds(0.25);
  EXPECT_GT(burst->particle_count(), 10u);  // rate = 50 / 0.5 s
  EXPECT_LE(burst->particle_count(), 50u);
  EXPECT_TRUE(burst->active());
  run.seconds(0.3);
  EXPECT_FALSE(burst->active());  // duration passed; the last particles still live
  EXPECT_FALSE(burst->finished());
  run.seconds(0.6);
  EXPECT_TRUE(burst->finished());
  run.seconds(10);
  EXPECT_GT(endless->particle_count(), 40u);
  EXPECT_TRUE(endless->active());
  // Hidden: simulated but nothing drawn.
  for (const Quad& q : run.quads()) EXPECT_NE(q.texture, endless->config().texture.get());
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
  auto after = run.quads();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0].corner[0], before[0].corner[0]);
  EXPECT_EQ(after[0].blend, (BlendFunc{770, 1}));

  auto big = scene->add_child(ParticleSystem::create("embedded.plist"));
  big->set_scale(2);
  run.frames(2);
  auto quads = run.quads();
  const Quad& q = quads.back();
  float width = (q.corner[1] - q.corner[0]).length();
  EXPECT_NEAR(width, 32, 0.5);  // 16 px particles at scale 2
}

TEST(ParticleParse, EveryNumberKeyIsRead) {
  HeadlessRun run;
  auto e = base_entries(0, 2);
  e.push_back({"textureImageData", string(base64(gzip(std::string(64, 'x'))))});
  ParticleConfig c;
  // Undecodable picture data is reported through the texture cache, the numbers are still read.
  c.parse(plist(e), "inline.plist");
  EXPECT_EQ(c.duration, 2);
  EXPECT_EQ(c.gravity, (Vec2{0, -50}));
  EXPECT_EQ(c.rotation_end, 90);
  EXPECT_EQ(c.finish_size, -1);
  EXPECT_EQ(c.rotate_per_second, 180);
}

}  // namespace
