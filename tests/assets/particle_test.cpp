// The generated particle files, read twice: by the engine's loader exactly as the game creates them,
// and as plain XML to check that every key is there with a value that makes sense. Then each system
// is run to see that it behaves as its use needs: the ones the game shows and hides run forever, the
// ones it creates on demand burst and end.
#include "game_support.h"

#include "pw/sdl_backend.h"
#include "pw/log.h"
#include "pw/particles.h"
#include "pw/texture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kAssets = PW_ASSETS_DIR;

// key -> text of the value element, from the plist's top dict.
std::map<std::string, std::string> plist_values(const std::string& file) {
  std::map<std::string, std::string> out;
  pugi::xml_document doc;
  if (!doc.load_file((kAssets + "/" + file).c_str())) return out;
  const pugi::xml_node dict = doc.child("plist").child("dict");
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
    if (pugi::xml_node value = key.next_sibling()) out[key.text().as_string()] = value.text().as_string();
  return out;
}

// How the game uses each system: made once and shown or hidden (so it must never end), or created
// for a moment where something happens (so it must end by itself).
const std::map<std::string, bool> kRunsForever = {
    {"note_lightBlue.plist", true},
    {"note_green.plist", true},
    {"note_pink.plist", true},
    {"Tool_completed_2.plist", true},
    {"spray_particles_changes.plist", true},
    {"shower_view1_particle.plist", true},
    {"legclinnerparticles.plist", true},
    {"brushSparkles.plist", true},
    {"Play_btn_particale.plist", false},
    {"mainMenuSelectingSceneBehindButton.plist", false},
    {"endScene.plist", false},
    {"Dressup_Particle.plist", false},
    {"curedParticles.plist", false},
};

class ParticleFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto& cache = pw::TextureCache::shared();
    cache.set_decoder(pw::make_picture_decoder());
    cache.set_asset_root(kAssets);
    cache.set_strict(true);  // a texture that cannot be loaded counts as an error
  }
  void SetUp() override {
    names_ = game_test::listed_assets(".plist");
    ASSERT_FALSE(names_.empty()) << "no .plist in " << kAssets << "/manifest.txt";
  }
  std::vector<std::string> names_;
};

TEST_F(ParticleFiles, EveryFileLoadsInTheEngineWithoutAWarning) {
  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    const int warnings = pw::warning_count(), errors = pw::error_count();
    auto system = pw::ParticleSystem::create(name);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->ok());
    EXPECT_EQ(pw::warning_count(), warnings);
    EXPECT_EQ(pw::error_count(), errors);
    ASSERT_NE(system->config().texture, nullptr);
    EXPECT_FALSE(system->config().texture->is_placeholder());
  }
}

// The "no warning" above means something only if the loader does warn about a broken file.
TEST_F(ParticleFiles, ATruncatedCopyIsRefusedWithOneWarning) {
  std::string text = game_test::read_text(kAssets + "/" + names_.front());
  ASSERT_GT(text.size(), 100u);
  text.resize(text.size() / 2);
  const int warnings = pw::warning_count();
  pw::ParticleConfig config;
  EXPECT_FALSE(config.parse(text, names_.front()));
  EXPECT_EQ(pw::warning_count(), warnings + 1);
}

struct Range {
  const char* key;
  double low, high;
};

TEST_F(ParticleFiles, EveryKeyIsPresentWithASensibleValue) {
  // Sizes, speeds and distances in points of the 768 x 1024 grid; angles in degrees.
  const std::vector<Range> ranges = {
      {"maxParticles", 1, 1000},
      {"emitterType", 0, 1},
      {"angle", -360, 360},
      {"angleVariance", 0, 360},
      {"speed", 0, 2000},
      {"speedVariance", 0, 2000},
      {"gravityx", -3000, 3000},
      {"gravityy", -3000, 3000},
      {"radialAcceleration", -3000, 3000},
      {"radialAccelVariance", 0, 3000},
      {"tangentialAcceleration", -3000, 3000},
      {"tangentialAccelVariance", 0, 3000},
      {"sourcePositionVariancex", 0, 768},
      {"sourcePositionVariancey", 0, 1024},
      {"particleLifespan", 0.05, 10},
      {"particleLifespanVariance", 0, 10},
      {"startParticleSize", 1, 256},
      {"startParticleSizeVariance", 0, 256},
      {"finishParticleSize", -1, 256},
      {"finishParticleSizeVariance", 0, 256},
      {"rotationStart", -720, 720},
      {"rotationStartVariance", 0, 720},
      {"rotationEnd", -720, 720},
      {"rotationEndVariance", 0, 720},
      {"maxRadius", 0, 1024},
      {"maxRadiusVariance", 0, 1024},
      {"minRadius", 0, 1024},
      {"minRadiusVariance", 0, 1024},
      {"rotatePerSecond", -1440, 1440},
      {"rotatePerSecondVariance", 0, 1440},
  };
  static const std::vector<std::string> kColours = {"startColor", "startColorVariance", "finishColor",
                                                    "finishColorVariance"};
  std::vector<std::string> colour_keys;
  for (const std::string& prefix : kColours)
    for (const char* component : {"Red", "Green", "Blue", "Alpha"}) colour_keys.push_back(prefix + component);

  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    const auto values = plist_values(name);
    ASSERT_FALSE(values.empty()) << "not a plist dict";
    auto number = [&](const std::string& key) {
      const auto it = values.find(key);
      if (it == values.end()) {
        ADD_FAILURE() << "missing " << key;
        return std::nan("");
      }
      char* end = nullptr;
      const double v = std::strtod(it->second.c_str(), &end);
      if (end == it->second.c_str() || *end != '\0') ADD_FAILURE() << key << " is not a number: " << it->second;
      return v;
    };
    for (const Range& r : ranges) {
      const double v = number(r.key);
      EXPECT_TRUE(v >= r.low && v <= r.high) << r.key << " = " << v;
    }
    for (const std::string& key : colour_keys) {
      const double v = number(key);
      EXPECT_TRUE(v >= 0 && v <= 1) << key << " = " << v;
    }
    const double duration = number("duration");
    EXPECT_TRUE(duration == -1 || (duration > 0 && duration <= 10)) << "duration " << duration;
    const double finish = number("finishParticleSize");
    EXPECT_TRUE(finish == -1 || finish >= 0) << "finishParticleSize " << finish;
    // Every particle lives a while and starts visible.
    EXPECT_LT(number("particleLifespanVariance"), number("particleLifespan"));
    EXPECT_LT(number("startParticleSizeVariance"), number("startParticleSize"));
    EXPECT_GT(number("startColorAlpha") - number("startColorVarianceAlpha"), 0.2);
    // Particles go somewhere: a gravity emitter moves them or spreads them, a radius emitter needs a radius.
    if (number("emitterType") == 1) {
      EXPECT_GT(number("maxRadius") + number("minRadius"), 0);
    } else {
      EXPECT_GT(number("speed") + std::abs(number("gravityx")) + std::abs(number("gravityy")) +
                    number("sourcePositionVariancex") + number("sourcePositionVariancey"),
                0);
    }
    // GL blend factors: zero, one, or one of the colour and alpha factors 0x300 to 0x308.
    for (const char* key : {"blendFuncSource", "blendFuncDestination"}) {
      const double v = number(key);
      EXPECT_TRUE(v == 0 || v == 1 || (v >= 0x300 && v <= 0x308)) << key << " = " << v;
    }
    EXPECT_EQ(values.count("textureFileName"), 1u);
  }
}

std::vector<std::uint8_t> from_base64(const std::string& text) {
  std::vector<std::uint8_t> out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '+') v = 62;
    if (c == '/') v = 63;
    if (v < 0) continue;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  return out;
}

// Gzip only (the format's embedded textures are gzipped); empty when the data is not a gzip stream.
std::vector<std::uint8_t> gunzip(const std::vector<std::uint8_t>& in) {
  std::vector<std::uint8_t> out;
  z_stream zs{};
  if (in.size() < 2 || in[0] != 0x1f || in[1] != 0x8b || inflateInit2(&zs, 15 + 16) != Z_OK) return out;
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = static_cast<uInt>(in.size());
  std::uint8_t buf[8192];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) out.clear();
  return out;
}

TEST_F(ParticleFiles, TexturesAreShippedFilesOrEmbeddedPictures) {
  int embedded = 0, named = 0;
  auto decoder = pw::make_picture_decoder();
  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    const auto values = plist_values(name);
    const auto data = values.find("textureImageData");
    if (data != values.end() && !data->second.empty()) {
      ++embedded;
      const auto png = gunzip(from_base64(data->second));
      ASSERT_GT(png.size(), 8u) << "textureImageData is not base64 of a gzip";
      EXPECT_EQ(std::string(png.begin(), png.begin() + 4), "\x89PNG");
      const auto image = decoder->decode_memory(png);
      ASSERT_TRUE(image.has_value());
      EXPECT_GT(image->width, 0);
      EXPECT_GT(image->height, 0);
    } else {
      ++named;
      const auto file = values.find("textureFileName");
      ASSERT_NE(file, values.end());
      ASSERT_FALSE(file->second.empty());
      EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/" + file->second)) << file->second;
      EXPECT_TRUE(decoder->decode_file(kAssets + "/" + file->second).has_value()) << file->second;
    }
  }
  // The game's own content exercises both ways of giving a texture.
  EXPECT_GT(embedded, 0);
  EXPECT_GT(named, 0);
}

TEST_F(ParticleFiles, ShownAndHiddenSystemsRunForeverAndBurstsEnd) {
  constexpr double kStep = 1.0 / 60;
  for (const std::string& name : names_) {
    SCOPED_TRACE(name);
    const auto use = kRunsForever.find(name);
    ASSERT_NE(use, kRunsForever.end()) << "no known use for this file";
    auto system = pw::ParticleSystem::create(name);
    ASSERT_TRUE(system->ok());
    const auto& config = system->config();
    std::size_t most = 0;
    if (use->second) {
      EXPECT_EQ(config.duration, -1);
      // Hidden for a long stretch and shown again: still emitting, with particles to see.
      system->set_visible(false);
      for (double t = 0; t < 20; t += kStep) system->advance(kStep);
      system->set_visible(true);
      for (double t = 0; t < 1; t += kStep) {
        system->advance(kStep);
        most = std::max(most, system->particle_count());
      }
      EXPECT_TRUE(system->active());
      EXPECT_GE(system->particle_count(), 1u);
    } else {
      EXPECT_GT(config.duration, 0);
      EXPECT_LE(config.duration, 2);
      const double limit = config.duration + config.lifespan + config.lifespan_var + 0.5;
      double t = 0;
      for (; t < limit && !system->finished(); t += kStep) {
        system->advance(kStep);
        most = std::max(most, system->particle_count());
      }
      EXPECT_TRUE(system->finished()) << "still running after " << t << " s";
      // A burst meant to be noticed: a good handful of particles at once.
      EXPECT_GE(most, 15u);
    }
    EXPECT_GE(most, 1u);
    EXPECT_LE(most, static_cast<std::size_t>(config.max_particles));
  }
}

}  // namespace
