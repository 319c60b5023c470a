#pragma once
// The run's mixed sound as a WAV file (the --audio-out option): 16-bit stereo at the mixer's rate.
#include <cstdint>
#include <cstdio>
#include <string>

class WavFile {
 public:
  WavFile() = default;
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // False (with a warning) when the file cannot be written.
  bool open(const std::string& path, int rate, int channels);
  void write(const std::int16_t* samples, std::size_t count);
  // Writes the sizes into the header. False (with a warning) when any write failed.
  bool close();

 private:
  void header();

  std::FILE* file_ = nullptr;
  std::string path_;
  int rate_ = 0, channels_ = 0;
  std::uint64_t data_bytes_ = 0;
  bool failed_ = false;
};
