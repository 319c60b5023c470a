// Pictures that claim huge sizes: a 2.7 KB PNG whose header says 32768 x 32768 (4 GB decoded), as
// a file and embedded in a particle file, against decoding an ordinary 256 x 256 picture. Each
// benchmark reports how much the process's peak memory grew while it ran (peak_rss_growth_mb): the
// refusals must cost neither time nor memory.
#include "claiming_png.h"
#include "pw/image.h"
#include "pw/sdl_backend.h"
#include "pw/log.h"
#include "pw/particles.h"
#include "pw/texture.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::vector<std::uint8_t> bytes_of(const std::string& s) { return {s.begin(), s.end()}; }

std::string base64_of_gzip(const std::string& data) {
  z_stream zs{};
  deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string packed(deflateBound(&zs, data.size()) + 64, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(packed.data());
  zs.avail_out = static_cast<uInt>(packed.size());
  deflate(&zs, Z_FINISH);
  packed.resize(zs.total_out);
  deflateEnd(&zs);
  static const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(packed[k]); };
  for (; i + 2 < packed.size(); i += 3) {
    unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
    out += {c[v >> 18], c[(v >> 12) & 63], c[(v >> 6) & 63], c[v & 63]};
  }
  if (i + 1 == packed.size()) out += {c[at(i) >> 2], c[(at(i) & 3) << 4], '=', '='};
  if (i + 2 == packed.size())
    out += {c[at(i) >> 2], c[((at(i) & 3) << 4) | (at(i + 1) >> 4)], c[(at(i + 1) & 15) << 2], '='};
  return out;
}

void report(benchmark::State& state, double peak_before, std::size_t file_bytes) {
  state.counters["peak_rss_growth_mb"] = peak_rss_mb() - peak_before;
  state.counters["file_bytes"] = static_cast<double>(file_bytes);
}

void BM_RefuseOversizedPng(benchmark::State& state) {
  auto decoder = pw::make_picture_decoder();
  const auto png = bytes_of(pw::fixtures::png_claiming(32768, 32768));
  const double before = peak_rss_mb();
  for (auto _ : state) {
    pw::DecodeReport r;
    auto img = decoder->decode_memory(png, &r);
    if (img || r.problem.find("beyond the limit") == std::string::npos) state.SkipWithError("not refused");
    benchmark::DoNotOptimize(img);
  }
  report(state, before, png.size());
}
BENCHMARK(BM_RefuseOversizedPng)->Unit(benchmark::kMicrosecond);

// The whole path of the file from the wild: a particle file with the picture embedded.
void BM_RefuseOversizedParticleFile(benchmark::State& state) {
  // No harness: it would keep every log line of the run, which is memory this does not measure.
  auto& cache = pw::TextureCache::shared();
  cache.set_decoder(pw::make_picture_decoder());
  pw::set_log_to_stderr(false);
  const std::string plist =
      "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>100</integer>"
      "<key>particleLifespan</key><real>1</real><key>textureImageData</key><string>" +
      base64_of_gzip(pw::fixtures::png_claiming(32768, 32768)) + "</string></dict></plist>";
  const double before = peak_rss_mb();
  for (auto _ : state) {
    pw::ParticleConfig config;
    if (config.parse(plist, "huge.plist")) state.SkipWithError("not refused");
    cache.clear();
  }
  pw::set_log_to_stderr(true);
  report(state, before, plist.size());
}
BENCHMARK(BM_RefuseOversizedParticleFile)->Unit(benchmark::kMicrosecond);

// For scale: what decoding an ordinary small picture costs.
void BM_DecodeOrdinaryPng(benchmark::State& state) {
  auto decoder = pw::make_picture_decoder();
  pw::Image img{256, 256, std::vector<std::uint8_t>(256 * 256 * 4, 0)};
  for (std::size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
  const std::string path = "/tmp/pw-bench-ordinary.png";
  pw::write_png(img, path);
  const double before = peak_rss_mb();
  for (auto _ : state) benchmark::DoNotOptimize(decoder->decode_file(path));
  report(state, before, 0);
  std::remove(path.c_str());
}
BENCHMARK(BM_DecodeOrdinaryPng)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
