// The desktop's sound: an SDL audio device whose callback pulls the engine's mixer. SDL converts
// to whatever the hardware wants; the mixer always gives 44.1 kHz stereo floats.
#include "pw/log.h"
#include "pw/mixer.h"
#include "pw/sdl_backend.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <fcntl.h>

namespace pw {

namespace {

// Standard error goes to /dev/null while it lives: ALSA and others print a screenful on machines
// without a sound card, and the one warning below says all of it.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

class SdlAudioOutput final : public AudioOutput {
 public:
  explicit SdlAudioOutput(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlAudioOutput() override {
    SDL_CloseAudioDevice(device_);  // waits for a callback that is running
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Runs on SDL's audio thread.
  static void pull(void* mixer, Uint8* stream, int len) {
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<float*>(stream),
                                    static_cast<std::size_t>(len) / (sizeof(float) * kMixChannels));
  }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioDevice> make_sdl_audio_device() {
  auto device = std::make_unique<MixingAudioDevice>();
  std::string failed;
  SDL_AudioDeviceID id = 0;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed = SDL_GetError();
    } else {
      SDL_AudioSpec want{};
      want.freq = kMixRate;
      want.format = AUDIO_F32SYS;
      want.channels = kMixChannels;
      want.samples = 1024;
      want.callback = &SdlAudioOutput::pull;
      want.userdata = &device->mixer();
      SDL_AudioSpec got{};
      // No changes allowed: SDL converts for the hardware, the mixer's format stays fixed.
      id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
      if (id == 0) {
        failed = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (id == 0) {
    log_warning("audio: no audio device (%s); sound is off", failed.c_str());
    return nullptr;
  }
  device->attach_output(std::make_unique<SdlAudioOutput>(id));
  SDL_PauseAudioDevice(id, 0);
  return device;
}

}  // namespace pw
