/*
 * Connects a set of backends to the engine's shared services and detaches some of them again.
 * Fields left empty change nothing, and a decoder is taken only if the texture cache has none yet.
 */
#include "pw/wiring.h"

#include "pw/director.h"
#include "pw/random.h"
#include "pw/settings.h"
#include "pw/texture.h"

namespace pw {

void wire(Backends b) {
  if (b.platform) set_platform(b.platform);
  if (b.host) set_host(b.host);
  TextureCache& tc = TextureCache::shared();
  if (b.decoder && !tc.decoder()) tc.set_decoder(std::move(b.decoder));
  if (b.content) {
    tc.set_asset_source(b.content);
    Audio::shared().set_asset_source(b.content);
  }
  if (b.strict_assets) tc.set_strict(*b.strict_assets);
  if (b.audio) Audio::shared().set_device(std::move(b.audio));
  if (b.seed) seed_random(*b.seed);
  if (b.settings_dir) SettingsStore::shared().open(*b.settings_dir);
  if (b.renderer) Director::shared().set_renderer(b.renderer);
}

// Decoder, content, audio device and settings stay as wire() left them.
void unwire() {
  Director::shared().set_renderer(nullptr);
  set_platform(nullptr);
  set_host(nullptr);
}

}  // namespace pw
