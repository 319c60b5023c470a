#pragma once
// Writes every trace event as one JSON line to a file (the --trace option).
#include <cstdio>
#include <mutex>
#include <string>

class TraceFile {
 public:
  TraceFile() = default;
  ~TraceFile();
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  // False (with a warning) when the file cannot be written.
  bool open(const std::string& path);
  void close();

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  int sink_ = 0;
};
