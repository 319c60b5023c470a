// The engine's mixer on SDL's disk audio driver: SDL's callback pulls the mixer and the output lands
// in a file of raw samples, so what is heard can be read back.
#include "pw/log.h"
#include "pw/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kAssets = PW_ASSETS_DIR;

class DiskAudio : public ::testing::Test {
 protected:
  // Enough output for the mixer to have caught up with a call (a few of SDL's buffers).
  static constexpr std::size_t settle = 64 * 1024;
  // The stretch of output that is then examined.
  static constexpr std::size_t span = 64 * 1024;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("pw_audio_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    output = dir / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Faster than real time, so the tests take moments.
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    device = pw::make_sdl_audio_device();
    ASSERT_TRUE(device);
  }

  void TearDown() override {
    device.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    fs::remove_all(dir);
  }

  std::size_t written() const {
    std::error_code ec;
    auto n = fs::file_size(output, ec);
    return ec ? 0 : static_cast<std::size_t>(n);
  }

  // Lets the audio thread run until the output has reached `bytes`.
  void run_until(std::size_t bytes) {
    for (int i = 0; i < 20000 && written() < bytes; ++i) SDL_Delay(1);
    ASSERT_GE(written(), bytes) << "the disk audio driver stopped writing";
  }

  // The loudest sample written from now on, once the mixer has caught up. The driver writes
  // what the mixer gives (32-bit floats), converted to nothing else.
  float loudness_after_now() {
    std::size_t from = written() + settle;
    run_until(from + span);
    std::ifstream in(output, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<float> samples(span / sizeof(float));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(span));
    EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(span));
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
  }

  static std::string asset(const char* name) { return kAssets + "/" + name; }

  static constexpr float audible = 0.05f;

  fs::path dir, output;
  std::unique_ptr<pw::AudioDevice> device;
};

TEST_F(DiskAudio, AnEffectIsHeardUntilPausedOrStopped) {
  EXPECT_EQ(loudness_after_now(), 0);
  ASSERT_TRUE(device->play_effect(1, asset("changes_SHOWER.mp3"), true));
  EXPECT_GT(loudness_after_now(), audible);
  device->pause_effect(1);
  EXPECT_EQ(loudness_after_now(), 0);
  device->resume_effect(1);
  EXPECT_GT(loudness_after_now(), audible);
  device->stop_effect(1);
  EXPECT_EQ(loudness_after_now(), 0);
  // A stopped id is forgotten: resuming it brings nothing back.
  device->resume_effect(1);
  EXPECT_EQ(loudness_after_now(), 0);
}

TEST_F(DiskAudio, ManyLoudEffectsNeverClipAndStopByTheirIds) {
  const unsigned n = 40;
  for (unsigned id = 1; id <= n; ++id) ASSERT_TRUE(device->play_effect(id, asset("changes_SHOWER.mp3"), true)) << id;
  const float loud = loudness_after_now();
  EXPECT_GT(loud, audible);
  EXPECT_LT(loud, 1.0f);
  device->set_effects_volume(0);
  EXPECT_EQ(loudness_after_now(), 0);
  device->set_effects_volume(1);
  for (unsigned id = 1; id < n; ++id) device->stop_effect(id);
  EXPECT_GT(loudness_after_now(), audible);
  device->stop_effect(n);
  EXPECT_EQ(loudness_after_now(), 0);
}

TEST_F(DiskAudio, MusicLoopsAndTheApplicationPauseSilencesEverything) {
  // A short sound as the music, so that it has looped many times within a second of output.
  ASSERT_TRUE(device->play_music(asset("Partical.mp3"), true));
  run_until(written() + 44100 * 8);
  EXPECT_GT(loudness_after_now(), audible);
  device->set_music_volume(0);
  EXPECT_EQ(loudness_after_now(), 0);
  device->set_music_volume(1);
  ASSERT_TRUE(device->play_effect(1, asset("changes_SHOWER.mp3"), true));
  ASSERT_TRUE(device->play_effect(2, asset("spray.mp3"), true));
  device->pause_effect(2);
  device->pause_all();
  EXPECT_EQ(loudness_after_now(), 0);
  device->resume_all();
  EXPECT_GT(loudness_after_now(), audible);
  // Effect 2 was paused by the game itself and stays paused; only music and effect 1 play.
  device->stop_music();
  device->stop_effect(1);
  EXPECT_EQ(loudness_after_now(), 0);
  device->resume_effect(2);
  EXPECT_GT(loudness_after_now(), audible);
}

TEST_F(DiskAudio, UndecodableFilesPlayNothingAndWarnOnce) {
  std::string junk = (dir / "junk.mp3").string();
  std::ofstream(junk) << "this is not a sound";
  pw::reset_log_counts();
  EXPECT_FALSE(device->play_effect(1, junk, false));
  EXPECT_FALSE(device->play_effect(2, junk, false));
  EXPECT_FALSE(device->play_music(junk, true));
  EXPECT_FALSE(device->play_music(junk, true));
  EXPECT_FALSE(device->play_effect(3, (dir / "missing.mp3").string(), false));
  EXPECT_EQ(pw::warning_count(), 3);
  EXPECT_EQ(loudness_after_now(), 0);
  // The device plays on.
  ASSERT_TRUE(device->play_effect(4, asset("changes_SHOWER.mp3"), false));
  EXPECT_GT(loudness_after_now(), audible);
}

}  // namespace

namespace {

// The dummy driver (a machine without a sound card, in tests) is a device like any other; no device
// at all is null and one warning, and the game then plays silently.
TEST(AudioDeviceFactory, TheDummyDriverOpensAndNoDeviceGivesNullAndOneWarning) {
  struct Case {
    const char* driver;
    bool opens;
  } cases[] = {{"dummy", true}, {"no-such-driver", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    pw::reset_log_counts();
    auto device = pw::make_sdl_audio_device();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device != nullptr, c.opens);
    EXPECT_EQ(pw::warning_count(), c.opens ? 0 : 1);
    if (device) {
      EXPECT_TRUE(device->play_effect(1, kAssets + "/OTHER  BUTTON.mp3", false));
    }
  }
}

}  // namespace
