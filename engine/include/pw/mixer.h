#pragma once
// The engine's mixer: every platform's sound is made here, and a platform only pulls blocks of it
// from its audio thread (SDL's callback, the phone host's audio track, Web Audio), or a headless
// run mixes it in game time (--audio-out).
//
// Output is fixed: 44,100 Hz stereo. Voices are summed in floating point with headroom, then a
// limiter with an instant attack and a smooth release keeps every sample below full scale, so
// nothing ever clips however many sounds start together.
//
// Threads. One thread gives commands (the game's), one thread mixes (the audio thread); they share
// a single-producer single-consumer ring of commands and a few atomic counters, nothing else.
// mix() never blocks, never allocates and never decodes: sounds arrive decoded (effects) or
// decoded ahead into a ring (streams, filled by pump() on another thread). Memory the audio
// thread has used is freed on the game thread once the audio thread says it let go of it.
#include "pw/audio.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pw {

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// A decoded sound: 44.1 kHz stereo, 16-bit, interleaved. `users` counts the voices reading it, so
// the game thread frees it only once no voice does.
struct Sound {
  std::vector<std::int16_t> samples;
  std::atomic<int> users{0};
  std::size_t frames() const { return samples.size() / kMixChannels; }
  std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};

// Yields 44.1 kHz stereo float frames (the decoder).
class SoundSource {
 public:
  virtual ~SoundSource() = default;
  // Up to `frames` frames into `out`; fewer only at the end (0: nothing more).
  virtual std::size_t read(float* out, std::size_t frames) = 0;
  // Back to the first frame; false when that fails.
  virtual bool rewind() = 0;
};

// A source decoded a little ahead of its playing. pump() decodes (one thread at a time, never the
// audio thread); pull() takes decoded frames (the audio thread). A looping stream goes back to the
// start of its source at its end, sample after sample, so the seam is not heard.
class Stream {
 public:
  Stream(std::unique_ptr<SoundSource> source, bool loop, std::size_t ahead_frames = kMixRate);
  // Decodes until the ring is full or the source is over.
  void pump();
  // Up to `frames` frames into `out` (audio thread). Returns how many there were.
  std::size_t pull(float* out, std::size_t frames);
  // The source is over and every frame of it was pulled.
  bool finished() const;
  // Set by the audio thread once no voice reads the stream any more.
  std::atomic<bool> released{false};

 private:
  std::unique_ptr<SoundSource> source_;
  bool loop_;
  std::size_t capacity_;
  std::vector<float> ring_;
  std::vector<float> chunk_;
  std::atomic<std::uint64_t> written_{0}, read_{0};  // frames, since the start
  std::atomic<bool> ended_{false};
};

class Mixer {
 public:
  enum class Group : std::uint8_t { music, effects };
  struct Options {
    std::size_t commands = 1024;  // ring capacity; more wait on the game thread's side
    std::size_t voices = 32;      // to start with; grows (on the game thread) when needed
    float headroom = 0.6f;        // gain of the sum before the limiter
    float ceiling = 0.89f;        // the limiter keeps every sample at or below this
  };
  Mixer();
  explicit Mixer(Options options);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // ---- the game's thread. `id` names the voice for later commands (several may share one:
  // the music's voices all have id 0).
  void play(unsigned id, Group group, Sound* sound, bool loop);
  void play(unsigned id, Group group, Stream* stream);
  void pause(unsigned id);
  void resume(unsigned id);
  void stop(unsigned id);
  void stop_group(Group group);
  void set_volume(Group group, float volume);  // 0..1, reached over a few milliseconds
  // Everything holds where it is and the output is silent, until unsuspended.
  void suspend(bool on);
  // Hands over commands that found the ring full and frees what the audio thread let go of.
  // Called by every command; also by whoever pumps, so that nothing waits for the next one.
  void flush();

  // ---- the audio thread: fills `frames` frames of interleaved stereo.
  void mix(float* out, std::size_t frames);
  void mix(std::int16_t* out, std::size_t frames);

  // Voices playing or paused (audio thread's count, for tests and benchmarks).
  std::size_t voices() const { return voice_count_.load(std::memory_order_relaxed); }

  static constexpr std::size_t kBlock = 512;      // frames mixed at a time
  static constexpr std::size_t kRampFrames = 220;  // 5 ms fades: starts, pauses and stops never click

 private:
  struct Voice;
  struct Pool;
  struct Command;
  class Ring;

  void send(const Command& c);
  void reserve_voice();
  // Audio thread.
  void apply(const Command& c);
  void stop_voice(Voice& v);
  void mix_block(float* out, std::size_t frames);
  void remove_voice(std::size_t i);

  Options options_;
  std::unique_ptr<Ring> ring_;
  std::mutex send_mutex_;  // between the game thread and a pumping worker; never the audio thread
  std::deque<Command> waiting_;
  std::vector<std::unique_ptr<Pool>> pools_;  // the current one last
  std::size_t capacity_sent_ = 0;
  std::atomic<std::size_t> live_{0};  // voices started and not yet over (game + audio)

  // Audio thread only.
  Pool* pool_ = nullptr;
  std::size_t count_ = 0;
  float volume_[2] = {1, 1};
  float target_volume_[2] = {1, 1};
  bool suspended_ = false;
  float envelope_ = 0;
  float release_ = 0;
  std::vector<float> scratch_;  // a block of stream frames
  std::vector<float> block_;    // a block of the int16 pull
  std::vector<float> group_gain_;  // each group's volume, frame by frame, for the block
  std::atomic<std::size_t> voice_count_{0};
};

// Decoding MP3 (libmpg123) from bytes in memory. Anything not at 44.1 kHz stereo is converted.
// Null, with the decoder's reason in `error`, when the bytes are not a sound it can read.
std::unique_ptr<SoundSource> open_mp3(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string* error);
// A whole sound decoded at once (effects).
std::unique_ptr<Sound> decode_mp3(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string* error);

// The bytes of a sound, by the path the audio front hands devices (the asset source's description
// of the file: in a folder its path, in an archive "archive!/entry"), or any file's path. False when
// it cannot be read.
bool read_sound_bytes(const std::string& path, std::vector<unsigned char>& out);

// What pulls a device's mixer from an audio thread (an SDL device, say); closed before the mixer goes.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
};

// The audio device of every platform: the front's calls become the mixer's commands. Effects are
// decoded when first played (on the calling thread) and kept within a memory budget, the least
// recently played dropped first; music is streamed from its file's bytes, decoded ahead by a
// worker thread (or by whoever calls pump(), when there is no worker).
class MixingAudioDevice final : public AudioDevice {
 public:
  struct Options {
    std::size_t effect_budget = 24u << 20;  // bytes of decoded effects kept
    bool worker = true;                     // false: the caller pumps (headless runs, in game time)
    Mixer::Options mixer;
  };
  MixingAudioDevice();
  explicit MixingAudioDevice(Options options);
  ~MixingAudioDevice() override;
  MixingAudioDevice(const MixingAudioDevice&) = delete;
  MixingAudioDevice& operator=(const MixingAudioDevice&) = delete;

  Mixer& mixer() { return mixer_; }
  // The output pulling the mixer; closed first when the device goes.
  void attach_output(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }
  // Decodes the streams ahead and hands over waiting commands (the worker does this by itself).
  void pump();

  bool play_music(const std::string& path, bool loop) override;
  void stop_music() override;
  void set_music_volume(float volume) override;
  bool play_effect(unsigned id, const std::string& path, bool loop) override;
  void pause_effect(unsigned id) override;
  void resume_effect(unsigned id) override;
  void stop_effect(unsigned id) override;
  void stop_all_effects() override;
  void set_effects_volume(float volume) override;
  void pause_all() override;
  void resume_all() override;

  // Decoded effects kept now, in bytes, and how many files that is.
  std::size_t cached_bytes() const { return cached_bytes_; }
  std::size_t cached_sounds() const;

 private:
  struct Cached {
    std::unique_ptr<Sound> sound;  // null: the file could not be decoded (it is not tried again)
    std::uint64_t used = 0;
  };
  Sound* effect(const std::string& path);
  void evict(const Sound* keep);
  void reap_streams();  // with streams_mutex_ held

  Options options_;
  std::unordered_map<std::string, Cached> effects_;
  std::size_t cached_bytes_ = 0;
  std::uint64_t tick_ = 0;
  std::unordered_map<std::string, std::shared_ptr<const std::vector<unsigned char>>> music_files_;
  std::unordered_map<std::string, bool> music_bad_;
  std::mutex streams_mutex_;
  std::vector<std::unique_ptr<Stream>> streams_;
  // After the sounds and streams: it goes first, letting go of them.
  Mixer mixer_;
  std::mutex worker_mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::thread worker_;
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace pw
