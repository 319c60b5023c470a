// MP3 through libmpg123, read from bytes in memory (the asset source hands over bytes, not files),
// converted to the mixer's 44.1 kHz stereo: mono is doubled, other rates are resampled here by
// linear interpolation (the library's own resampler is cruder).
#include "pw/mixer.h"

#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace pw {

namespace {

// Decodes on demand: read() drains `in_`, and decode_more() refills it through mpg123, which pulls
// compressed bytes through the two callbacks. open() must succeed before read() or rewind() is
// called.
class Mp3Source final : public SoundSource {
 public:
  explicit Mp3Source(std::shared_ptr<const std::vector<unsigned char>> bytes) : bytes_(std::move(bytes)) {}
  ~Mp3Source() override {
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
  }
  Mp3Source(const Mp3Source&) = delete;
  Mp3Source& operator=(const Mp3Source&) = delete;

  // On failure the handle, if one was made, is left for the destructor to free.
  bool open(std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    int err = MPG123_OK;
    handle_ = mpg123_new(nullptr, &err);
    if (!handle_) return fail(error, mpg123_plain_strerror(err));
    // Gapless: the encoder's padding at both ends is dropped, so a loop joins sample to sample.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // Clears the accepted formats, then allows each rate the library lists in float only, so a
    // file keeps its own rate and the code below can count samples as floats.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
      mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // No cleanup callback is needed: the handle given to the callbacks is this object, which owns
    // its bytes through bytes_.
    mpg123_replace_reader_handle(handle_, &Mp3Source::read_cb, &Mp3Source::seek_cb, nullptr);
    return start(error);
  }

  // Returns fewer frames than asked for only once the stream has ended, so 0 for a non-zero
  // request means the end.
  std::size_t read(float* out, std::size_t frames) override {
    std::size_t done = 0;
    while (done < frames) {
      if (rate_ == kMixRate) {
        if (in_pos_ >= in_frames()) {
          if (!decode_more()) break;
          continue;
        }
        const std::size_t n = std::min(frames - done, in_frames() - in_pos_);
        std::memcpy(out + done * 2, in_.data() + in_pos_ * 2, n * 2 * sizeof(float));
        in_pos_ += n;
        done += n;
        continue;
      }
      // Between input frames i and i + 1.
      const auto i = static_cast<std::size_t>(phase_);
      // Interpolation needs the right-hand neighbour too, so more is decoded while frame i + 1 is
      // not there yet.
      if (i + 1 >= in_frames()) {
        if (!decode_more()) break;
        continue;
      }
      const float t = static_cast<float>(phase_ - static_cast<double>(i));
      for (int c = 0; c < 2; ++c)
        out[done * 2 + c] = in_[i * 2 + c] + (in_[(i + 1) * 2 + c] - in_[i * 2 + c]) * t;
      ++done;
      // Input frames per output frame: a 22050 Hz file steps by 0.5, giving two output frames for
      // each input frame.
      phase_ += static_cast<double>(rate_) / kMixRate;
    }
    return done;
  }

  // Reuses the handle with the formats and flags set in open(). The position must be back at 0
  // before start(), which reads the stream's beginning again.
  bool rewind() override {
    mpg123_close(handle_);
    position_ = 0;
    return start(nullptr);
  }

 private:
  static bool fail(std::string* error, const char* why) {
    if (error) *error = why ? why : "unknown error";
    return false;
  }

  // Shared by open() and rewind(): drops everything left over from an earlier pass, then has
  // mpg123 read far enough to learn the format.
  bool start(std::string* error) {
    in_.clear();
    in_pos_ = 0;
    phase_ = 0;
    ended_ = false;
    if (mpg123_open_handle(handle_, this) != MPG123_OK) return fail(error, mpg123_strerror(handle_));
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK) return fail(error, mpg123_strerror(handle_));
    if (rate <= 0 || (channels != 1 && channels != 2) || encoding != MPG123_ENC_FLOAT_32)
      return fail(error, "unsupported sample format");
    rate_ = rate;
    channels_ = channels;
    return true;
  }

  std::size_t in_frames() const { return in_.size() / 2; }

  // Appends the next decoded piece to `in_` (as stereo), keeping what the resampler still needs.
  bool decode_more() {
    if (ended_) return false;
    // Keep only the frame the interpolation stands on.
    const std::size_t keep_from = rate_ == kMixRate ? in_frames() : std::min(in_frames(), static_cast<std::size_t>(phase_));
    // With phase_ at 2047.5 and 2048 frames held, 2047 are dropped and phase_ becomes 0.5. When a
    // step above 1 has carried phase_ past the end, the min() drops only what is there and the
    // overshoot stays in phase_ for the next piece.
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(keep_from * 2));
    if (rate_ == kMixRate) in_pos_ = 0;
    else phase_ -= static_cast<double>(keep_from);
    float piece[4096];
    std::size_t bytes = 0;
    int rc = mpg123_read(handle_, reinterpret_cast<unsigned char*>(piece), sizeof piece, &bytes);
    // A notice that repeats the current rate and channel count changes nothing, and decoding goes
    // on.
    if (rc == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(handle_, &rate, &channels, &encoding);
      // A stream that changes its format part way is taken as ending there.
      if (rate != rate_ || channels != channels_) ended_ = true;
    } else if (rc != MPG123_OK && rc != MPG123_DONE) {
      // A decoding error ends the sound here; what was decoded before it still plays.
      ended_ = true;
    } else if (rc == MPG123_DONE && bytes == 0) {
      // If the last read brings data along with MPG123_DONE, that data is used first and the
      // following call finds the end.
      ended_ = true;
    }
    const std::size_t samples = bytes / sizeof(float);
    if (channels_ == 2) {
      in_.insert(in_.end(), piece, piece + samples);
    } else {
      for (std::size_t i = 0; i < samples; ++i) {
        in_.push_back(piece[i]);
        in_.push_back(piece[i]);
      }
    }
    // True tells read() to try again, even if this pass brought no samples, as after a format
    // notice.
    return samples > 0 || !ended_;
  }

  // position_ never exceeds the size, so the subtraction cannot wrap; at the end it gives 0, which
  // mpg123 takes as end of file.
  static mpg123_ssize_t read_cb(void* h, void* buffer, std::size_t size) {
    auto* s = static_cast<Mp3Source*>(h);
    const std::size_t n = std::min(size, s->bytes_->size() - s->position_);
    std::memcpy(buffer, s->bytes_->data() + s->position_, n);
    s->position_ += n;
    return static_cast<mpg123_ssize_t>(n);
  }
  static off_t seek_cb(void* h, off_t offset, int whence) {
    auto* s = static_cast<Mp3Source*>(h);
    const auto size = static_cast<off_t>(s->bytes_->size());
    // For 1000 bytes, an offset of -128 from the end lands on 872. A target equal to the size is
    // allowed, one outside the bytes is refused and leaves position_ alone.
    off_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? static_cast<off_t>(s->position_) + offset : size + offset;
    if (to < 0 || to > size) return -1;
    s->position_ = static_cast<std::size_t>(to);
    return to;
  }

  std::shared_ptr<const std::vector<unsigned char>> bytes_;
  std::size_t position_ = 0;
  mpg123_handle* handle_ = nullptr;
  long rate_ = kMixRate;
  int channels_ = 2;
  std::vector<float> in_;  // decoded, stereo, at the file's rate
  std::size_t in_pos_ = 0;
  double phase_ = 0;  // resampling: position in `in_`, in input frames
  // Once set, decode_more() gives nothing more until start() clears it.
  bool ended_ = false;
};

}  // namespace

// For playing while decoding: only the start of the stream is examined here. A null result means
// failure, with the reason in `error` when one was passed.
std::unique_ptr<SoundSource> open_mp3(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string* error) {
  if (!bytes || bytes->empty()) {
    if (error) *error = "empty file";
    return nullptr;
  }
  auto source = std::make_unique<Mp3Source>(std::move(bytes));
  if (!source->open(error)) return nullptr;
  return source;
}

// Decodes the whole file into 16-bit samples held in memory, using the same source as streaming.
std::unique_ptr<Sound> decode_mp3(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string* error) {
  auto source = open_mp3(std::move(bytes), error);
  if (!source) return nullptr;
  auto sound = std::make_unique<Sound>();
  float block[2048 * 2];
  while (std::size_t n = source->read(block, 2048)) {
    for (std::size_t i = 0; i < n * 2; ++i) {
      // Decoded floats can go beyond full scale; without the clamp they would not fit 16 bits. 1.0
      // becomes 32767 and -1.0 becomes -32767.
      const float v = std::clamp(block[i], -1.0f, 1.0f);
      sound->samples.push_back(static_cast<std::int16_t>(std::lrint(v * 32767.0f)));
    }
  }
  // A stream that breaks off part way still yields a sound; only one without a single sample
  // counts as a failure.
  if (sound->samples.empty()) {
    if (error) *error = "no sound in the file";
    return nullptr;
  }
  return sound;
}

}  // namespace pw
