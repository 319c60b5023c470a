/*
 * Streams 16-bit PCM to disk behind a header that is written twice. open() writes it first to
 * reserve its 44 bytes, write() appends samples and adds up their bytes, and close() seeks back to
 * overwrite it with the final sizes. A failure at any step sets failed_, which is reported at
 * close().
 */
#include "wav_file.h"

#include "output_file.h"

#include "pw/log.h"

#include <cstring>

namespace {
// Stores the low `bytes` bytes of v, lowest first, and moves the caller's p past them: 44100 in 4
// bytes becomes 44 AC 00 00.
void put(unsigned char*& p, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) *p++ = static_cast<unsigned char>(v >> (8 * i));
}
}  // namespace

WavFile::~WavFile() { close(); }

bool WavFile::open(const std::string& path, int rate, int channels) {
  path_ = path;
  rate_ = rate;
  channels_ = channels;
  file_ = open_output_file(path, "audio-out");
  if (!file_) {
    failed_ = true;
    return false;
  }
  header();
  return true;
}

void WavFile::header() {
  // The canonical 44-byte header of PCM; the sizes are right once close() has rewritten it.
  unsigned char h[44];
  unsigned char* p = h;
  const auto data = static_cast<std::uint32_t>(data_bytes_);
  std::memcpy(p, "RIFF", 4), p += 4;
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  put(p, 36 + data, 4);
  std::memcpy(p, "WAVEfmt ", 8), p += 8;
  put(p, 16, 4);
  put(p, 1, 2);  // PCM
  put(p, static_cast<std::uint32_t>(channels_), 2);
  put(p, static_cast<std::uint32_t>(rate_), 4);
  put(p, static_cast<std::uint32_t>(rate_ * channels_ * 2), 4);
  put(p, static_cast<std::uint32_t>(channels_ * 2), 2);
  put(p, 16, 2);
  std::memcpy(p, "data", 4), p += 4;
  put(p, data, 4);
  if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
}

void WavFile::write(const std::int16_t* samples, std::size_t count) {
  if (!file_) return;
  // Little-endian on every machine this runs on, as WAV wants.
  if (std::fwrite(samples, sizeof(std::int16_t), count, file_) != count) failed_ = true;
  data_bytes_ += count * sizeof(std::int16_t);
}

bool WavFile::close() {
  // A repeated close, as from the destructor, only returns the earlier result, without a second
  // warning.
  if (!file_) return !failed_;
  if (std::fseek(file_, 0, SEEK_SET) == 0) header();
  else failed_ = true;
  // fclose() flushes buffered output, so a full disk may show only here.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) pw::log_warning("audio-out: writing \"%s\" failed", path_.c_str());
  return !failed_;
}
