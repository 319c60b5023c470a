/*
 * Mixes in-memory sounds and streamed sources into stereo blocks without a lock on the audio
 * thread. Control calls become commands in a ring, which mix_block() empties before it touches the
 * voices, so no other thread changes voice state while mixing runs. Streams pass samples through a
 * second lock-free ring, filled ahead by pump() and drained by pull(). Sounds and streams are
 * owned elsewhere: a user count and a released flag tell the owner when the mixer has let go.
 * flush() needs regular calls, to deliver commands that found the ring full and to free outgrown
 * pools.
 */
#include "pw/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pw {

namespace {
// Change per frame for fades and group volumes: a full swing between 0 and 1 takes kRampFrames
// frames, a half swing half as many.
constexpr float kFadeStep = 1.0f / static_cast<float>(Mixer::kRampFrames);
// The limiter lets go of its gain reduction with this time constant.
constexpr float kReleaseSeconds = 0.08f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Streams

Stream::Stream(std::unique_ptr<SoundSource> source, bool loop, std::size_t ahead_frames)
    : source_(std::move(source)), loop_(loop), capacity_(std::max<std::size_t>(ahead_frames, 1024)),
      ring_(capacity_ * kMixChannels), chunk_(1024 * kMixChannels) {}

// The producer side, for one thread at a time. It decodes until the ring is full or the source
// ends. written_ and read_ count frames since the start and never wrap to the ring's size; only
// the index does. With a capacity of 1024, written 1500 and read 1000, 500 frames are held, there
// is room for 524, and the next frame goes to slot 476.
void Stream::pump() {
  if (ended_.load(std::memory_order_relaxed)) return;
  const std::size_t chunk = chunk_.size() / kMixChannels;
  for (;;) {
    const std::uint64_t w = written_.load(std::memory_order_relaxed);
    const std::uint64_t r = read_.load(std::memory_order_acquire);
    const std::size_t room = capacity_ - static_cast<std::size_t>(w - r);
    if (room == 0) return;
    std::size_t n = source_->read(chunk_.data(), std::min(room, chunk));
    if (n == 0) {
      // The end: a loop starts again at once, so its next frame follows the last without a gap.
      if (loop_ && source_->rewind()) n = source_->read(chunk_.data(), std::min(room, chunk));
      // Also reached by a loop whose rewind fails or yields nothing, so an empty source ends
      // instead of spinning here.
      if (n == 0) {
        ended_.store(true, std::memory_order_release);
        return;
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = static_cast<std::size_t>((w + i) % capacity_) * kMixChannels;
      ring_[at] = chunk_[i * 2];
      ring_[at + 1] = chunk_[i * 2 + 1];
    }
    // Published after the samples are in place; the release pairs with the acquire in pull(),
    // which therefore never reads a slot still being filled.
    written_.store(w + n, std::memory_order_release);
  }
}

// The consumer side, for the audio thread. It takes what is there and never waits, so the result
// may be below `frames`, or 0 when decoding has fallen behind; the rest of `out` is left
// untouched.
std::size_t Stream::pull(float* out, std::size_t frames) {
  const std::uint64_t r = read_.load(std::memory_order_relaxed);
  const std::uint64_t w = written_.load(std::memory_order_acquire);
  const std::size_t n = std::min(frames, static_cast<std::size_t>(w - r));
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = static_cast<std::size_t>((r + i) % capacity_) * kMixChannels;
    out[i * 2] = ring_[at];
    out[i * 2 + 1] = ring_[at + 1];
  }
  // Only now may pump() overwrite these slots, as the samples have been copied out.
  read_.store(r + n, std::memory_order_release);
  return n;
}

bool Stream::finished() const {
  // ended_ is read first: it is set after the last change to written_, so once it is seen, the
  // comparison uses the final count. An empty ring alone may just mean that decoding is late.
  return ended_.load(std::memory_order_acquire) &&
         read_.load(std::memory_order_relaxed) == written_.load(std::memory_order_acquire);
}

// ---------------------------------------------------------------------------------------------
// Commands and voices

struct Mixer::Command {
  enum Kind : std::uint8_t { play, pause, resume, stop, stop_group, volume, suspend, grow } kind;
  Group group = Group::effects;
  bool flag = false;  // loop; suspend on
  unsigned id = 0;
  float value = 0;
  Sound* sound = nullptr;
  Stream* stream = nullptr;
  Pool* pool = nullptr;
};

// One playing sound or stream; exactly one of the two pointers is set. A new voice starts with
// fade 0 and fade_to 1, so it ramps in rather than clicking.
struct Mixer::Voice {
  unsigned id = 0;
  Group group = Group::effects;
  bool loop = false;
  bool paused = false;    // at rest, silent, holding its place
  bool stopping = false;  // fading out, then gone
  float fade = 0;         // 0..1: its own ramp, times the group's volume
  float fade_to = 1;
  std::size_t pos = 0;    // frames into `sound`
  Sound* sound = nullptr;
  Stream* stream = nullptr;
};

// A fixed set of voice slots, of which the first count_ are in use. It is sized before the audio
// thread gets it, so the audio thread never has to allocate.
struct Mixer::Pool {
  explicit Pool(std::size_t n) : voices(n) {}
  std::vector<Voice> voices;
  std::atomic<bool> retired{false};  // the audio thread moved to a larger pool
};

// Single producer (whoever holds send_mutex_), single consumer (the audio thread).
class Mixer::Ring {
 public:
  explicit Ring(std::size_t n) : slots_(n) {}
  bool push(const Command& c) {
    const std::size_t h = head_.load(std::memory_order_relaxed);
    // head_ and tail_ only count up, so equal means empty and a difference of the full size means
    // full, with no slot kept spare. With 16 slots, head 20 and tail 4, a push fails.
    if (h - tail_.load(std::memory_order_acquire) == slots_.size()) return false;
    slots_[h % slots_.size()] = c;
    head_.store(h + 1, std::memory_order_release);
    return true;
  }
  bool pop(Command& c) {
    const std::size_t t = tail_.load(std::memory_order_relaxed);
    if (t == head_.load(std::memory_order_acquire)) return false;
    c = slots_[t % slots_.size()];
    tail_.store(t + 1, std::memory_order_release);
    return true;
  }

 private:
  std::vector<Command> slots_;
  std::atomic<std::size_t> head_{0}, tail_{0};
};

Mixer::Mixer() : Mixer(Options{}) {}

Mixer::Mixer(Options options)
    : options_(options), ring_(std::make_unique<Ring>(std::max<std::size_t>(options.commands, 16))),
      scratch_(kBlock * kMixChannels), block_(kBlock * kMixChannels), group_gain_(2 * kBlock) {
  pools_.push_back(std::make_unique<Pool>(std::max<std::size_t>(options.voices, 1)));
  pool_ = pools_.back().get();
  capacity_sent_ = pool_->voices.size();
  // The envelope's factor per frame: after kReleaseSeconds worth of frames the product is 1/e, so
  // about 37% of the envelope is left.
  release_ = std::exp(-1.0f / (kReleaseSeconds * kMixRate));
}

Mixer::~Mixer() {
  // Whatever is still queued or playing lets go of its sounds and streams.
  Command c;
  // This thread acts as the ring's consumer here and removes voices itself, so mixing must have
  // ended before destruction. The sounds and streams must still exist, since their counts and
  // flags are written.
  while (ring_->pop(c)) {
    if (c.kind == Command::play) {
      if (c.sound) c.sound->users.fetch_sub(1, std::memory_order_acq_rel);
      if (c.stream) c.stream->released.store(true, std::memory_order_release);
    }
  }
  for (const Command& w : waiting_) {
    if (w.kind == Command::play && w.sound) w.sound->users.fetch_sub(1, std::memory_order_acq_rel);
    if (w.kind == Command::play && w.stream) w.stream->released.store(true, std::memory_order_release);
  }
  while (count_ > 0) remove_voice(count_ - 1);
}

void Mixer::flush() {
  std::lock_guard lock(send_mutex_);
  while (!waiting_.empty() && ring_->push(waiting_.front())) waiting_.pop_front();
  // Pools the audio thread has moved out of.
  std::erase_if(pools_, [&](const std::unique_ptr<Pool>& p) {
    // The newest pool is kept whatever its state: it is in use or about to be. Older ones go once
    // the audio thread has marked them as left behind.
    return p.get() != pools_.back().get() && p->retired.load(std::memory_order_acquire);
  });
}

void Mixer::send(const Command& c) {
  std::lock_guard lock(send_mutex_);
  while (!waiting_.empty() && ring_->push(waiting_.front())) waiting_.pop_front();
  // In order: once one command waits, the later ones wait behind it.
  if (!waiting_.empty() || !ring_->push(c)) waiting_.push_back(c);
}

void Mixer::reserve_voice() {
  // Voices are counted when play is called, not when they begin, so queued plays hold a slot too.
  // With room for 32, the 33rd voice makes a pool of 64. The grow command is sent before the
  // caller's play, so the larger pool is in place when that play is applied.
  const std::size_t live = live_.fetch_add(1, std::memory_order_acq_rel) + 1;
  Command c{.kind = Command::grow};
  {
    std::lock_guard lock(send_mutex_);
    if (live <= capacity_sent_) return;
    capacity_sent_ = std::max(capacity_sent_ * 2, live);
    pools_.push_back(std::make_unique<Pool>(capacity_sent_));
    c.pool = pools_.back().get();
  }
  send(c);
}

void Mixer::play(unsigned id, Group group, Sound* sound, bool loop) {
  if (!sound || sound->frames() == 0) return;
  reserve_voice();
  // Counted before the command is sent: the sound must not look unused while its play is still
  // queued, or its owner could free it. remove_voice() gives the count back.
  sound->users.fetch_add(1, std::memory_order_acq_rel);
  send({.kind = Command::play, .group = group, .flag = loop, .id = id, .sound = sound});
}

void Mixer::play(unsigned id, Group group, Stream* stream) {
  if (!stream) return;
  reserve_voice();
  // The stream must outlive its voice; the caller may destroy it once `released` is set.
  send({.kind = Command::play, .group = group, .id = id, .stream = stream});
}

void Mixer::pause(unsigned id) { send({.kind = Command::pause, .id = id}); }
void Mixer::resume(unsigned id) { send({.kind = Command::resume, .id = id}); }
void Mixer::stop(unsigned id) { send({.kind = Command::stop, .id = id}); }
void Mixer::stop_group(Group group) { send({.kind = Command::stop_group, .group = group}); }
void Mixer::set_volume(Group group, float volume) {
  send({.kind = Command::volume, .group = group, .value = std::clamp(volume, 0.0f, 1.0f)});
}
void Mixer::suspend(bool on) { send({.kind = Command::suspend, .flag = on}); }

// ---------------------------------------------------------------------------------------------
// The audio thread

void Mixer::remove_voice(std::size_t i) {
  Voice& v = pool_->voices[i];
  if (v.sound) v.sound->users.fetch_sub(1, std::memory_order_acq_rel);
  if (v.stream) v.stream->released.store(true, std::memory_order_release);
  // The last voice fills the gap, keeping the used slots contiguous without shifting the others.
  // The order of voices is not preserved. For the last voice itself this is a self-assignment and
  // the next line clears it.
  pool_->voices[i] = pool_->voices[count_ - 1];
  pool_->voices[count_ - 1] = Voice{};
  --count_;
  live_.fetch_sub(1, std::memory_order_acq_rel);
}

// Fades out and goes; a paused voice (silent already) goes at the next block.
void Mixer::stop_voice(Voice& v) {
  v.stopping = true;
  v.paused = false;
  v.fade_to = 0;
}

void Mixer::apply(const Command& c) {
  auto each = [&](auto&& f) {
    for (std::size_t i = 0; i < count_; ++i) f(pool_->voices[i]);
  };
  switch (c.kind) {
    case Command::play: {
      // The game reserved room before sending, so there is a free slot.
      Voice& v = pool_->voices[count_++];
      v = Voice{};
      v.id = c.id;
      v.group = c.group;
      v.loop = c.flag;
      v.sound = c.sound;
      v.stream = c.stream;
      break;
    }
    case Command::pause:
      each([&](Voice& v) {
        // Only the target changes; mix_block() sets `paused` when the fade reaches 0. A stopping
        // voice is left alone, so that neither pause nor resume can bring it back.
        if (v.id == c.id && !v.stopping) v.fade_to = 0;
      });
      break;
    case Command::resume:
      each([&](Voice& v) {
        if (v.id == c.id && !v.stopping) {
          v.paused = false;
          v.fade_to = 1;
        }
      });
      break;
    case Command::stop:
      each([&](Voice& v) {
        if (v.id == c.id) stop_voice(v);
      });
      break;
    case Command::stop_group:
      each([&](Voice& v) {
        if (v.group == c.group) stop_voice(v);
      });
      break;
    case Command::volume: target_volume_[static_cast<int>(c.group)] = c.value; break;
    case Command::suspend: suspended_ = c.flag; break;
    case Command::grow: {
      Pool* old = pool_;
      // Voices hold plain values and pointers, so copying moves them without touching user counts.
      // The old pool is marked retired only after the last read from it, because flush() may free
      // it from then on.
      for (std::size_t i = 0; i < count_; ++i) c.pool->voices[i] = old->voices[i];
      pool_ = c.pool;
      old->retired.store(true, std::memory_order_release);
      break;
    }
  }
}

void Mixer::mix_block(float* out, std::size_t frames) {
  std::fill(out, out + frames * kMixChannels, 0.0f);
  Command c;
  while (ring_->pop(c)) apply(c);
  // Commands are applied even while suspended, so the ring keeps draining. Voices, fades and
  // volumes stand still and go on from the same place later.
  if (suspended_) {
    voice_count_.store(count_, std::memory_order_relaxed);
    return;
  }

  // Group volumes glide to where they are going at the fade's pace, frame by frame.
  for (int g = 0; g < 2; ++g) {
    float* gain = group_gain_.data() + static_cast<std::size_t>(g) * kBlock;
    float v = volume_[g];
    const float to = target_volume_[g];
    for (std::size_t f = 0; f < frames; ++f) {
      // The min and max land exactly on the target, so the comparison with `to` ends the glide
      // instead of stepping back and forth around it.
      if (v != to) v = v < to ? std::min(to, v + kFadeStep) : std::max(to, v - kFadeStep);
      gain[f] = v;
    }
    volume_[g] = v;
  }

  for (std::size_t i = 0; i < count_;) {
    Voice& v = pool_->voices[i];
    if (v.paused) {
      ++i;
      continue;
    }
    const float* group = group_gain_.data() + static_cast<std::size_t>(v.group) * kBlock;
    bool over = false;
    std::size_t n = frames;
    const float* src = nullptr;
    const std::int16_t* pcm = nullptr;
    if (v.stream) {
      n = v.stream->pull(scratch_.data(), frames);
      src = scratch_.data();
      // Asked after the pull, so a stream is over only when its last frames are in scratch_; they
      // are still mixed below. A short pull from a stream that has not ended leaves silence for
      // the rest of the block and keeps the voice.
      over = v.stream->finished();
    } else {
      pcm = v.sound->samples.data();
    }
    const std::size_t length = v.sound ? v.sound->frames() : 0;
    constexpr float k16 = 1.0f / 32768.0f;
    for (std::size_t f = 0; f < n; ++f) {
      if (v.fade != v.fade_to) v.fade = v.fade < v.fade_to ? std::min(v.fade_to, v.fade + kFadeStep)
                                                           : std::max(v.fade_to, v.fade - kFadeStep);
      const float gain = v.fade * group[f];
      float l, r;
      if (src) {
        l = src[f * 2];
        r = src[f * 2 + 1];
      } else {
        l = pcm[v.pos * 2] * k16;
        r = pcm[v.pos * 2 + 1] * k16;
        // `pos` moves past the frame just read. In a sound of 3 frames, reading frame 2 makes it
        // 3: a loop goes back to 0 within the same block, while a single play mixes this frame and
        // ends.
        if (++v.pos == length) {
          if (v.loop) {
            v.pos = 0;
          } else {
            over = true;
            out[f * 2] += l * gain;
            out[f * 2 + 1] += r * gain;
            break;
          }
        }
      }
      out[f * 2] += l * gain;
      out[f * 2 + 1] += r * gain;
      // Both must be 0: a fresh voice has fade 0 on its way to 1 and must not be taken for a faded
      // one. Leaving the loop here holds the position for a later resume.
      if (v.fade == 0 && v.fade_to == 0) {
        // Faded out: a pause rests here, a stop is over.
        if (v.stopping) over = true;
        else v.paused = true;
        break;
      }
    }
    if (over) {
      remove_voice(i);  // the last voice moves into slot i
    } else {
      ++i;
    }
  }

  // Headroom, then the limiter: its gain follows the loudest frame at once and recovers smoothly.
  const float headroom = options_.headroom, ceiling = options_.ceiling;
  for (std::size_t f = 0; f < frames; ++f) {
    float l = out[f * 2] * headroom, r = out[f * 2 + 1] * headroom;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    // A louder peak raises the envelope within the same frame, so the output does not pass the
    // ceiling even on a sudden hit. With a ceiling of 0.9 and a peak of 1.8 the gain is 0.5; it
    // then climbs back as the envelope decays.
    envelope_ = std::max(peak, envelope_ * release_);
    if (envelope_ > ceiling) {
      const float gain = ceiling / envelope_;
      l *= gain;
      r *= gain;
    }
    out[f * 2] = l;
    out[f * 2 + 1] = r;
  }
  voice_count_.store(count_, std::memory_order_relaxed);
}

void Mixer::mix(float* out, std::size_t frames) {
  // Split into blocks because the scratch and group gain buffers hold kBlock frames. Commands
  // therefore take effect at block boundaries, also within one call.
  while (frames > 0) {
    const std::size_t n = std::min(frames, kBlock);
    mix_block(out, n);
    out += n * kMixChannels;
    frames -= n;
  }
}

// The same mix for 16-bit outputs. There is no clamp in the conversion: the range relies on the
// limiter and a ceiling of at most 1.
void Mixer::mix(std::int16_t* out, std::size_t frames) {
  while (frames > 0) {
    const std::size_t n = std::min(frames, kBlock);
    mix_block(block_.data(), n);
    for (std::size_t i = 0; i < n * kMixChannels; ++i)
      out[i] = static_cast<std::int16_t>(std::lrint(block_[i] * 32767.0f));
    out += n * kMixChannels;
    frames -= n;
  }
}

}  // namespace pw
