#include "pw/particle_library.h"

#include "pw/texture.h"

namespace pw {

ParticleLibrary& ParticleLibrary::shared() {
  static ParticleLibrary library;
  return library;
}

std::shared_ptr<const ParticleDefinition> ParticleLibrary::get(const std::string& file) {
  // Keyed with the asset root: the same name under another root is another file.
  std::string key = TextureCache::shared().asset_root() + '\n' + file;
  if (auto it = definitions_.find(key); it != definitions_.end()) return it->second;
  auto d = std::make_shared<ParticleDefinition>();
  d->ok = d->config.load(file);
  ++parses_;
  definitions_.emplace(std::move(key), d);
  return d;
}

void ParticleLibrary::clear() {
  definitions_.clear();
  parses_ = 0;
}

}  // namespace pw
