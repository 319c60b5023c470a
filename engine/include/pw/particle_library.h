#pragma once
// Particle definitions read and parsed once per run and shared by every system made from the same
// file: bursts at every tap read nothing. A file that cannot be had is remembered as failed, with
// its one warning given at the first ask.
#include "pw/particles.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace pw {

struct ParticleDefinition {
  ParticleConfig config;  // empty when the file failed
  bool ok = false;
};

class ParticleLibrary {
 public:
  static ParticleLibrary& shared();

  // The definition of `file` (relative to the texture cache's asset root), parsed at the first ask
  // (a scene's build asks for the files its play will burst).
  std::shared_ptr<const ParticleDefinition> get(const std::string& file);

  // Files read and parsed so far.
  std::size_t parse_count() const { return parses_; }
  void clear();

 private:
  std::unordered_map<std::string, std::shared_ptr<const ParticleDefinition>> definitions_;
  std::size_t parses_ = 0;
};

}  // namespace pw
