// --audio-out: the exact mixed sound of a scripted makeover, read back against its trace. The lines
// the trace plays are heard, the sound button's silence and the background's are exact, the music
// joins its seam without a gap or a click, nothing clips; and the trace is the one a run without
// --audio-out writes.
#include "game_support.h"

#include "pw/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

std::vector<std::int16_t> read_wav(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GE(all.size(), 44u);
  if (all.size() < 44) return {};
  std::uint32_t data = 0, rate = 0;
  std::memcpy(&rate, all.data() + 24, 4);
  std::memcpy(&data, all.data() + 40, 4);
  EXPECT_EQ(all.compare(0, 4, "RIFF"), 0);
  EXPECT_EQ(rate, static_cast<std::uint32_t>(kRate));
  EXPECT_EQ(data, all.size() - 44) << "the header's size is the data's";
  std::vector<std::int16_t> samples((all.size() - 44) / 2);
  std::memcpy(samples.data(), all.data() + 44, samples.size() * 2);
  return samples;
}

// Left channel of the frames in [from, to) seconds.
struct Span {
  const std::vector<std::int16_t>& s;
  std::size_t frame(double t) const {
    return std::min(s.size() / 2, static_cast<std::size_t>(std::max(0.0, t) * kRate));
  }
  int peak(double from, double to) const {
    int p = 0;
    for (std::size_t f = frame(from); f < frame(to); ++f)
      p = std::max({p, std::abs(int{s[f * 2]}), std::abs(int{s[f * 2 + 1]})});
    return p;
  }
  int step(double from, double to) const {
    int d = 0;
    for (std::size_t f = std::max<std::size_t>(frame(from), 1); f < frame(to); ++f)
      d = std::max(d, std::abs(s[f * 2] - s[(f - 1) * 2]));
    return d;
  }
  double rms(double from, double to) const {
    double sum = 0;
    const std::size_t a = frame(from), b = frame(to);
    for (std::size_t f = a; f < b; ++f) sum += static_cast<double>(s[f * 2]) * s[f * 2];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0;
  }
};

double number(const game_test::TraceLine& line, const char* key) {
  const std::string k = std::string("\"") + key + "\":";
  const std::size_t at = line.text.find(k);
  return at == std::string::npos ? -1 : std::stod(line.text.substr(at + k.size()));
}

TEST(AudioOut, AScriptedMakeoverSoundsAsItsTraceSays) {
  // Child 1's makeover to the end of the tweezers, then the drawer's sound button off and on, the
  // background and back, and a long rest for the music to come round its seam.
  std::ifstream in(std::string(PW_SCRIPTS_DIR) + "/makeover_child1.txt");
  std::string script, line;
  for (int n = 0; std::getline(in, line) && line.rfind("# ---- lice spray", 0) != 0; ++n) script += line + "\n";
  script +=
      "wait 1\n"
      "tap 50 960\n"  // settings: the drawer folds out
      "wait 2.5\n"
      "tap 50 770\n"  // sound off
      "wait 3\n"
      "tap 50 770\n"  // sound on
      "wait 2\n"
      "background\n"
      "wait 2\n"
      "foreground\n"
      "wait 10\n";
  game_test::Program program("audio-out");
  const fs::path wav = program.dir() / "makeover.wav";
  ASSERT_EQ(program.run_text(script, "--window 768x1024 --strict-assets --audio-out \"" + wav.string() + "\""), 0)
      << program.output();
  const std::string with_sound = game_test::read_text(program.trace_file());
  ASSERT_EQ(program.run_text(script, "--window 768x1024 --strict-assets"), 0) << program.output();
  EXPECT_EQ(with_sound, game_test::read_text(program.trace_file())) << "the trace is the same without --audio-out";

  const std::vector<std::int16_t> samples = read_wav(wav);
  const Span wave{samples};
  const double seconds = static_cast<double>(samples.size() / 2) / kRate;
  const auto trace = game_test::read_trace(program.trace_file());
  ASSERT_FALSE(trace.empty());
  for (std::int16_t s : samples) ASSERT_LT(std::abs(int{s}), 32767) << "a sample clipped";

  // Where a trace time is in the file. Game time stands still in the background while frames,
  // and their sound, go on: the file is 2 s longer from there. What a frame does is heard from the
  // start of that frame's sound, 1/60 s before the time the frame ends at.
  constexpr double kFrame = 1.0 / 60, kBackground = 2.0;
  double shift = 0;
  auto at = [&](const game_test::TraceLine& e) { return e.t + shift - (e.ev == "lifecycle" ? 0 : kFrame); };

  // Silent stretches: the sound button off to on (both volumes 0), and the background.
  struct Quiet {
    double from = -1, to = -1;
  };
  std::vector<Quiet> quiet;
  double music_at = -1;
  std::string music_file;
  bool muted = false, away = false;
  int lines = 0;
  for (const auto& e : trace) {
    if (e.ev == "lifecycle" && e.field("op") != "launch") {
      away = e.field("op") == "background";
      if (away) {
        quiet.push_back({at(e), -1});
      } else {
        shift += kBackground;
        quiet.back().to = at(e);
      }
    }
    if (e.ev == "music" && e.field("op") == "play") {
      music_at = at(e);
      music_file = e.field("file");
    }
    if (e.ev == "effect" && e.field("op") == "volume") {
      const bool now = number(e, "value") == 0;
      if (now && !muted && !away) quiet.push_back({at(e), -1});
      if (!now && muted && !away && quiet.back().to < 0) quiet.back().to = at(e);
      muted = now;
    }
    // A spoken line (every language says it in a folder of its own) is heard over the music.
    if (e.ev == "effect" && e.field("op") == "play" && !muted && !away &&
        fs::exists(fs::path(PW_ASSETS_DIR) / "fr" / e.field("file"))) {
      SCOPED_TRACE(e.text);
      ++lines;
      EXPECT_GT(wave.peak(at(e), at(e) + 0.5), 32767 / 5);
    }
  }
  EXPECT_GE(lines, 5);
  ASSERT_EQ(quiet.size(), 2u) << "the sound button's silence and the background's";
  for (const Quiet& q : quiet) {
    SCOPED_TRACE(q.from);
    ASSERT_GT(q.to, q.from + 1);
    // Just before, sound; after the 5 ms fade, not one sample above zero until it ends.
    EXPECT_GT(wave.peak(q.from - 0.5, q.from), 100);
    EXPECT_EQ(wave.peak(q.from + 0.006, q.to), 0);
    EXPECT_GT(wave.peak(q.to, q.to + 0.5), 100);
  }

  // The music's seams: the track's own length after its start, again and again. Around each the
  // sound steps no further than in the second before it, and there is no hole.
  ASSERT_FALSE(music_file.empty());
  auto bytes = std::make_shared<std::vector<unsigned char>>();
  ASSERT_TRUE(pw::read_sound_bytes((fs::path(PW_ASSETS_DIR) / music_file).string(), *bytes));
  const auto track = pw::decode_mp3(bytes, nullptr);
  ASSERT_TRUE(track);
  const double length = static_cast<double>(track->frames()) / kRate;
  int seams = 0;
  for (double seam = music_at + length; seam + 0.1 < seconds; seam += length) {
    // The background holds the music where it is: from then on its seams come 2 s later.
    if (seam > quiet[1].from) seam += kBackground;
    bool silent = false;
    for (const Quiet& q : quiet) silent = silent || (seam > q.from - 1 && seam < q.to + 0.1);
    if (silent) continue;
    SCOPED_TRACE(seam);
    ++seams;
    EXPECT_LE(wave.step(seam - 0.005, seam + 0.005), std::max(wave.step(seam - 1.0, seam - 0.005), 40));
    EXPECT_GT(wave.rms(seam - 0.005, seam + 0.005), 0.2 * wave.rms(seam - 1.0, seam - 0.005));
  }
  EXPECT_GE(seams, 2);
}

// A sound file that cannot be written is one warning and a failed run; the game plays to its end.
TEST(AudioOut, AnUnwritableFileFailsTheRun) {
  game_test::Program program("audio-out-unwritable");
  const int status = program.run_text("wait 1\n", "--audio-out /proc/no-such-folder/sound.wav");
  EXPECT_NE(status, 0);
  EXPECT_NE(program.output().find("warning: audio-out: cannot write \"/proc/no-such-folder/sound.wav\""),
            std::string::npos)
      << program.output();
  EXPECT_TRUE(fs::exists(program.trace_file()));
}

}  // namespace
