// Sound in the browser: the engine's mixer, pulled in blocks by the page's Web Audio output
// (page.js). The page asks through pw_web_mix for the frames its queue is short of; here the
// music is decoded ahead and the mixer fills a buffer the page copies out.
#include "pw/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace pw {

namespace {

struct WebAudio {
  MixingAudioDevice* device = nullptr;
  std::vector<float> block;  // interleaved stereo, the page copies it out
};

WebAudio& web_audio() {
  static WebAudio a;
  return a;
}

}  // namespace

MixingAudioDevice* install_web_audio() {
  MixingAudioDevice::Options options;
  options.worker = false;  // no threads here: streams are decoded ahead when the page pulls
  auto device = std::make_unique<MixingAudioDevice>(options);
  MixingAudioDevice* kept = device.get();
  web_audio().device = kept;
  Audio::shared().set_device(std::move(device));
  return kept;
}

}  // namespace pw

extern "C" {

// Mixes `frames` frames of interleaved stereo at 44.1 kHz and returns where they are (valid until
// the next call); null without a device.
EMSCRIPTEN_KEEPALIVE float* pw_web_mix(int frames) {
  pw::WebAudio& a = pw::web_audio();
  if (!a.device || frames <= 0) return nullptr;
  frames = std::min(frames, 16384);
  a.block.resize(static_cast<std::size_t>(frames) * pw::kMixChannels);
  a.device->pump();
  a.device->mixer().mix(a.block.data(), static_cast<std::size_t>(frames));
  return a.block.data();
}

}  // extern "C"
