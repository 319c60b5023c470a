// Music and effects through SDL2_mixer. The front chooses effect ids; here they map to mixing
// channels for as long as the sound plays.
#include "pw/log.h"
#include "pw/sdl_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fcntl.h>

namespace pw {

namespace {
constexpr int initial_channels = 16;

std::atomic<bool> silenced{false};

// Runs on the audio thread after mixing.
void silence_if_muted(void*, Uint8* stream, int len) {
  if (silenced.load(std::memory_order_relaxed)) std::fill(stream, stream + len, Uint8{0});
}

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

int mixer_volume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// A decoded file; null when it could not be decoded (kept, so it is tried and reported once).
struct MixerAudioDevice::Chunk {
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

struct MixerAudioDevice::Music {
  Mix_Music* music = nullptr;
  ~Music() {
    if (music) Mix_FreeMusic(music);
  }
};

MixerAudioDevice::MixerAudioDevice() = default;

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
  std::string failed, no_mp3;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failed = SDL_GetError();
    } else {
      // The game's sounds are MP3; WAV needs no decoder library.
      if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) no_mp3 = Mix_GetError();
      if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) failed = Mix_GetError();
      if (!failed.empty()) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (!failed.empty()) {
    log_warning("audio: no audio device (%s); sound is off", failed.c_str());
    return nullptr;
  }
  if (!no_mp3.empty()) log_warning("audio: MP3 decoding is unavailable: %s", no_mp3.c_str());
  std::unique_ptr<MixerAudioDevice> d(new MixerAudioDevice());
  int n = Mix_AllocateChannels(initial_channels);
  d->owner_.assign(static_cast<std::size_t>(n), 0);
  Mix_Volume(-1, d->effects_volume_);
  silenced = false;
  Mix_SetPostMix(silence_if_muted, nullptr);
  return d;
}

void MixerAudioDevice::set_muted(bool on) { silenced = on; }
bool MixerAudioDevice::muted() const { return silenced; }

std::unique_ptr<AudioDevice> make_sdl_audio_device() { return MixerAudioDevice::open(); }

MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  // Chunks and music must go before the device closes.
  chunks_.clear();
  music_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioDevice::play_music(const std::string& path, bool loop) {
  auto [it, inserted] = music_.try_emplace(path, std::make_unique<Music>());
  Music& m = *it->second;
  if (inserted) {
    m.music = Mix_LoadMUS(path.c_str());
    if (!m.music) log_warning("audio: cannot decode music \"%s\": %s", path.c_str(), Mix_GetError());
  }
  if (!m.music) return false;
  music_paused_for_background_ = false;
  if (Mix_PlayMusic(m.music, loop ? -1 : 0) != 0) {
    log_warning("audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
    return false;
  }
  return true;
}

void MixerAudioDevice::stop_music() {
  music_paused_for_background_ = false;
  Mix_HaltMusic();
}

void MixerAudioDevice::set_music_volume(float volume) { Mix_VolumeMusic(mixer_volume(volume)); }

MixerAudioDevice::Chunk* MixerAudioDevice::chunk(const std::string& path) {
  auto [it, inserted] = chunks_.try_emplace(path, std::make_unique<Chunk>());
  Chunk& c = *it->second;
  if (inserted) {
    c.chunk = Mix_LoadWAV(path.c_str());
    if (!c.chunk) log_warning("audio: cannot decode effect \"%s\": %s", path.c_str(), Mix_GetError());
  }
  return &c;
}

void MixerAudioDevice::grow_channels() {
  int n = Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2);
  owner_.resize(static_cast<std::size_t>(n), 0);
  // New channels start at full volume.
  Mix_Volume(-1, effects_volume_);
}

bool MixerAudioDevice::play_effect(unsigned id, const std::string& path, bool loop) {
  Mix_Chunk* c = chunk(path)->chunk;
  if (!c) return false;
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy (paused ones count): make room rather than drop the sound.
    grow_channels();
    channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= static_cast<int>(owner_.size())) {
    log_warning("audio: no channel for effect \"%s\": %s", path.c_str(), Mix_GetError());
    return false;
  }
  // The channel may have belonged to an effect that has finished since.
  if (unsigned previous = owner_[static_cast<std::size_t>(channel)]; previous != 0) channels_.erase(previous);
  owner_[static_cast<std::size_t>(channel)] = id;
  channels_[id] = channel;
  return true;
}

int MixerAudioDevice::channel_of(unsigned id) {
  auto it = channels_.find(id);
  if (it == channels_.end()) return -1;
  int channel = it->second;
  if (owner_[static_cast<std::size_t>(channel)] == id && Mix_Playing(channel)) return channel;
  channels_.erase(it);
  if (owner_[static_cast<std::size_t>(channel)] == id) owner_[static_cast<std::size_t>(channel)] = 0;
  return -1;
}

void MixerAudioDevice::pause_effect(unsigned id) {
  if (int ch = channel_of(id); ch >= 0) Mix_Pause(ch);
}

void MixerAudioDevice::resume_effect(unsigned id) {
  if (int ch = channel_of(id); ch >= 0) {
    paused_for_background_.erase(ch);
    Mix_Resume(ch);
  }
}

void MixerAudioDevice::stop_effect(unsigned id) {
  if (int ch = channel_of(id); ch >= 0) {
    Mix_HaltChannel(ch);
    channels_.erase(id);
    owner_[static_cast<std::size_t>(ch)] = 0;
    paused_for_background_.erase(ch);
  }
}

void MixerAudioDevice::stop_all_effects() {
  Mix_HaltChannel(-1);
  channels_.clear();
  std::fill(owner_.begin(), owner_.end(), 0u);
  paused_for_background_.clear();
}

void MixerAudioDevice::set_effects_volume(float volume) {
  effects_volume_ = mixer_volume(volume);
  Mix_Volume(-1, effects_volume_);
}

void MixerAudioDevice::pause_all() {
  // Only what is audible now is paused, so that coming back does not resume effects the game
  // had paused itself.
  if (Mix_PlayingMusic() && !Mix_PausedMusic()) {
    Mix_PauseMusic();
    music_paused_for_background_ = true;
  }
  for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch) {
    if (Mix_Playing(ch) && !Mix_Paused(ch)) {
      Mix_Pause(ch);
      paused_for_background_.insert(ch);
    }
  }
}

void MixerAudioDevice::resume_all() {
  if (music_paused_for_background_) {
    Mix_ResumeMusic();
    music_paused_for_background_ = false;
  }
  for (int ch : paused_for_background_) Mix_Resume(ch);
  paused_for_background_.clear();
}

}  // namespace pw
