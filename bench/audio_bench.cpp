// The mixer's cost and the decoder's. Mixing one second of sound (44,100 stereo frames, 16-bit out)
// with 1, 8 and 16 effects playing, against the plainest loop that sums the same voices and
// converts them (no fades, volumes or limiter): counter `core_percent` is the share of one core
// that real-time mixing takes (the goal: under 1 % for 8 voices), `ours_over_plain` the ratio.
// Then the decoding of every sound of the content, all languages (`audio_seconds` decoded, and
// `x_realtime`: seconds of sound per second of decoding).
#include "pw/mixer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using namespace pw;

// The game's loudest effects, decoded once: what voices play.
std::vector<std::unique_ptr<Sound>>& effects() {
  static std::vector<std::unique_ptr<Sound>> sounds = [] {
    std::vector<std::unique_ptr<Sound>> out;
    for (const char* name : {"changes_SHOWER.mp3", "spray.mp3", "soap scrub.mp3", "good one.mp3"}) {
      auto bytes = std::make_shared<std::vector<unsigned char>>();
      if (read_sound_bytes(std::string(PW_ASSETS_DIR) + "/" + name, *bytes)) out.push_back(decode_mp3(bytes, nullptr));
    }
    return out;
  }();
  return sounds;
}

// Each iteration makes one second of sound: its time over one second, in percent.
benchmark::Counter core_percent(const benchmark::State& state) {
  return benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MixOneSecond(benchmark::State& state) {
  const auto voices = static_cast<unsigned>(state.range(0));
  if (effects().size() < 4) return state.SkipWithError("the content's sounds are missing");
  Mixer m;
  for (unsigned v = 0; v < voices; ++v) m.play(v + 1, Mixer::Group::effects, effects()[v % 4].get(), true);
  std::vector<std::int16_t> out(1024 * 2);
  for (auto _ : state) {
    for (std::size_t done = 0; done < 44100; done += 1024) m.mix(out.data(), std::min<std::size_t>(1024, 44100 - done));
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["core_percent"] = core_percent(state);
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

// The plain way: the same voices summed into floats and converted, frame by frame.
void BM_PlainSumOneSecond(benchmark::State& state) {
  const auto voices = static_cast<unsigned>(state.range(0));
  if (effects().size() < 4) return state.SkipWithError("the content's sounds are missing");
  std::vector<std::size_t> pos(voices, 0);
  std::vector<float> sum(1024 * 2);
  std::vector<std::int16_t> out(1024 * 2);
  for (auto _ : state) {
    for (std::size_t done = 0; done < 44100; done += 1024) {
      const std::size_t n = std::min<std::size_t>(1024, 44100 - done);
      std::fill(sum.begin(), sum.end(), 0.0f);
      for (unsigned v = 0; v < voices; ++v) {
        const Sound& s = *effects()[v % 4];
        for (std::size_t f = 0; f < n; ++f) {
          sum[f * 2] += s.samples[pos[v] * 2] * (1.0f / 32768);
          sum[f * 2 + 1] += s.samples[pos[v] * 2 + 1] * (1.0f / 32768);
          if (++pos[v] == s.frames()) pos[v] = 0;
        }
      }
      for (std::size_t i = 0; i < n * 2; ++i)
        out[i] = static_cast<std::int16_t>(std::lrint(std::clamp(sum[i], -1.0f, 1.0f) * 32767));
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["core_percent"] = core_percent(state);
}
BENCHMARK(BM_PlainSumOneSecond)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_DecodeEverySound(benchmark::State& state) {
  std::vector<std::shared_ptr<const std::vector<unsigned char>>> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(PW_ASSETS_DIR)) {
    if (e.path().extension() != ".mp3") continue;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (read_sound_bytes(e.path().string(), *bytes)) files.push_back(std::move(bytes));
  }
  if (files.empty()) return state.SkipWithError("no sounds in the content");
  double seconds = 0;
  for (auto _ : state) {
    std::size_t frames = 0;
    for (const auto& f : files) frames += decode_mp3(f, nullptr)->frames();
    seconds = static_cast<double>(frames) / kMixRate;
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["audio_seconds"] = seconds;
  state.counters["x_realtime"] =
      benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeEverySound)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
