/*
 * Plays music and effects by asset name through a replaceable output device. A play request is
 * resolved to a path, traced, and passed to the device only if the file was found; the other
 * controls go to the device directly. The volumes are kept here as well, so that a new device
 * starts with them. Until a real device is set, a recording one stands in and keeps a bounded list
 * of calls.
 */
#include "pw/audio.h"

#include "pw/asset_path.h"
#include "pw/log.h"
#include "pw/trace.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace pw {

void RecordingAudioDevice::record(AudioRecord r) {
  // When full, the oldest record makes room and is counted in dropped_, so the total number of
  // calls can still be worked out.
  if (records_.size() == kKept) {
    records_.pop_front();
    ++dropped_;
  }
  records_.push_back(std::move(r));
}

bool RecordingAudioDevice::play_music(const std::string& path, bool loop) {
  // The fields are the operation, path, effect id, loop flag and volume; those that don't apply
  // are empty or zero.
  record({"music", path, 0, loop, 0});
  return true;
}
void RecordingAudioDevice::stop_music() { record({"music-stop", {}, 0, false, 0}); }
void RecordingAudioDevice::set_music_volume(float v) { record({"music-volume", {}, 0, false, v}); }
bool RecordingAudioDevice::play_effect(unsigned id, const std::string& path, bool loop) {
  record({"effect", path, id, loop, 0});
  return true;
}
void RecordingAudioDevice::pause_effect(unsigned id) { record({"pause", {}, id, false, 0}); }
void RecordingAudioDevice::resume_effect(unsigned id) { record({"resume", {}, id, false, 0}); }
void RecordingAudioDevice::stop_effect(unsigned id) { record({"stop", {}, id, false, 0}); }
void RecordingAudioDevice::stop_all_effects() { record({"stop-all", {}, 0, false, 0}); }
void RecordingAudioDevice::set_effects_volume(float v) { record({"effects-volume", {}, 0, false, v}); }

Audio& Audio::shared() {
  static Audio audio;
  return audio;
}

Audio::Audio() : device_(std::make_unique<RecordingAudioDevice>()) {}

void Audio::set_device(std::unique_ptr<AudioDevice> device) {
  // Null brings back a recording device, so device_ is never null and the calls below need no
  // check.
  device_ = device ? std::move(device) : std::make_unique<RecordingAudioDevice>();
  device_->set_music_volume(music_volume_);
  device_->set_effects_volume(effects_volume_);
}

bool Audio::resolve(const std::string& file, std::string& path, std::string& used) {
  note_asset_request(file);
  // Each missing file is reported once; a game that asks for it every second stays quiet.
  static std::unordered_set<std::string> reported;
  // Set beforehand because find() leaves it alone when it refuses a name, and the callers trace
  // `used` even on failure.
  used = file;
  if (!source_->find(file, used) || !source_->exists(used)) {
    // insert() tells whether the name is new. The set is keyed by the name asked for, not the
    // language's variant, and is not emptied when the source changes.
    if (reported.insert(file).second) log_warning("audio: missing sound file \"%s\"", file.c_str());
    return false;
  }
  // For a file in an archive this is the archive's location, "!/" and the entry's name, which the
  // device has to understand.
  path = source_->describe(used);
  return true;
}

void Audio::play_music(const std::string& file, bool loop) {
  std::string path, used;
  const bool found = resolve(file, path, used);
  // Traced before the check, so the trace shows what the game asked for even when the file is
  // missing.
  trace("music", {{"op", std::string("play")}, {"file", used}, {"loop", loop}});
  if (!found) return;
  if (!device_->play_music(path, loop)) log_warning("audio: cannot play music \"%s\"", file.c_str());
}

void Audio::stop_music() {
  trace("music", {{"op", std::string("stop")}});
  device_->stop_music();
}

unsigned Audio::play_effect(const std::string& file, bool loop) {
  // An id is used up even if nothing plays, so the caller gets a distinct handle either way. Later
  // calls with it still reach the device, which has to cope with ids it never started.
  unsigned id = next_id_++;
  std::string path, used;
  const bool found = resolve(file, path, used);
  trace("effect", {{"op", std::string("play")}, {"file", used}, {"loop", loop}, {"id", std::int64_t{id}}});
  if (!found) return id;
  if (!device_->play_effect(id, path, loop)) log_warning("audio: cannot play effect \"%s\"", file.c_str());
  return id;
}

void Audio::pause_effect(unsigned id) {
  trace("effect", {{"op", std::string("pause")}, {"id", std::int64_t{id}}});
  device_->pause_effect(id);
}
void Audio::resume_effect(unsigned id) {
  trace("effect", {{"op", std::string("resume")}, {"id", std::int64_t{id}}});
  device_->resume_effect(id);
}
void Audio::stop_effect(unsigned id) {
  trace("effect", {{"op", std::string("stop")}, {"id", std::int64_t{id}}});
  device_->stop_effect(id);
}
void Audio::stop_all_effects() {
  trace("effect", {{"op", std::string("stop-all")}});
  device_->stop_all_effects();
}

void Audio::set_music_volume(float volume) {
  // Clamped before it is stored, so trace, device and a later set_device() see the same value: 1.5
  // becomes 1, -0.2 becomes 0.
  music_volume_ = std::clamp(volume, 0.0f, 1.0f);
  trace("music", {{"op", std::string("volume")}, {"value", double{music_volume_}}});
  device_->set_music_volume(music_volume_);
}

void Audio::set_effects_volume(float volume) {
  effects_volume_ = std::clamp(volume, 0.0f, 1.0f);
  trace("effect", {{"op", std::string("volume")}, {"value", double{effects_volume_}}});
  device_->set_effects_volume(effects_volume_);
}

// Goes straight to the device and, unlike the calls above, leaves no trace.
void Audio::pause_all() { device_->pause_all(); }
void Audio::resume_all() { device_->resume_all(); }

}  // namespace pw
