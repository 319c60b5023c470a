// The generated sounds, decoded the way the game plays them: by the engine's mixer's decoder. Every MP3 of the asset folder's manifest must decode, be audible and last as long as its use
// needs: music loops of about ten seconds, tool loops that sound right up to both ends, spoken lines
// long enough to hold all their words.
#include "game_support.h"

#include "pw/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kAssets = PW_ASSETS_DIR;

// The sounds that are not spoken lines, by what the game does with them.
const std::set<std::string> kMusic = {"MAIN SCREEN.mp3", "LEVEL SCREEN.mp3"};
const std::set<std::string> kToolLoops = {"changes_SHOWER.mp3", "spray.mp3"};
const std::set<std::string> kEffects = {
    "OTHER  BUTTON.mp3", "button tap.mp3",    "PLAY  BUTTON.mp3", "Partical.mp3",       "mortine spray.mp3",
    "soap scrub.mp3",    "sponge.mp3",        "towel drag.mp3",   "comb.mp3",           "brush teeth.mp3",
    "neil cutter.mp3",   "shampoo spray.mp3", "dirst pik.mp3",    "pik put in plate.mp3",
};

struct Decoded {
  std::vector<std::int16_t> mono;  // channels averaged
  double seconds = 0;
};

class SoundFiles : public ::testing::Test {
 protected:
  static bool decode(const std::string& name, Decoded& out) {
    std::vector<unsigned char> bytes;
    if (!pw::read_sound_bytes(kAssets + "/" + name, bytes)) return false;
    auto sound = pw::decode_mp3(std::make_shared<const std::vector<unsigned char>>(std::move(bytes)), &error_);
    if (!sound) return false;
    const std::size_t frames = sound->frames();
    out.mono.resize(frames);
    for (std::size_t f = 0; f < frames; ++f)
      out.mono[f] = static_cast<std::int16_t>((sound->samples[f * 2] + sound->samples[f * 2 + 1]) / 2);
    out.seconds = static_cast<double>(frames) / rate_;
    return true;
  }

  static int peak(const Decoded& d) {
    int p = 0;
    for (std::int16_t s : d.mono) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
  }

  // Root mean square of `seconds` of sound starting `from` seconds in.
  static double rms(const Decoded& d, double from, double seconds) {
    const auto begin = static_cast<std::size_t>(std::max(0.0, from) * rate_);
    const auto end = std::min(d.mono.size(), begin + static_cast<std::size_t>(seconds * rate_));
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(d.mono[i]) * d.mono[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
  }

  // Speech has pauses between syllables: somewhere in a line (its ends aside) a 50 ms stretch is
  // under a quarter of its loudest, so a line is not one flat tone or noise.
  static bool pauses_like_speech(const Decoded& d) {
    double quietest = 1e9, loudest = 0;
    for (double t = 0.1; t + 0.05 < d.seconds - 0.1; t += 0.05) {
      const double level = rms(d, t, 0.05);
      quietest = std::min(quietest, level);
      loudest = std::max(loudest, level);
    }
    return quietest < loudest * 0.25;
  }

  static constexpr int rate_ = pw::kMixRate;
  static inline std::string error_;
};

TEST_F(SoundFiles, EverySoundDecodesIsAudibleAndLastsAsLongAsItsUse) {
  const auto names = game_test::listed_assets(".mp3");
  ASSERT_FALSE(names.empty()) << "no .mp3 in " << kAssets << "/manifest.txt";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Decoded d;
    ASSERT_TRUE(decode(name, d)) << error_;
    // A tenth of full scale: far above dither and encoder noise.
    EXPECT_GT(peak(d), 3277);
    if (kMusic.count(name)) {
      EXPECT_GE(d.seconds, 8.0);
      EXPECT_LE(d.seconds, 12.5);
    } else if (kToolLoops.count(name)) {
      // Long enough that the repeat is not heard as a rhythm.
      EXPECT_GE(d.seconds, 1.5);
      EXPECT_LE(d.seconds, 10.0);
    } else {
      EXPECT_GE(d.seconds, 0.05);
      EXPECT_LE(d.seconds, 6.0);
    }
  }
}

// The shower and spray loop for as long as the tool is in hand: silence at either end would be heard
// as a stutter at every repeat.
TEST_F(SoundFiles, ToolLoopsSoundUpToBothEnds) {
  int seen = 0;
  for (const std::string& name : game_test::listed_assets(".mp3")) {
    if (!kToolLoops.count(name)) continue;
    SCOPED_TRACE(name);
    ++seen;
    Decoded d;
    ASSERT_TRUE(decode(name, d)) << error_;
    const double whole = rms(d, 0, d.seconds);
    ASSERT_GT(whole, 500);
    EXPECT_GT(rms(d, 0.005, 0.03), whole * 0.3);
    EXPECT_GT(rms(d, d.seconds - 0.035, 0.03), whole * 0.3);
  }
  EXPECT_EQ(seen, static_cast<int>(kToolLoops.size()));
}

// Each spoken line says its file name's words; a line cut short (the words split apart, or only the
// first of them spoken) is too short for its word count.
TEST_F(SoundFiles, SpokenLinesAreLongEnoughForAllTheirWords) {
  int lines = 0;
  for (const std::string& name : game_test::listed_assets(".mp3")) {
    if (kMusic.count(name) || kToolLoops.count(name) || kEffects.count(name)) continue;
    SCOPED_TRACE(name);
    ++lines;
    int words = 0;
    bool in_word = false;
    for (char c : name.substr(0, name.size() - 4)) {
      if (c != ' ' && !in_word) ++words;
      in_word = c != ' ';
    }
    Decoded d;
    ASSERT_TRUE(decode(name, d)) << error_;
    EXPECT_GE(d.seconds, 0.25 * words + 0.3) << words << " words";
    EXPECT_TRUE(pauses_like_speech(d));
  }
  EXPECT_GT(lines, 0);
}

// Every language's folder says the spoken lines in its own voice: each decodes, is audible, has the
// pauses of speech and stays short enough for the moment it is played in.
TEST_F(SoundFiles, EachLanguageSaysItsLinesAudibly) {
  int folders = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets)) {
    const std::string folder = entry.path().filename().string();
    if (!entry.is_directory() || folder.empty() || folder[0] == '.') continue;
    int lines = 0;
    for (const std::string& name : game_test::listed_assets(".mp3")) {
      if (!std::filesystem::exists(entry.path() / name)) continue;
      SCOPED_TRACE(folder + "/" + name);
      ++lines;
      Decoded d;
      ASSERT_TRUE(decode(folder + "/" + name, d)) << error_;
      EXPECT_GT(peak(d), 3277);
      EXPECT_GE(d.seconds, 0.5);
      EXPECT_LE(d.seconds, 6.0);
      EXPECT_TRUE(pauses_like_speech(d));
    }
    if (lines > 0) ++folders;
  }
  EXPECT_GE(folders, 10) << "language folders with spoken lines";
}

}  // namespace
