// Sound through SDL2_mixer on SDL's disk audio driver: the mixed output lands in a file of raw
// 16-bit stereo samples, so what is heard can be read back.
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

// Mono 16-bit 44.1 kHz sine.
void write_sine_wav(const fs::path& path, double seconds, double amplitude = 12000) {
  const int rate = 44100;
  auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * std::sin(2 * M_PI * 440.0 * i / rate))));
}

class DiskAudio : public ::testing::Test {
 protected:
  // Enough output for the mixer to have caught up with a call (a few of its 4 KB buffers).
  static constexpr std::size_t settle = 32 * 1024;
  // The stretch of output that is then examined.
  static constexpr std::size_t span = 64 * 1024;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("pw_audio_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    tone = (dir / "tone.wav").string();
    blip = (dir / "blip.wav").string();
    output = dir / "out.raw";
    write_sine_wav(tone, 1.0);
    write_sine_wav(blip, 0.05);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Faster than real time, so the tests take moments.
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    device = pw::MixerAudioDevice::open();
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

  // The loudest sample written from now on, once the mixer has caught up.
  int loudness_after_now() {
    std::size_t from = written() + settle;
    run_until(from + span);
    std::ifstream in(output, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<std::int16_t> samples(span / 2);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(span));
    EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(span));
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
    return peak;
  }

  static constexpr int audible = 3000;

  fs::path dir, output;
  std::string tone, blip;
  std::unique_ptr<pw::MixerAudioDevice> device;
};

TEST_F(DiskAudio, AnEffectIsHeardUntilPausedOrStopped) {
  EXPECT_EQ(loudness_after_now(), 0);
  ASSERT_TRUE(device->play_effect(1, tone, true));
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

TEST_F(DiskAudio, EffectsVolumeZeroIsSilentForPlayingAndLaterEffects) {
  ASSERT_TRUE(device->play_effect(1, tone, true));
  device->set_effects_volume(0);
  EXPECT_EQ(loudness_after_now(), 0);
  // Beyond the first channels too: channels added later start at the volume set.
  for (unsigned id = 2; id < 40; ++id) ASSERT_TRUE(device->play_effect(id, tone, true));
  EXPECT_EQ(loudness_after_now(), 0);
  device->set_effects_volume(1);
  EXPECT_GT(loudness_after_now(), audible);
}

TEST_F(DiskAudio, ManyEffectsAtOnceGetChannelsAndStopByTheirIds) {
  const unsigned n = 40;
  for (unsigned id = 1; id <= n; ++id) ASSERT_TRUE(device->play_effect(id, tone, true)) << id;
  EXPECT_GE(device->channel_count(), static_cast<int>(n));
  // Many loud channels clip, but the mix is far from silent.
  EXPECT_GT(loudness_after_now(), audible);
  for (unsigned id = 1; id < n; ++id) device->stop_effect(id);
  EXPECT_GT(loudness_after_now(), audible);
  device->stop_effect(n);
  EXPECT_EQ(loudness_after_now(), 0);
}

TEST_F(DiskAudio, AFinishedEffectNoLongerOwnsItsChannel) {
  ASSERT_TRUE(device->play_effect(1, blip, false));
  // The blip is over long before this stretch of output.
  EXPECT_EQ(loudness_after_now(), 0);
  // The free channel goes to the next effect, here the blip looping; the old id must not reach it.
  ASSERT_TRUE(device->play_effect(2, blip, true));
  device->stop_effect(1);
  device->pause_effect(1);
  EXPECT_GT(loudness_after_now(), audible);
  device->stop_all_effects();
  EXPECT_EQ(loudness_after_now(), 0);
}

TEST_F(DiskAudio, MusicLoopsAndTheApplicationPauseSilencesEverything) {
  ASSERT_TRUE(device->play_music(blip, true));
  // A looping track is still heard after many times its length.
  run_until(written() + 10 * 44100 * 4 * 5 / 100);
  EXPECT_GT(loudness_after_now(), audible);
  device->set_music_volume(0);
  EXPECT_EQ(loudness_after_now(), 0);
  device->set_music_volume(1);
  ASSERT_TRUE(device->play_effect(1, tone, true));
  ASSERT_TRUE(device->play_effect(2, tone, true));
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
  EXPECT_FALSE(device->play_effect(3, (dir / "missing.wav").string(), false));
  EXPECT_EQ(pw::warning_count(), 3);
  EXPECT_EQ(loudness_after_now(), 0);
  // The device plays on.
  ASSERT_TRUE(device->play_effect(4, tone, false));
  EXPECT_GT(loudness_after_now(), audible);
}

}  // namespace

namespace {

TEST(AudioDeviceFactory, NoDeviceGivesNullAndOneWarning) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  pw::reset_log_counts();
  auto device = pw::make_sdl_audio_device();
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(pw::warning_count(), 1);
}

}  // namespace
