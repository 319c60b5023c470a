#pragma once
// Every log line of a run, the game's own included, into a file in the data folder (the console
// shows only warnings and errors unless --verbose).
#include <cstdio>
#include <mutex>
#include <string>

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Starts the file afresh; false (with a warning) when it cannot be written.
  bool open(const std::string& path);
  void close();
  const std::string& path() const { return path_; }

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::string path_;
  int listener_ = 0;
};
