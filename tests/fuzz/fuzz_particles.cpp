// The particle file reader on any text: a config or one warning, never a crash or a hang.
#include "fuzz_support.h"

#include "pw/particles.h"
#include "pw/render.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet_engine();
  pw::ParticleConfig config;
  if (config.parse(fuzz::text(data, size), "fuzz.plist")) {
    auto system = pw::ParticleSystem::create(config);
    // A few steps of simulation and drawing: the values read must be usable, not only readable.
    std::vector<pw::Quad> quads;
    for (int i = 0; i < 5; ++i) {
      system->advance(1.0 / 60);
      quads.clear();
      system->visit(quads, pw::Affine::identity(), 1.0f);
    }
  }
  return 0;
}
