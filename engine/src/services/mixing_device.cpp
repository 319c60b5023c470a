/*
 * Plays music and effects through the mixer, finding, decoding and caching the files and keeping
 * the decoded data alive while voices use it. Music is streamed: pump(), run by the optional
 * worker, decodes ahead and discards streams the mixer has released. Effects are decoded whole and
 * kept within a byte budget by dropping the least recently used idle ones. The caches have no
 * lock, so play calls must come from one thread; the stream list is shared with the worker and has
 * its own mutex.
 */
#include "pw/asset_source.h"
#include "pw/log.h"
#include "pw/mixer.h"

#include <chrono>
#include <cstdio>

namespace pw {

namespace {
constexpr unsigned kMusicId = 0;  // effect ids start at 1
// How often the worker decodes ahead: far inside the second each stream holds.
constexpr auto kPumpInterval = std::chrono::milliseconds(10);

std::shared_ptr<const std::vector<unsigned char>> read_bytes(const std::string& path) {
  auto bytes = std::make_shared<std::vector<unsigned char>>();
  if (!read_sound_bytes(path, *bytes)) return nullptr;
  return bytes;
}
}  // namespace

bool read_sound_bytes(const std::string& path, std::vector<unsigned char>& out) {
  // The front hands devices the asset source's description of a file: read such a one through
  // the source (a folder, or the app package's zip archive); any other path is a file.
  const AssetSource& source = Audio::shared().asset_source();
  const std::string root = source.describe("");
  // The description of the empty path serves as the prefix: with a root of "data/", "data/a.mp3"
  // is read from the source as "a.mp3".
  if (!root.empty() && path.compare(0, root.size(), root) == 0) {
    std::string why;
    if (auto bytes = source.read(path.substr(root.size()), why)) {
      out.assign(bytes->begin(), bytes->end());
      return true;
    }
    // Inside an archive there is no plain file to fall back on. With a folder source, the path is
    // still tried as a file below.
    if (source.is_archive()) return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  unsigned char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.insert(out.end(), buffer, buffer + n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

MixingAudioDevice::MixingAudioDevice() : MixingAudioDevice(Options{}) {}

MixingAudioDevice::MixingAudioDevice(Options options) : options_(options), mixer_(options.mixer) {
  // Without the worker nothing here calls pump() again, so the owner must do so often enough to
  // keep streams filled and waiting commands moving.
  if (options_.worker) {
    worker_ = std::thread([this] {
      std::unique_lock lock(worker_mutex_);
      while (!quit_) {
        // Decoding runs without worker_mutex_, which guards only quit_, so the destructor can set
        // the flag during a pump.
        lock.unlock();
        pump();
        lock.lock();
        wake_.wait_for(lock, kPumpInterval, [this] { return quit_; });
      }
    });
  }
}

MixingAudioDevice::~MixingAudioDevice() {
  output_.reset();  // no more pulls
  if (worker_.joinable()) {
    {
      std::lock_guard lock(worker_mutex_);
      // Set under the mutex, so the change cannot slip between the worker's check of quit_ and its
      // wait and leave it asleep until the interval ends.
      quit_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
}

void MixingAudioDevice::pump() {
  {
    std::lock_guard lock(streams_mutex_);
    for (auto& s : streams_)
      if (!s->released.load(std::memory_order_acquire)) s->pump();
    reap_streams();
  }
  mixer_.flush();
}

// The caller must hold streams_mutex_.
void MixingAudioDevice::reap_streams() {
  std::erase_if(streams_, [](const std::unique_ptr<Stream>& s) { return s->released.load(std::memory_order_acquire); });
}

// The compressed bytes stay in music_files_, so replaying a track does not read its file again. A
// path that fails is remembered in music_bad_, so later calls return false without another attempt
// or warning.
bool MixingAudioDevice::play_music(const std::string& path, bool loop) {
  if (music_bad_.count(path)) return false;
  auto& bytes = music_files_[path];
  if (!bytes) bytes = read_bytes(path);
  std::string error = "cannot be read";
  std::unique_ptr<SoundSource> source = bytes ? open_mp3(bytes, &error) : nullptr;
  if (!source) {
    log_warning("audio: cannot decode music \"%s\": %s", path.c_str(), error.c_str());
    music_bad_[path] = true;
    music_files_.erase(path);
    return false;
  }
  auto stream = std::make_unique<Stream>(std::move(source), loop);
  // The first second is there before the track starts, so it starts at once.
  stream->pump();
  // The stop must come before the play, as it would otherwise stop the new track too. The old one
  // fades out while the new one fades in.
  mixer_.stop_group(Mixer::Group::music);
  mixer_.play(kMusicId, Mixer::Group::music, stream.get());
  std::lock_guard lock(streams_mutex_);
  reap_streams();
  streams_.push_back(std::move(stream));
  return true;
}

void MixingAudioDevice::stop_music() { mixer_.stop_group(Mixer::Group::music); }
void MixingAudioDevice::set_music_volume(float volume) { mixer_.set_volume(Mixer::Group::music, volume); }

Sound* MixingAudioDevice::effect(const std::string& path) {
  auto [it, inserted] = effects_.try_emplace(path);
  Cached& c = it->second;
  c.used = ++tick_;
  // The entry exists even after a failed decode, with a null sound, so a bad file is tried and
  // warned about once.
  if (!inserted) return c.sound.get();
  std::string error = "cannot be read";
  auto bytes = read_bytes(path);
  if (bytes) c.sound = decode_mp3(bytes, &error);
  if (!c.sound) {
    log_warning("audio: cannot decode effect \"%s\": %s", path.c_str(), error.c_str());
    return nullptr;
  }
  cached_bytes_ += c.sound->bytes();
  // The new sound has no users yet, so without being named here it could be evicted before it is
  // played.
  evict(c.sound.get());
  return c.sound.get();
}

// With a budget of 100 and sounds of 60 and 50 bytes, the total of 110 drops the older if idle.
// Failed entries hold no bytes and are skipped. The sound just loaded stays even if it exceeds the
// budget by itself.
void MixingAudioDevice::evict(const Sound* keep) {
  while (cached_bytes_ > options_.effect_budget) {
    // The least recently played sound that no voice is reading.
    auto oldest = effects_.end();
    for (auto it = effects_.begin(); it != effects_.end(); ++it) {
      const Sound* s = it->second.sound.get();
      if (!s || s == keep || s->users.load(std::memory_order_acquire) > 0) continue;
      if (oldest == effects_.end() || it->second.used < oldest->second.used) oldest = it;
    }
    if (oldest == effects_.end()) return;  // all in use: over budget until some end
    cached_bytes_ -= oldest->second.sound->bytes();
    effects_.erase(oldest);
  }
}

std::size_t MixingAudioDevice::cached_sounds() const {
  std::size_t n = 0;
  for (const auto& [path, c] : effects_) n += c.sound != nullptr;
  return n;
}

bool MixingAudioDevice::play_effect(unsigned id, const std::string& path, bool loop) {
  Sound* sound = effect(path);
  if (!sound) return false;
  mixer_.play(id, Mixer::Group::effects, sound, loop);
  return true;
}

void MixingAudioDevice::pause_effect(unsigned id) { mixer_.pause(id); }
void MixingAudioDevice::resume_effect(unsigned id) { mixer_.resume(id); }
void MixingAudioDevice::stop_effect(unsigned id) { mixer_.stop(id); }
void MixingAudioDevice::stop_all_effects() { mixer_.stop_group(Mixer::Group::effects); }
void MixingAudioDevice::set_effects_volume(float volume) { mixer_.set_volume(Mixer::Group::effects, volume); }
void MixingAudioDevice::pause_all() { mixer_.suspend(true); }
void MixingAudioDevice::resume_all() { mixer_.suspend(false); }

}  // namespace pw
