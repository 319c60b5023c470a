// The engine's mixer pulled in the test's own thread (exactly, block by block), then from an audio
// thread of its own while the test thread gives commands (run under ThreadSanitizer too).
#include "pw/log.h"
#include "pw/mixer.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include <unistd.h>

namespace pw {
namespace {

// A sound of `frames` frames at a constant level (or a square wave of that level, `period` frames).
std::unique_ptr<Sound> level(std::size_t frames, float value, std::size_t period = 0) {
  auto s = std::make_unique<Sound>();
  s->samples.resize(frames * 2);
  for (std::size_t f = 0; f < frames; ++f) {
    const float v = period && (f / (period / 2)) % 2 ? -value : value;
    s->samples[f * 2] = s->samples[f * 2 + 1] = static_cast<std::int16_t>(std::lrint(v * 32767));
  }
  return s;
}

struct Pull {
  std::vector<float> out;
  float peak(std::size_t from = 0) const {
    float p = 0;
    for (std::size_t i = from * 2; i < out.size(); ++i) p = std::max(p, std::fabs(out[i]));
    return p;
  }
};

Pull pull(Mixer& m, std::size_t frames) {
  Pull p;
  p.out.resize(frames * 2);
  m.mix(p.out.data(), frames);
  return p;
}

constexpr std::size_t kSettled = Mixer::kRampFrames + Mixer::kBlock;  // past any fade

TEST(Mixer, CommandsReachTheVoicesAndFadesEndInExactSilence) {
  Mixer::Options o;
  Mixer m(o);
  auto tone = level(44100, 0.5f);
  const float heard = 0.5f * o.headroom;  // one voice below the ceiling passes as it is

  // Each step: what the game does, then how loud the next settled block is.
  struct Step {
    const char* what;
    std::function<void()> act;
    float expect;
  };
  const Step steps[] = {
      {"nothing plays", [] {}, 0},
      {"an effect", [&] { m.play(7, Mixer::Group::effects, tone.get(), true); }, heard},
      {"paused", [&] { m.pause(7); }, 0},
      {"another id's resume changes nothing", [&] { m.resume(8); }, 0},
      {"resumed", [&] { m.resume(7); }, heard},
      {"effects at half", [&] { m.set_volume(Mixer::Group::effects, 0.5f); }, heard / 2},
      {"the music group's volume is another", [&] { m.set_volume(Mixer::Group::music, 0); }, heard / 2},
      {"suspended", [&] { m.suspend(true); }, 0},
      {"back", [&] { m.suspend(false); }, heard / 2},
      {"stop all effects", [&] { m.stop_group(Mixer::Group::effects); }, 0},
      {"a stopped voice is gone: resuming brings nothing", [&] { m.resume(7); }, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    pull(m, kSettled);
    const Pull p = pull(m, 1024);
    EXPECT_NEAR(p.peak(), s.expect, 1e-3);
    if (s.expect == 0) {
      EXPECT_EQ(p.peak(), 0.0f) << "exact silence";
    }
  }
  EXPECT_EQ(m.voices(), 0u);
  EXPECT_EQ(tone->users.load(), 0) << "the voice let go of its sound";
}

TEST(Mixer, StartsAndStopsRampSoNothingClicks) {
  Mixer m;
  auto tone = level(44100, 1.0f);
  m.play(1, Mixer::Group::effects, tone.get(), true);
  Pull p = pull(m, 2048);
  m.stop(1);
  Pull q = pull(m, 2048);
  p.out.insert(p.out.end(), q.out.begin(), q.out.end());
  float jump = 0;
  for (std::size_t i = 2; i < p.out.size(); i += 2) jump = std::max(jump, std::fabs(p.out[i] - p.out[i - 2]));
  EXPECT_LT(jump, 0.01f) << "a full-scale step would jump by " << Mixer::Options{}.headroom;
}

TEST(Mixer, AnEffectThatEndsOrIsStoppedPausedLetsGoOfItsVoice) {
  Mixer m;
  auto blip = level(300, 0.5f);
  m.play(1, Mixer::Group::effects, blip.get(), false);
  pull(m, 1024);
  EXPECT_EQ(m.voices(), 0u);
  EXPECT_EQ(blip->users.load(), 0);
  EXPECT_EQ(pull(m, 1024).peak(), 0.0f);

  auto tone = level(44100, 0.5f);
  m.play(2, Mixer::Group::effects, tone.get(), true);
  m.play(3, Mixer::Group::effects, tone.get(), true);
  m.pause(2);
  m.pause(3);
  pull(m, kSettled);
  EXPECT_EQ(m.voices(), 2u) << "paused voices hold their place";
  m.stop(2);
  m.stop_group(Mixer::Group::effects);
  pull(m, kSettled);
  EXPECT_EQ(m.voices(), 0u);
  EXPECT_EQ(tone->users.load(), 0);
}

// Many loud voices at once (a tap, a line and a sparkle, and far more): the sum would be many
// times full scale; the limiter keeps every sample under its ceiling, and the voices beyond the
// first pool are all heard.
TEST(Mixer, AnyNumberOfVoicesAndNothingClips) {
  Mixer::Options o;
  o.voices = 4;
  Mixer m(o);
  std::vector<std::unique_ptr<Sound>> sounds;
  for (int i = 0; i < 100; ++i) {
    sounds.push_back(level(44100, 0.9f, 100 + 2 * static_cast<std::size_t>(i)));
    m.play(static_cast<unsigned>(i + 1), Mixer::Group::effects, sounds.back().get(), true);
  }
  const Pull p = pull(m, 44100);
  EXPECT_EQ(m.voices(), 100u);
  EXPECT_LE(p.peak(), o.ceiling + 1e-6f);
  EXPECT_GT(p.peak(), o.ceiling * 0.9f);
  std::vector<std::int16_t> pcm(44100 * 2);
  m.mix(pcm.data(), 44100);
  for (std::int16_t s : pcm) ASSERT_LT(std::abs(int{s}), 32767);
  for (int i = 0; i < 100; ++i) m.stop(static_cast<unsigned>(i + 1));
  pull(m, kSettled);
  EXPECT_EQ(m.voices(), 0u);
}

// A source counting its frames 0 .. n-1: a looping stream must give them again and again, the
// last followed at once by the first.
class Counting final : public SoundSource {
 public:
  explicit Counting(std::size_t n) : n_(n) {}
  std::size_t read(float* out, std::size_t frames) override {
    std::size_t k = 0;
    for (; k < frames && at_ < n_; ++k, ++at_) out[k * 2] = out[k * 2 + 1] = static_cast<float>(at_) / 65536.0f;
    return k;
  }
  bool rewind() override {
    at_ = 0;
    return true;
  }

 private:
  std::size_t n_, at_ = 0;
};

TEST(Mixer, ALoopingStreamJoinsItsEndToItsStart) {
  const std::size_t n = 5000;  // not a multiple of any block
  Stream s(std::make_unique<Counting>(n), true, 2048);
  std::vector<float> got;
  std::vector<float> block(700 * 2);
  while (got.size() < 6 * n * 2) {
    s.pump();
    const std::size_t k = s.pull(block.data(), 700);
    ASSERT_GT(k, 0u);
    got.insert(got.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(k * 2));
  }
  for (std::size_t f = 0; f < got.size() / 2; ++f)
    ASSERT_EQ(got[f * 2], static_cast<float>(f % n) / 65536.0f) << "frame " << f;
  EXPECT_FALSE(s.finished());

  Stream once(std::make_unique<Counting>(n), false, 2048);
  std::size_t total = 0;
  for (int i = 0; i < 100 && !once.finished(); ++i) {
    once.pump();
    total += once.pull(block.data(), 700);
  }
  EXPECT_EQ(total, n);
  EXPECT_TRUE(once.finished());
}

std::shared_ptr<const std::vector<unsigned char>> asset_bytes(const std::string& name) {
  auto bytes = std::make_shared<std::vector<unsigned char>>();
  EXPECT_TRUE(read_sound_bytes(std::string(PW_ASSETS_DIR) + "/" + name, *bytes)) << name;
  return bytes;
}

// The game's music decoded twice round its loop: the seam adds no gap (the encoder's padding is
// dropped) and no step larger than the music's own.
TEST(Mixer, TheMusicLoopsWithoutAGapOrAClick) {
  for (const char* name : {"MAIN SCREEN.mp3", "LEVEL SCREEN.mp3"}) {
    SCOPED_TRACE(name);
    auto bytes = asset_bytes(name);
    auto whole = decode_mp3(bytes, nullptr);
    ASSERT_TRUE(whole);
    const std::size_t n = whole->frames();
    EXPECT_GT(n, 44100u * 8);

    std::string error;
    Stream s(open_mp3(bytes, &error), true);
    std::vector<float> got((n + 4410) * 2), block(1024 * 2);
    std::size_t have = 0;
    while (have < got.size() / 2) {
      s.pump();
      const std::size_t k = std::min(s.pull(block.data(), 1024), got.size() / 2 - have);
      std::copy(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(k * 2), got.begin() + static_cast<std::ptrdiff_t>(have * 2));
      have += k;
    }
    float inner = 0, seam = 0;
    for (std::size_t f = 1; f < have; ++f) {
      const float d = std::fabs(got[f * 2] - got[(f - 1) * 2]);
      if (f == n) seam = d;
      else inner = std::max(inner, d);
    }
    EXPECT_LE(seam, inner) << "the seam steps further than the music ever does";
    // The second time round is the first again, frame for frame.
    for (std::size_t f = 0; f < 4410; ++f) ASSERT_NEAR(got[(n + f) * 2], got[f * 2], 1e-4f) << f;
    // No silence at the seam: the 10 ms around it are as lively as the music's quietest stretch.
    double around = 0;
    for (std::size_t f = n - 220; f < n + 220; ++f) around += std::fabs(got[f * 2]);
    EXPECT_GT(around / 440, 1e-3);
  }
}

TEST(Mixer, OtherRatesAndMonoBecomeStereoAt44100) {
  const auto dir = std::filesystem::temp_directory_path() / ("pw_mixer_rate_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string mp3 = (dir / "tone.mp3").string();
  const std::string make = "sox -V0 -n -r 22050 -c 1 \"" + (dir / "tone.wav").string() +
                           "\" synth 1.0 sine 441 gain -6 && lame --quiet \"" + (dir / "tone.wav").string() + "\" \"" +
                           mp3 + "\"";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "sox and lame are needed to make a 22,050 Hz MP3";
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(read_sound_bytes(mp3, bytes));
  auto sound = decode_mp3(std::make_shared<const std::vector<unsigned char>>(std::move(bytes)), nullptr);
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(sound);
  // One second, and at most the encoder's padding at the lower rate (not trimmed there) after it.
  EXPECT_GE(sound->frames(), 44100u - 2);
  EXPECT_LE(sound->frames(), 44100u + 2 * 2304);
  // Both channels the same, and the 441 Hz sine still 100 samples a period: count the rising
  // zero crossings of a half second in the middle.
  int rising = 0;
  for (std::size_t f = 11025; f < 33075; ++f) {
    EXPECT_EQ(sound->samples[f * 2], sound->samples[f * 2 + 1]);
    rising += sound->samples[(f - 1) * 2] < 0 && sound->samples[f * 2] >= 0;
  }
  EXPECT_NEAR(rising, 220, 2);
}

TEST(MixingDevice, EffectsStayWithinTheirBudgetDroppingTheLeastRecentlyPlayed) {
  const char* names[] = {"good one.mp3", "feeling fresh.mp3", "need shower.mp3", "wow its so cool.mp3"};
  // Measure each decoded size first, then allow about two of them.
  std::size_t sizes[4];
  for (int i = 0; i < 4; ++i) sizes[i] = decode_mp3(asset_bytes(names[i]), nullptr)->bytes();
  MixingAudioDevice::Options o;
  o.worker = false;
  o.effect_budget = sizes[0] + sizes[1] + sizes[2] / 2;
  MixingAudioDevice d(o);
  const std::string dir = std::string(PW_ASSETS_DIR) + "/";
  std::vector<float> out(4096 * 2);
  auto play = [&](unsigned id, int i) {
    ASSERT_TRUE(d.play_effect(id, dir + names[i], false));
  };
  play(1, 0);
  play(2, 1);
  EXPECT_EQ(d.cached_sounds(), 2u);
  d.mixer().mix(out.data(), 4096);
  // Both still play: a third is kept over budget rather than a playing one dropped.
  play(3, 2);
  EXPECT_EQ(d.cached_sounds(), 3u);
  d.stop_all_effects();
  d.mixer().mix(out.data(), 4096);
  // Nothing plays now: the next one drops the oldest until it fits.
  play(4, 3);
  EXPECT_LE(d.cached_bytes(), o.effect_budget);
  EXPECT_LT(d.cached_sounds(), 4u);
  // The newest played are the ones kept: playing the last again decodes nothing more.
  const std::size_t kept = d.cached_bytes();
  play(5, 3);
  EXPECT_EQ(d.cached_bytes(), kept);
}

// On a phone the sounds are entries of the app package: the front resolves them in its asset
// source and the device reads their bytes through it, the music's as well as an effect's.
TEST(MixingDevice, ReadsTheSoundsOfAnAppPackage) {
  const auto apk = std::filesystem::temp_directory_path() / ("pw_mixer_" + std::to_string(::getpid()) + ".apk");
  int code = 0;
  zip_t* z = zip_open(apk.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr) << code;
  for (const char* name : {"good one.mp3", "LEVEL SCREEN.mp3"}) {
    const std::string file = std::string(PW_ASSETS_DIR) + "/" + name;
    ASSERT_GE(zip_file_add(z, (std::string("assets/") + name).c_str(), zip_source_file(z, file.c_str(), 0, -1),
                           ZIP_FL_ENC_UTF_8),
              0);
  }
  ASSERT_EQ(zip_close(z), 0);

  Audio& front = Audio::shared();
  front.set_asset_root(apk.string());
  MixingAudioDevice::Options o;
  o.worker = false;
  auto device = std::make_unique<MixingAudioDevice>(o);
  MixingAudioDevice* d = device.get();
  front.set_device(std::move(device));
  reset_log_counts();
  std::vector<float> out(4410 * 2);
  auto loudest = [&] {
    d->pump();
    d->mixer().mix(out.data(), 4410);
    float p = 0;
    for (float v : out) p = std::max(p, std::fabs(v));
    return p;
  };
  front.play_music("LEVEL SCREEN.mp3");
  EXPECT_GT(loudest(), 0.01f);
  front.stop_music();
  loudest();
  EXPECT_EQ(loudest(), 0.0f);
  front.play_effect("good one.mp3");
  EXPECT_GT(loudest(), 0.05f);
  EXPECT_EQ(warning_count(), 0);
  front.set_device(nullptr);
  front.set_asset_root("");
  std::filesystem::remove(apk);
}

// The audio thread pulls as a sound card would while the game thread plays, pauses, stops and
// streams; ThreadSanitizer watches what they share.
TEST(MixerThreads, AnAudioThreadPullsWhileTheGameGivesCommands) {
  MixingAudioDevice d;  // with its streaming worker
  const std::string dir = std::string(PW_ASSETS_DIR) + "/";
  std::atomic<bool> done{false};
  std::atomic<std::size_t> pulled{0};
  std::atomic<float> loudest{0};
  std::thread audio([&] {
    std::vector<std::int16_t> block(512 * 2);
    while (!done.load()) {
      d.mixer().mix(block.data(), 512);
      pulled += 512;
      int peak = 0;
      for (std::int16_t s : block) peak = std::max(peak, std::abs(int{s}));
      loudest = std::max(loudest.load(), static_cast<float>(peak) / 32767.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  const char* effects[] = {"OTHER  BUTTON.mp3", "good one.mp3", "Partical.mp3", "changes_SHOWER.mp3"};
  for (unsigned id = 1; id <= 400; ++id) {
    if (id % 50 == 1) {
      ASSERT_TRUE(d.play_music(dir + (id % 100 == 1 ? "MAIN SCREEN.mp3" : "LEVEL SCREEN.mp3"), true));
    }
    ASSERT_TRUE(d.play_effect(id, dir + effects[id % 4], id % 4 == 3));
    if (id % 3 == 0) d.pause_effect(id - 1);
    if (id % 5 == 0) d.resume_effect(id - 2);
    if (id % 7 == 0) d.stop_effect(id - 3);
    if (id % 11 == 0) d.set_effects_volume(static_cast<float>(id % 4) / 3);
    if (id % 13 == 0) d.set_music_volume(static_cast<float>(id % 2));
    if (id % 40 == 0) d.stop_all_effects();
    if (id % 90 == 0) d.pause_all();
    if (id % 90 == 5) d.resume_all();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  d.stop_music();
  while (pulled.load() < 44100) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  done = true;
  audio.join();
  EXPECT_GT(loudest.load(), 0.05f);
  EXPECT_LT(loudest.load(), 1.0f);
}

}  // namespace
}  // namespace pw
