#pragma once
// Sound: one music track at a time and any number of effects known by id. The front (class Audio)
// keeps ids, volumes and the trace; an AudioDevice makes the sound: the engine's mixer (pw/mixer.h,
// pulled by each platform's audio thread), or the headless recorder.
#include "pw/asset_source.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pw {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // `path` is the resolved file path. Return false when the file cannot be opened or decoded.
  virtual bool play_music(const std::string& path, bool loop) = 0;
  virtual void stop_music() = 0;
  virtual void set_music_volume(float volume) = 0;  // 0..1
  // `id` is chosen by the front and unique for the run.
  virtual bool play_effect(unsigned id, const std::string& path, bool loop) = 0;
  virtual void pause_effect(unsigned id) = 0;
  virtual void resume_effect(unsigned id) = 0;
  virtual void stop_effect(unsigned id) = 0;
  virtual void stop_all_effects() = 0;
  virtual void set_effects_volume(float volume) = 0;  // 0..1
  // The whole application went to the background or came back.
  virtual void pause_all() {}
  virtual void resume_all() {}
};

// What the headless device remembers of each call, for tests.
struct AudioRecord {
  std::string op;  // "music", "music-stop", "music-volume", "effect", "pause", "resume", "stop", "stop-all", "effects-volume"
  std::string path;
  unsigned id = 0;
  bool loop = false;
  float value = 0;
};

// Plays nothing and remembers the latest calls: the newest kKept, so an hours-long run does not grow.
class RecordingAudioDevice : public AudioDevice {
 public:
  bool play_music(const std::string& path, bool loop) override;
  void stop_music() override;
  void set_music_volume(float volume) override;
  bool play_effect(unsigned id, const std::string& path, bool loop) override;
  void pause_effect(unsigned id) override;
  void resume_effect(unsigned id) override;
  void stop_effect(unsigned id) override;
  void stop_all_effects() override;
  void set_effects_volume(float volume) override;

  static constexpr std::size_t kKept = 1024;
  const std::deque<AudioRecord>& records() const { return records_; }
  std::size_t dropped() const { return dropped_; }  // older calls no longer kept
  void clear() {
    records_.clear();
    dropped_ = 0;
  }

 private:
  void record(AudioRecord r);

  std::deque<AudioRecord> records_;
  std::size_t dropped_ = 0;
};

class Audio {
 public:
  static Audio& shared();

  // Not owned by callers: the front keeps the device. Null installs a RecordingAudioDevice.
  void set_device(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *device_; }
  // Where sounds are read: a folder, or a zip archive (see AssetSource::open). Devices are handed the
  // source's describe() of a file (in a folder, its path); one that decodes from bytes reads them
  // with asset_source().read(), which works for archives too.
  void set_asset_root(const std::string& root) { set_asset_source(AssetSource::open(root)); }
  void set_asset_source(std::shared_ptr<const AssetSource> source) {
    source_ = source ? std::move(source) : AssetSource::open("");
  }
  const AssetSource& asset_source() const { return *source_; }

  void play_music(const std::string& file, bool loop = true);
  void stop_music();
  // Returns the effect's id, unique for the run (also when the file is missing: then nothing plays).
  unsigned play_effect(const std::string& file, bool loop = false);
  void pause_effect(unsigned id);
  void resume_effect(unsigned id);
  void stop_effect(unsigned id);
  void stop_all_effects();
  void set_music_volume(float volume);
  void set_effects_volume(float volume);
  float music_volume() const { return music_volume_; }
  float effects_volume() const { return effects_volume_; }
  void pause_all();
  void resume_all();

 private:
  Audio();
  // The path to open and the name the trace shows (the language's own file when there is one).
  bool resolve(const std::string& file, std::string& path, std::string& used);

  std::unique_ptr<AudioDevice> device_;
  std::shared_ptr<const AssetSource> source_ = AssetSource::open("");
  unsigned next_id_ = 1;
  float music_volume_ = 1;
  float effects_volume_ = 1;
};

}  // namespace pw
